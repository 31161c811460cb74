// Cadastro de Cliente: carregar, navegar, gravar, excluir, ligações, listas e críticas.
#include "customers/FINClientes.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "customers/documentos.h"
#include "db/arquivos.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "db/validacao.h"
#include "ledger/tela_comum.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {
const QString NOVOS_DADOS = QStringLiteral("Incluindo novos dados");
const QString CODIGO = QStringLiteral("tb_cliente_codigo");

// Colunas gravadas sem os brancos das pontas.
bool aparada(const QString& c) {
    static const QStringList prefixos = {
        QStringLiteral("tb_cliente_nome"), QStringLiteral("tb_cliente_endereco"),
        QStringLiteral("tb_cliente_numero"), QStringLiteral("tb_cliente_complemento"),
        QStringLiteral("tb_cliente_bairro")};
    for (const QString& p : prefixos)
        if (c == p || c == p + QStringLiteral("_nf")) return true;
    return false;
}

// Código de uma entrada de lista: o texto antes do primeiro "-".
QString codigo_entrada(const QString& t) {
    return f_campo(t, 1, QStringLiteral("-"));
}

QString dia_semana(const QDate& d) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("ddd"));
}

QStringList marcados(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << codigo_entrada(l->item(i)->text());
    return r;
}
} // namespace

double FINClientes::codigo() const {
    return txt_tb_cliente_codigo_->text().trimmed().toDouble();
}

FiltroAtivo FINClientes::filtro_ativo() const {
    if (opt_ativa_[1]->isChecked()) return FiltroAtivo::Ativos;
    if (opt_ativa_[2]->isChecked()) return FiltroAtivo::NaoAtivos;
    return FiltroAtivo::Todos;
}

void FINClientes::habilita(bool sim) {
    cmd_salvar_->setEnabled(sim);
    cmd_excluir_->setEnabled(sim);
    TabStrip1_->setEnabled(sim);
}

void FINClientes::mostra_consulta(bool sim) {
    frame_lis_->setVisible(sim);
    TabStrip1_->setVisible(!sim);
}

void FINClientes::erro_banco(const QString& erro) {
    mostra_erro_banco(this, erro);
}

QString FINClientes::f_texto_caixa(const QString& coluna) const {
    const QLineEdit* c = textos_.value(coluna);
    return c ? c->text() : QString();
}

void FINClientes::carregar() {
    mostra_consulta(false);
    habilita(true);
    aguarde_inicio();
    QString cod = txt_tb_cliente_codigo_->text().trimmed();
    QString status = NOVOS_DADOS;
    QHash<QString, QString> linha;
    QString erro;
    if (cod.isEmpty()) {
        cod = QString::number(static_cast<qint64>(f_ultimo_codigo_cliente(&erro)) + 1);
    } else {
        bool achado = false;
        erro = le_cliente(cod.toDouble(), linha, achado);
        if (achado) {
            status = QStringLiteral("Alteração dos dados");
            lis_ultimos_->addItem(cod.leftJustified(10) + linha.value(QStringLiteral("tb_cliente_nome")));
        } else if (cod.toDouble() == 0) {
            cod = QStringLiteral("1");
        }
    }
    if (!erro.isEmpty()) erro_banco(erro);
    txt_tb_cliente_codigo_->setText(cod);
    mostra_cliente(linha);
    reinicia_contatos();
    aguarde_fim(status);
    textos_.value(QStringLiteral("tb_cliente_nome"))->setFocus();
}

