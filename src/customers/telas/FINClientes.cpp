// Cadastro de Cliente: abertura, sinais, carregar, navegar, gravar, excluir, consulta e críticas.
// A montagem fica em FINClientes_tela.cpp; as ligações, em FINClientes_contatos.cpp.
#include "customers/telas/FINClientes.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "documentos/documentos.h"
#include "base/arquivos.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "ui/tela_comum.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "customers/estado_dados.h"
#include "db/parametros.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

// Entradas ativas da lista de códigos (código, "-", descrição).
QStringList entradas_lista(int lista) {
    return sg_tabelas(lista);
}
} // namespace

FINClientes::FINClientes(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRACliente de Cliente.htm"));
    monta();
    liga();

    // Abertura.
    preenche_listas();
    mostra_consulta(true);
    mostra_pendencias();
    habilita(false);
    chaves_do_registro({txt_tb_cliente_codigo_});
    ignora_alteracoes({opt_ativa_[0]->parentWidget(), frame_lis_});
    vigia_alteracoes();
}

void FINClientes::liga() {
    connect(cmd_consulta_, &QPushButton::clicked, this, [this] { consulta_cliente(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(cmd_voltae_, &QPushButton::clicked, this, [this] { cliente_anterior(); });
    connect(cmd_vaie_, &QPushButton::clicked, this, [this] { cliente_seguinte(); });
    connect(cmd_ultimos_, &QPushButton::clicked, this, [this] { mostra_consulta(true); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(TabStrip1_, &QTabWidget::currentChanged, this, [this](int aba) {
        // Ao deixar a primeira aba as unidades são lidas de novo.
        if (aba != 1) return;
        for (const QString& s : {QString(), QStringLiteral("_nf")})
            preenche_unidades(listas_.value(QStringLiteral("tb_cliente_estado") + s));
    });
    txt_tb_cliente_codigo_->installEventFilter(this);
    lab_nao_manual_->installEventFilter(this);

    // Caixas por coluna: só dígitos (o filtro de teclas) e letras em maiúsculas ou minúsculas.
    for (auto it = textos_.cbegin(); it != textos_.cend(); ++it) {
        QLineEdit* c = it.value();
        const int regra = regras_.value(it.key());
        if (regra & DIGITOS) c->installEventFilter(this);
        if (regra & (MAIUSCULAS | MINUSCULAS)) {
            // Cada letra digitada vira maiúscula (ou minúscula no e-mail).
            connect(c, &QLineEdit::textEdited, c, [c, regra](const QString& t) {
                const QString novo = regra & MAIUSCULAS ? t.toUpper() : t.toLower();
                if (novo == t) return;
                const int cursor = c->cursorPosition();
                c->setText(novo);
                c->setCursorPosition(cursor);
            });
        }
    }
    connect(txt_tb_cliente_obs_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txt_tb_cliente_obs_->toPlainText();
        const QString novo = t.toUpper().left(200);
        if (novo == t) return;
        const QSignalBlocker b(txt_tb_cliente_obs_);
        txt_tb_cliente_obs_->setPlainText(novo);
        txt_tb_cliente_obs_->moveCursor(QTextCursor::End);
    });

    // Ligações.
    for (const char* c : {"tb_contato_contato", "tb_contato_obs1", "tb_contato_obs2"})
        textos_.value(QLatin1String(c))->installEventFilter(this);
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { contato_anterior(); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { contato_seguinte(); });

    // Endereços: unidade e município, CEP, CNPJ e inscrição.
    for (const QString& s : {QString(), QStringLiteral("_nf")}) {
        QComboBox* estado = listas_.value(QStringLiteral("tb_cliente_estado") + s);
        QComboBox* municipio = listas_.value(QStringLiteral("tb_cliente_municipio") + s);
        estado->installEventFilter(this);
        municipio->installEventFilter(this);
        connect(estado, &QComboBox::currentIndexChanged, this, [this, estado, municipio] {
            if (!carregando_) preenche_municipios(estado, municipio);
        });
        QLineEdit* cep = textos_.value(QStringLiteral("tb_cliente_cep") + s);
        QLineEdit* cnpj = textos_.value(QStringLiteral("tb_cliente_cnpj") + s);
        QLineEdit* inscricao = textos_.value(QStringLiteral("tb_cliente_inscricao") + s);
        const bool nf = !s.isEmpty();
        connect(cep, &QLineEdit::editingFinished, this, [this, cep, nf] { critica_cep(cep, nf); });
        connect(cnpj, &QLineEdit::editingFinished, this, [this, cnpj, nf] { critica_documento(cnpj, nf); });
        connect(inscricao, &QLineEdit::editingFinished, this,
                [this, inscricao, nf] { critica_inscricao(inscricao, nf); });
    }

    // Outros dados.
    // Ao sair, o valor do serviço aparece na máscara do dinheiro.
    QLineEdit* valor = textos_.value(QStringLiteral("tb_cliente_vl_contrato"));
    connect(valor, &QLineEdit::editingFinished, valor, [valor] {
        if (valor->text().trimmed().isEmpty()) return;
        valor->setText(f_formata_valor(static_cast<double>(f_centavos_digitados(valor->text()))));
    });
    listas_.value(QStringLiteral("tb_cliente_banco"))->installEventFilter(this);
    connect(textos_.value(QStringLiteral("tb_cliente_ligardia")), &QLineEdit::editingFinished, this,
            [this] { critica_ligar_dia(); });
    connect(textos_.value(QStringLiteral("hora")), &QLineEdit::editingFinished, this,
            [this] { critica_hora(); });
    connect(textos_.value(QStringLiteral("tb_cliente_dt_ult_pagto")), &QLineEdit::editingFinished, this,
            [this] { critica_ultimo_pagamento(); });
    // As duas caixas de ativo mostram o mesmo valor.
    QComboBox* a = listas_.value(QStringLiteral("tb_cliente_ativo"));
    QComboBox* a1 = listas_.value(QStringLiteral("tb_cliente_ativo1"));
    connect(a, &QComboBox::currentIndexChanged, a1, [a1](int i) { a1->setCurrentIndex(i); });
    connect(a1, &QComboBox::currentIndexChanged, a, [a](int i) { a->setCurrentIndex(i); });

    // Consulta.
    lis_ultimos_->installEventFilter(this);
    connect(lis_ultimos_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { carrega_da_lista(it->text()); });
    connect(cmd_lis_cliente_, &QPushButton::clicked, this, [this] { lista_clientes(); });
    connect(lis_consulta_, &QPushButton::clicked, this, [this] { lista_ligacoes(); });
    connect(lis_cmd_sair_, &QPushButton::clicked, this, [this] { mostra_consulta(false); });
    // Enter numa caixa de filtro lista, como o botão do quadro dela.
    for (const char* n : {"lis_nome", "lis_contato_cli", "lis_telefone"})
        connect(textos_.value(QLatin1String(n)), &QLineEdit::returnPressed, this,
                [this] { lista_clientes(); });
    for (const char* n : {"lis_contato_con", "lis_obs1_con", "lis_obs2_con"})
        connect(textos_.value(QLatin1String(n)), &QLineEdit::returnPressed, this,
                [this] { lista_ligacoes(); });
}

// Abertura: listas lidas da base.

void FINClientes::preenche_listas() {
    carregando_ = true;
    for (const char* nome : {"tb_cliente_ativo", "tb_cliente_ativo1"}) {
        QComboBox* c = listas_.value(QLatin1String(nome));
        c->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
        c->setCurrentIndex(0);
    }
    for (const QString& s : {QString(), QStringLiteral("_nf")})
        preenche_unidades(listas_.value(QStringLiteral("tb_cliente_estado") + s));
    // Listas 1 a 3 com o título da lista; sem entrada ativa a caixa some com o título.
    const char* nomes[] = {"tb_cliente_relogio", "tb_cliente_sistema", "tb_cliente_tipo_cli"};
    for (int lista = 1; lista <= 3; ++lista) {
        const QString nome = QLatin1String(nomes[lista - 1]);
        QComboBox* c = listas_.value(nome);
        auto* lab = findChild<QLabel*>(QStringLiteral("lab_") + nome);
        lab->setText(sg_nome_tabela(lista) + QStringLiteral(" : "));
        c->addItems(entradas_lista(lista));
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        c->setVisible(c->count() > 0);
        lab->setVisible(c->count() > 0);
    }
    const QStringList tipos = entradas_lista(4);
    for (QListWidget* l : {lis_tipo_contato_, list_lis_tipo_contato_})
        for (const QString& t : tipos) {
            auto* it = new QListWidgetItem(t, l);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    status->addItems({QStringLiteral("Concluído"), QStringLiteral("Pendente")});
    status->setCurrentIndex(0);
    QComboBox* dia = listas_.value(QStringLiteral("tb_cliente_dia_pagamento"));
    for (int d = 1; d <= 31; ++d)
        dia->addItem(QString::number(d));
    dia->setCurrentIndex(0);
    cbo_tb03_tipo_contrato_->addItems({QString(), QStringLiteral("Todos")});
    for (const QString& t : sg_tipos_contrato()) {
        cbo_tb03_tipo_contrato_->addItem(t);
        tipos_contrato_.insert(f_campo(t, 1, QStringLiteral("-")), t.mid(t.indexOf(QLatin1Char('-')) + 1));
    }
    QComboBox* banco = listas_.value(QStringLiteral("tb_cliente_banco"));
    banco->addItems({QStringLiteral("Bradesco"), QStringLiteral("Itau")});
    banco->setCurrentIndex(-1);
    carregando_ = false;
}

void FINClientes::preenche_unidades(QComboBox* estado) {
    const QString atual = estado->currentText();
    QStringList unidades = f_unidades_federativas(windowTitle());
    unidades.sort();
    const bool antes = carregando_;
    carregando_ = true;
    estado->clear();
    estado->addItem(QString());
    estado->addItems(unidades);
    // Uma unidade guardada que a tabela não tem continua na caixa.
    if (!atual.isEmpty() && estado->findText(atual) < 0) estado->addItem(atual);
    estado->setCurrentIndex(qMax(0, estado->findText(atual)));
    carregando_ = antes;
}

void FINClientes::preenche_municipios(QComboBox* estado, QComboBox* municipio, const QString& escolher) {
    QVector<MunicipioUnidade> municipios;
    if (!estado->currentText().isEmpty()) {
        const QString erro = le_municipios(estado->currentText(), municipios);
        if (!erro.isEmpty()) erro_banco(erro);
    }
    municipio->clear();
    for (const MunicipioUnidade& m : municipios)
        municipio->addItem(m.municipio);
    if (!escolher.isEmpty() && municipio->findText(escolher) < 0) municipio->addItem(escolher);
    municipio->setCurrentIndex(escolher.isEmpty() ? -1 : municipio->findText(escolher));
}

void FINClientes::mostra_pendencias() {
    QStringList linhas;
    const QString erro = f_linhas_pendencia(f_hoje(), linhas);
    if (!erro.isEmpty()) erro_banco(erro);
    lis_ultimos_->clear();
    lis_ultimos_->addItems(linhas);
}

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
    if (!f_confirma_alteracoes(true)) return;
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
    limpa_alteracoes();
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
    listas_.value(QStringLiteral("tb_cliente_retem_iss"))
        ->setCurrentIndex(linha.value(QStringLiteral("tb_cliente_retem_iss")) == QLatin1String("1") ? 1 : 0);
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
        } else if (c == QLatin1String("tb_cliente_retem_iss")) {
            l.insert(c, listas_.value(c)->currentText() == QLatin1String("sim") ? QStringLiteral("1")
                                                                                : QStringLiteral("0"));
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
    limpa_alteracoes();
    aguarde_fim();
    if (!g_sair_botao) fecha_tela(this);
}

void FINClientes::excluir() {
    if (txt_tb_cliente_codigo_->text().trimmed().isEmpty()) return;
    if (msg_pergunta(QStringLiteral("Confirma exclusão do Cliente ? ")) != Resposta::Sim) return;
    const QString erro = exclui_cliente(codigo());
    if (!erro.isEmpty()) {
        erro_banco(erro);
        return;
    }
    limpa_alteracoes();
    carregar();
}

void FINClientes::cliente_anterior() {
    if (!f_confirma_alteracoes(true)) return;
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
    if (!f_confirma_alteracoes(true)) return;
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
    if (!f_confirma_alteracoes(true)) return;
    const QString r = f_consulta(QStringLiteral("cliente")).trimmed();
    if (!f_numerico(r)) return;
    txt_tb_cliente_codigo_->setText(r);
    carregar();
}

void FINClientes::carrega_da_lista(const QString& linha) {
    if (!f_confirma_alteracoes(true)) return;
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
        msg_info(QString::fromUtf8(HORA_INVALIDA));
        hora->setFocus();
        return;
    }
    hora->setText(h);
}

void FINClientes::critica_ultimo_pagamento() {
    QLineEdit* caixa = textos_.value(QStringLiteral("tb_cliente_dt_ult_pagto"));
    if (caixa->text().trimmed().isEmpty()) return;
    QString erro;
    const QString d = f_data_valida(caixa->text(), QString(), &erro);
    if (!erro.isEmpty()) {
        msg_info(erro + QStringLiteral("Erro na data ; "));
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
        // Unidade e município: as letras procuram na lista ("SP" escolhe SP); nada se digita fora dela.
        const bool procura = caixa->objectName().startsWith(QLatin1String("cbo_tb_cliente_estado")) ||
                             caixa->objectName().startsWith(QLatin1String("cbo_tb_cliente_municipio"));
        return apaga ||
               (imprimivel && !procura && caixa != listas_.value(QStringLiteral("tb_cliente_banco")));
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