void FINClientes::mostra_cliente(const QHash<QString, QString>& linha) {
    carregando_ = true;
    for (auto it = textos_.cbegin(); it != textos_.cend(); ++it)
        if (it.key().startsWith(QLatin1String("tb_cliente_")) && it.key() != CODIGO)
            it.value()->setText(linha.value(it.key()));
    for (const QString& s : {QString(), QStringLiteral("_nf")}) {
        textos_.value("tb_cliente_cep" + s)->setText(f_mostra_cep_cliente(linha.value("tb_cliente_cep" + s)));
        textos_.value("tb_cliente_cnpj" + s)->setText(f_mostra_documento(linha.value("tb_cliente_cnpj" + s)));
        QComboBox* estado = listas_.value("tb_cliente_estado" + s);
        estado->setCurrentIndex(0);
        if (estado->findText(linha.value("tb_cliente_estado" + s)) < 0)
            estado->addItem(linha.value("tb_cliente_estado" + s));
        estado->setCurrentIndex(estado->findText(linha.value("tb_cliente_estado" + s)));
        preenche_municipios(estado, listas_.value("tb_cliente_municipio" + s),
                            linha.value("tb_cliente_municipio" + s));
    }
    // Ligar dia: data e hora em caixas separadas.
    const QDateTime ligar = f_le_data_hora(linha.value(QStringLiteral("tb_cliente_ligardia")));
    textos_.value(QStringLiteral("tb_cliente_ligardia"))->setText(f_formata_data(ligar.date()));
    textos_.value(QStringLiteral("hora"))
        ->setText(ligar.isValid() ? ligar.toString(QStringLiteral("hh:mm")) : QString());
    txt_tb_cliente_obs_->setPlainText(linha.value(QStringLiteral("tb_cliente_obs")));
    const bool novo = linha.isEmpty();
    listas_.value(QStringLiteral("tb_cliente_ativo"))
        ->setCurrentIndex(linha.value(QStringLiteral("tb_cliente_ativo")) == QLatin1String("0") ? 1 : 0);
    for (const char* nome : {"tb_cliente_relogio", "tb_cliente_sistema", "tb_cliente_tipo_cli"}) {
        QComboBox* c = listas_.value(QLatin1String(nome));
        int escolhido = -1;
        for (int i = 0; i < c->count() && !novo; ++i)
            if (codigo_entrada(c->itemText(i)) == linha.value(QLatin1String(nome))) {
                escolhido = i;
                break;
            }
        c->setCurrentIndex(escolhido);
    }
    QComboBox* banco = listas_.value(QStringLiteral("tb_cliente_banco"));
    banco->setCurrentIndex(banco->findText(linha.value(QStringLiteral("tb_cliente_banco"))));
    QComboBox* dia = listas_.value(QStringLiteral("tb_cliente_dia_pagamento"));
    dia->setCurrentIndex(novo ? 0 : dia->findText(linha.value(QStringLiteral("tb_cliente_dia_pagamento"))));
    carregando_ = false;
}

LinhaCliente FINClientes::f_linha_tela() const {
    LinhaCliente l;
    const auto data = [](const QString& t) {
        const QDateTime d = f_le_data_hora(t);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    for (const QString& c : f_colunas_cliente()) {
        if (c == CODIGO) {
            l.insert(c, codigo());
        } else if (c == QLatin1String("tb_cliente_ligardia")) {
            const QString dia = f_texto_caixa(c).trimmed();
            l.insert(c, dia.isEmpty() ? QVariant()
                                      : data(dia + QLatin1Char(' ') + f_texto_caixa(QStringLiteral("hora"))));
        } else if (f_coluna_data_cliente(c)) {
            l.insert(c, data(f_texto_caixa(c)));
        } else if (c == QLatin1String("tb_cliente_obs")) {
            l.insert(c, txt_tb_cliente_obs_->toPlainText().toUpper());
        } else if (c == QLatin1String("tb_cliente_ativo")) {
            l.insert(c, listas_.value(c)->currentText() == QLatin1String("nao") ? QStringLiteral("0")
                                                                                : QStringLiteral("1"));
        } else if (c == QLatin1String("tb_cliente_relogio") || c == QLatin1String("tb_cliente_sistema") ||
                   c == QLatin1String("tb_cliente_tipo_cli")) {
            l.insert(c, codigo_entrada(listas_.value(c)->currentText()));
        } else if (listas_.contains(c)) {
            l.insert(c, listas_.value(c)->currentText());
        } else {
            QString t = f_texto_caixa(c);
            const int regra = regras_.value(c);
            if (regra & MAIUSCULAS) t = t.toUpper();
            if (regra & MINUSCULAS) t = t.toLower();
            l.insert(c, aparada(c) ? t.trimmed() : t);
        }
    }
    return l;
}

bool FINClientes::critica_cliente() {
    CamposCliente c;
    c.nome = f_texto_caixa(QStringLiteral("tb_cliente_nome"));
    const QString sufixo[2] = {QString(), QStringLiteral("_nf")};
    for (int i = 0; i < 2; ++i) {
        c.municipio[i] = listas_.value("tb_cliente_municipio" + sufixo[i])->currentText();
        c.estado[i] = listas_.value("tb_cliente_estado" + sufixo[i])->currentText();
        c.endereco[i] = f_texto_caixa("tb_cliente_endereco" + sufixo[i]);
        c.numero[i] = f_texto_caixa("tb_cliente_numero" + sufixo[i]);
    }
    QString campo;
    int aba = -1;
    const QString texto = f_critica_cliente(c, &campo, &aba);
    if (texto.isEmpty()) return true;
    if (aba >= 0) TabStrip1_->setCurrentIndex(aba);
    msg_info(texto);
    if (QWidget* w = textos_.value(campo)) w->setFocus();
    if (QWidget* w = listas_.value(campo)) w->setFocus();
    return false;
}

void FINClientes::salvar() {
    mostra_consulta(false);
    if (!critica_cliente()) return;
    aguarde_inicio();
    const QString agora = f_formata_data_hora(f_agora());
    if (f_texto_caixa(QStringLiteral("tb_cliente_dt_cad")).isEmpty())
        textos_.value(QStringLiteral("tb_cliente_dt_cad"))->setText(agora);
    // A data da última alteração acompanha cada gravação.
    textos_.value(QStringLiteral("tb_cliente_dt_alt"))->setText(agora);
    QComboBox* tipo = listas_.value(QStringLiteral("tb_cliente_tipo_cli"));
    if (tipo->currentIndex() < 0) {
        // Sem tipo escolhido vale a entrada "Cliente" (as entradas mostram código, "-" e o texto).
        for (int i = 0; i < tipo->count(); ++i)
            if (tipo->itemText(i).mid(tipo->itemText(i).indexOf(QLatin1Char('-')) + 1) ==
                QLatin1String("Cliente")) {
                tipo->setCurrentIndex(i);
                break;
            }
    }
    const QString erro = grava_cliente(f_linha_tela());
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        erro_banco(erro);
        return;
    }
    if (!salva_contato()) return;
    reinicia_contatos();
    TabStrip1_->setCurrentIndex(0);
    textos_.value(QStringLiteral("tb_cliente_nome"))->setFocus();
    aguarde_fim();
    if (!g_sair_botao) fecha_tela(this);
}

bool FINClientes::salva_contato() {
    const QString inicio = f_texto_caixa(QStringLiteral("tb_contato_dthorai"));
    const QString fim = f_texto_caixa(QStringLiteral("tb_contato_dthoraf"));
    if (inicio.isEmpty() || (f_texto_caixa(QStringLiteral("tb_contato_contato")).isEmpty() &&
                             f_texto_caixa(QStringLiteral("tb_contato_obs1")).isEmpty() &&
                             f_texto_caixa(QStringLiteral("tb_contato_obs2")).isEmpty()))
        return true;
    if (!f_hora_contato_valida(inicio, 23) || (!fim.isEmpty() && !f_hora_contato_valida(fim, 24))) {
        aguarde_fim(QStringLiteral(" "));
        msg_info(QStringLiteral("Os campos de horários não estão no formato de hora HH:MM:SS"));
        return false;
    }
    Contato c;
    c.cliente = codigo();
    const QString data = f_texto_caixa(QStringLiteral("data"));
    c.inicio = f_data_hora_contato(data, inicio);
    if (!c.inicio.isValid()) {
        aguarde_fim(QStringLiteral(" "));
        msg_info(QStringLiteral("Data inválida!"));
        textos_.value(QStringLiteral("data"))->setFocus();
        return false;
    }
    if (!fim.isEmpty()) c.fim = f_data_hora_contato(data, fim);
    c.contato = f_texto_caixa(QStringLiteral("tb_contato_contato"));
    c.obs1 = f_texto_caixa(QStringLiteral("tb_contato_obs1"));
    c.obs2 = f_texto_caixa(QStringLiteral("tb_contato_obs2"));
    c.status = listas_.value(QStringLiteral("tb_contato_status"))->currentText();
    c.atendente = f_texto_caixa(QStringLiteral("tb_contato_atendente"));
    bool novo = false;
    const QString erro = grava_contato(c, marcados(lis_tipo_contato_), novo);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        erro_banco(erro);
        return false;
    }
    return true;
}

void FINClientes::excluir() {
    if (txt_tb_cliente_codigo_->text().trimmed().isEmpty()) return;
    if (msg_pergunta(QStringLiteral("Confirma exclusão do Cliente ? ")) != Resposta::Sim) return;
    const QString erro = exclui_cliente(codigo());
    if (!erro.isEmpty()) {
        erro_banco(erro);
        return;
    }
    carregar();
}

void FINClientes::cliente_anterior() {
    const QString t = txt_tb_cliente_codigo_->text().trimmed();
    if (t.isEmpty()) return;
    if (!f_numerico(t)) {
        msg_info(QStringLiteral("Digite o código do cliente corretamente, somente números"));
        return;
    }
    double vizinho = 0;
    bool achado = false;
    const QString erro = f_codigo_vizinho(t.toDouble(), true, filtro_ativo(), vizinho, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    txt_tb_cliente_codigo_->setText(achado ? QString::number(static_cast<qint64>(vizinho))
                                           : QStringLiteral("1"));
    carregar();
    contato_anterior();
}

void FINClientes::cliente_seguinte() {
    QString t = txt_tb_cliente_codigo_->text().trimmed();
    if (t.isEmpty()) t = QStringLiteral("0");
    if (!f_numerico(t)) {
        msg_info(QStringLiteral("Digite o código do cliente corretamente, somente números"));
        return;
    }
    double vizinho = 0;
    bool achado = false;
    const QString erro = f_codigo_vizinho(t.toDouble(), false, filtro_ativo(), vizinho, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    if (achado) {
        txt_tb_cliente_codigo_->setText(QString::number(static_cast<qint64>(vizinho)));
        carregar();
        contato_anterior();
        return;
    }
    if (t.toDouble() == 0) {
        msg_info(QStringLiteral("Não existe nenhum cliente cadastrado! Esse será o primeiro!"));
        txt_tb_cliente_codigo_->setText(QStringLiteral("1"));
    } else {
        QString msg = QStringLiteral("Esse é o último cliente! ");
        if (filtro_ativo() == FiltroAtivo::Ativos) msg += QStringLiteral("Ativo");
        if (filtro_ativo() == FiltroAtivo::NaoAtivos) msg += QStringLiteral("Não ativo");
        msg_info(msg);
    }
    carregar();
}

void FINClientes::consulta_cliente() {
    const QString r = f_consulta(QStringLiteral("cliente")).trimmed();
    if (!f_numerico(r)) return;
    txt_tb_cliente_codigo_->setText(r);
    carregar();
}

void FINClientes::carrega_da_lista(const QString& linha) {
    const QString cod = linha.section(QLatin1Char(' '), 0, 0);
    if (!f_numerico(cod)) return;
    txt_tb_cliente_codigo_->setText(cod);
    carregar();
    mostra_consulta(false);
    contato_anterior();
}

void FINClientes::escolhe_pela_letra(const QString& letra) {
    for (int i = 0; i < lis_ultimos_->count(); ++i)
        if (lis_ultimos_->item(i)->text().mid(12, 1).compare(letra, Qt::CaseInsensitive) == 0) {
            lis_ultimos_->setCurrentRow(i);
            return;
        }
}

// Ligações.

void FINClientes::reinicia_contatos() {
    for (const char* c : {"data", "tb_contato_dthorai", "tb_contato_dthoraf", "dura", "tb_contato_contato",
                          "tb_contato_obs1", "tb_contato_obs2", "tb_contato_atendente"})
        textos_.value(QLatin1String(c))->clear();
    Label13_->clear();
    listas_.value(QStringLiteral("tb_contato_status"))->setCurrentIndex(-1);
    for (int i = 0; i < lis_tipo_contato_->count(); ++i)
        lis_tipo_contato_->item(i)->setCheckState(Qt::Unchecked);
    const QString erro = f_conta_contatos(codigo(), quantidade_);
    if (!erro.isEmpty()) erro_banco(erro);
    Frame2_->setTitle(QStringLiteral(" Ligações : ") + QString::number(quantidade_));
    posicao_ = quantidade_;
    contato_mostrado_ = QDateTime();
    atualiza_botoes_contato();
}

void FINClientes::atualiza_botoes_contato() {
    cmd_volta_->setEnabled(posicao_ > 0);
    cmd_vai_->setEnabled(posicao_ < quantidade_);
}

void FINClientes::mostra_contato(const Contato& c, int posicao) {
    posicao_ = posicao;
    contato_mostrado_ = c.inicio;
    textos_.value(QStringLiteral("data"))->setText(c.inicio.toString(QStringLiteral("dd/MM/yy")));
    Label13_->setText(dia_semana(c.inicio.date()));
    textos_.value(QStringLiteral("tb_contato_dthorai"))
        ->setText(c.inicio.toString(QStringLiteral("hh:mm:ss")));
    textos_.value(QStringLiteral("tb_contato_dthoraf"))
        ->setText(c.fim.isValid() ? c.fim.toString(QStringLiteral("hh:mm:ss")) : QString());
    textos_.value(QStringLiteral("dura"))->setText(f_duracao_contato(c.inicio, c.fim));
    textos_.value(QStringLiteral("tb_contato_contato"))->setText(c.contato);
    textos_.value(QStringLiteral("tb_contato_obs1"))->setText(c.obs1);
    textos_.value(QStringLiteral("tb_contato_obs2"))->setText(c.obs2);
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    status->setCurrentIndex(c.status.isEmpty() ? -1 : status->findText(c.status));
    textos_.value(QStringLiteral("tb_contato_atendente"))->setText(c.atendente);
    Frame2_->setTitle(QStringLiteral(" Ligações : ") + QString::number(quantidade_) +
                      QStringLiteral("   seq: ") + QString::number(posicao));
    QStringList tipos;
    const QString erro = le_tipos_contato(c.cliente, c.inicio, tipos);
    if (!erro.isEmpty()) erro_banco(erro);
    for (int i = 0; i < lis_tipo_contato_->count(); ++i) {
        QListWidgetItem* it = lis_tipo_contato_->item(i);
        it->setCheckState(tipos.contains(codigo_entrada(it->text())) ? Qt::Checked : Qt::Unchecked);
    }
    atualiza_botoes_contato();
}

void FINClientes::contato_anterior() {
    if (posicao_ <= 0) return;
    Contato c;
    bool achado = false;
    const QString erro = le_contato_vizinho(codigo(), contato_mostrado_, true, c, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    if (achado) mostra_contato(c, posicao_ - 1);
}

void FINClientes::contato_seguinte() {
    if (posicao_ >= quantidade_) return;
    Contato c;
    bool achado = false;
    const QString erro = le_contato_vizinho(codigo(), contato_mostrado_, false, c, achado);
    if (!erro.isEmpty()) return erro_banco(erro);
    if (achado)
        mostra_contato(c, posicao_ + 1);
    else
        reinicia_contatos();
}

void FINClientes::inicia_contato() {
    QLineEdit* inicio = textos_.value(QStringLiteral("tb_contato_dthorai"));
    if (!inicio->text().isEmpty()) return;
    const QDateTime agora = f_agora();
    textos_.value(QStringLiteral("data"))->setText(agora.toString(QStringLiteral("dd/MM/yy")));
    Label13_->setText(dia_semana(agora.date()));
    inicio->setText(agora.toString(QStringLiteral("hh:mm:ss")));
    textos_.value(QStringLiteral("tb_contato_contato"))
        ->setText(f_texto_caixa(QStringLiteral("tb_cliente_contato")));
    textos_.value(QStringLiteral("tb_contato_atendente"))->setText(f_usuario_windows());
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    status->setCurrentIndex(status->findText(QStringLiteral("Pendente")));
}

// Listas da consulta.

namespace {
// Completa com brancos até a largura de n letras "i" na fonte da lista.
QString ajusta(const QFontMetrics& fm, const QString& texto, int n, bool direita = false) {
    const int largura = n * fm.horizontalAdvance(QLatin1Char('i'));
    QString t = texto;
    while (fm.horizontalAdvance(t) < largura)
        t = direita ? QLatin1Char(' ') + t : t + QLatin1Char(' ');
    return t;
}
} // namespace

void FINClientes::lista_clientes() {
    FiltroConsulta f;
    f.contem = op_com_[1]->isChecked();
    f.ativo = filtro_ativo();
    f.nome = f_texto_caixa(QStringLiteral("lis_nome"));
    f.contato_cli = f_texto_caixa(QStringLiteral("lis_contato_cli"));
    f.telefone = f_texto_caixa(QStringLiteral("lis_telefone"));
    const QString tipo = cbo_tb03_tipo_contrato_->currentText();
    f.tipo_contrato = tipo == QLatin1String("Todos") ? tipo : codigo_entrada(tipo);
    f.ordem_nome = chk_lista_cliente_alfa_->isChecked();
    QVector<LinhaListaCliente> linhas;
    const QString erro = le_lista_clientes(f, linhas);
    if (!erro.isEmpty()) erro_banco(erro);
    lis_ultimos_->clear();
    if (linhas.isEmpty()) {
        lis_ultimos_->addItem(QString::fromLatin1(NADA_A_LISTAR));
    } else {
        const QFontMetrics fm(lis_ultimos_->font());
        lis_ultimos_->addItem(
            ajusta(fm, QStringLiteral("Código"), 20) + ajusta(fm, QStringLiteral("Nome"), 107) +
            ajusta(fm, QStringLiteral("Nro.Conta"), 26) + ajusta(fm, QStringLiteral("Tipo do Contrato"), 40));
        const QString separa = QStringLiteral("\t   ");
        for (const LinhaListaCliente& l : linhas)
            lis_ultimos_->addItem(ajusta(fm, l.codigo, 20) + ajusta(fm, l.nome, 110) + separa +
                                  ajusta(fm, l.conta, 13, true) + separa +
                                  ajusta(fm, tipos_contrato_.value(l.tipo_contrato).left(20), 40));
        lis_ultimos_->addItem(QString::fromLatin1(LINHA_ESTRELAS));
        lis_ultimos_->addItem(QStringLiteral(" "));
    }
    mostra_consulta(true);
}

void FINClientes::lista_ligacoes() {
    FiltroConsulta f;
    f.contem = op_com_[1]->isChecked();
    f.nome = f_texto_caixa(QStringLiteral("lis_nome"));
    f.contato_cli = f_texto_caixa(QStringLiteral("lis_contato_cli"));
    f.telefone = f_texto_caixa(QStringLiteral("lis_telefone"));
    f.contato_con = f_texto_caixa(QStringLiteral("lis_contato_con"));
    f.obs1_con = f_texto_caixa(QStringLiteral("lis_obs1_con"));
    f.obs2_con = f_texto_caixa(QStringLiteral("lis_obs2_con"));
    f.concluido = chk_concluido_->isChecked();
    f.pendente = chk_pendente_->isChecked();
    f.tipos = marcados(list_lis_tipo_contato_);
    QVector<LinhaListaContato> linhas;
    const QString erro = le_lista_contatos(f, linhas);
    if (!erro.isEmpty()) erro_banco(erro);
    lis_ultimos_->clear();
    lis_ultimos_->addItems(f_linhas_lista_contatos(linhas));
    mostra_consulta(true);
}

// Críticas ao sair dos campos: a que falha deixa o foco no campo.

void FINClientes::critica_documento(QLineEdit* caixa, bool nf) {
    QString mostrado;
    const QString msg = f_critica_documento(caixa->text(), nf, mostrado);
    if (!msg.isEmpty()) {
        msg_info(msg);
        caixa->setFocus();
        return;
    }
    caixa->setText(mostrado);
}

void FINClientes::critica_cep(QLineEdit* caixa, bool nf) {
    QString mostrado;
    const QString msg = f_critica_cep(caixa->text(), nf, mostrado);
    if (!msg.isEmpty()) {
        msg_info(msg);
        caixa->setFocus();
        return;
    }
    caixa->setText(mostrado);
}

void FINClientes::critica_inscricao(QLineEdit* caixa, bool nf) {
    caixa->setText(f_mostra_inscricao_cliente(caixa->text(), nf));
}

void FINClientes::critica_ligar_dia() {
    valida_data_campo(textos_.value(QStringLiteral("tb_cliente_ligardia")));
}

void FINClientes::critica_hora() {
    QLineEdit* hora = textos_.value(QStringLiteral("hora"));
    if (hora->text().trimmed().isEmpty()) return;
    const QString h = f_valida_hora(hora->text());
    if (h.isEmpty()) {
        msg_info(QStringLiteral("digite a hora corretamente"));
        hora->setFocus();
        return;
    }
    hora->setText(h);
}

void FINClientes::critica_ultimo_pagamento() {
    QLineEdit* caixa = textos_.value(QStringLiteral("tb_cliente_dt_ult_pagto"));
    if (caixa->text().trimmed().isEmpty()) return;
    const QString d = f_data_valida(caixa->text());
    if (!g_msg.isEmpty()) {
        msg_info(g_msg + QStringLiteral("Erro na data ; "));
        caixa->setFocus();
        return;
    }
    caixa->setText(d);
}

// Teclado e mouse.

bool FINClientes::eventFilter(QObject* objeto, QEvent* evento) {
    const bool tecla = evento->type() == QEvent::KeyPress;
    auto* k = tecla ? static_cast<QKeyEvent*>(evento) : nullptr;
    const QString texto_tecla = k ? k->text() : QString();
    const bool imprimivel = !texto_tecla.isEmpty() && texto_tecla.at(0).isPrint();
    if (objeto == txt_tb_cliente_codigo_) {
        if (evento->type() == QEvent::MouseButtonPress) {
            // O clique seleciona o código e trava a edição até carregar.
            QTimer::singleShot(0, txt_tb_cliente_codigo_, &QLineEdit::selectAll);
            habilita(false);
        }
        if (!tecla) return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            carregar();
            return true;
        }
        const bool inicio = txt_tb_cliente_codigo_->cursorPosition() == 0 ||
                            txt_tb_cliente_codigo_->selectedText() == txt_tb_cliente_codigo_->text();
        if (imprimivel && (!texto_tecla.at(0).isDigit() || (texto_tecla == QLatin1String("0") && inicio))) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (objeto == lis_ultimos_) {
        if (tecla && imprimivel) {
            escolhe_pela_letra(texto_tecla);
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::MouseButtonPress &&
        objeto->objectName() == QLatin1String("lab_nao_manual")) {
        mostra_consulta(false);
        return false;
    }
    if (!tecla) return false;
    if (auto* caixa = qobject_cast<QComboBox*>(objeto)) {
        const bool apaga = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete;
        if (apaga)
            caixa->setCurrentIndex(
                caixa->objectName().startsWith(QLatin1String("cbo_tb_cliente_estado")) ? 0 : -1);
        // Unidade e município se escolhem na lista, sem digitar.
        return apaga || (imprimivel && caixa != listas_.value(QStringLiteral("tb_cliente_banco")));
    }
    if (auto* caixa = qobject_cast<QLineEdit*>(objeto)) {
        const QString coluna = caixa->objectName().mid(4);
        if (const int regra = regras_.value(coluna); regra & DIGITOS) {
            const bool copia_cola = k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste);
            const QChar c = imprimivel ? texto_tecla.at(0) : QChar();
            const bool letra =
                (regra & LETRAS) && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z');
            const bool separador = (regra & VALOR) && (c == QLatin1Char(',') || c == QLatin1Char('.'));
            if (imprimivel && !c.isDigit() && !letra && !separador && !copia_cola) {
                QApplication::beep();
                return true;
            }
            return false;
        }
        // Uma tecla nas caixas da ligação começa uma ligação nova.
        inicia_contato();
    }
    return false;
}

void FINClientes::mousePressEvent(QMouseEvent* e) {
    // Um clique no fundo da tela esconde a consulta.
    mostra_consulta(false);
    QWidget::mousePressEvent(e);
}
