#include "tools/FINClienteZiv.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "tools/email_dados.h"
#include "tools/email_smtp.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
const QString AJUDA = QStringLiteral("FINContaLancamento.htm");
constexpr int SLOT_BASE = 10;

QDate f_data_tela(const QString& t) {
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

bool anexa(const QString& arquivo, const QString& linha) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream(&f) << linha << "\n";
    return true;
}
} // namespace

FINClienteZiv::FINClienteZiv(QWidget* pai) : QWidget(pai), config_(le_config_torvik()) {
    setObjectName(QStringLiteral("FINClienteZiv"));
    setWindowTitle(QStringLiteral("Processa Torvik"));
    resize(f_twips_px(11640), f_twips_px(7365));

    auto* fra_cima = quadro(this, QStringLiteral("fra_processamento"), QStringLiteral("Processamento"));
    auto* g = new QGridLayout(fra_cima);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), fra_cima), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Data processamento:"), fra_cima), 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Status do Processamento "), fra_cima), 0, 3);
    auto* ajuda = botao(fra_cima, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    ajuda->setFixedWidth(28);
    ajuda->setFocusPolicy(Qt::NoFocus);
    liga_ajuda(this, AJUDA, ajuda);
    g->addWidget(ajuda, 0, 7, Qt::AlignRight);

    um_parm_tela(QStringLiteral("r"));
    for (int i = 0; i < config_.clientes.size() && SLOT_BASE + i < POSICOES_TELA; ++i) {
        Linha l;
        const QString erro = le_cliente_torvik(config_.clientes[i], l.cliente);
        if (!erro.isEmpty()) mostra_erro_banco(this, erro);
        const QString n = QString::number(i);
        l.chk_cliente = marca(fra_cima, "chk_cliente" + n);
        l.txt_inicio = caixa_texto(fra_cima, "txt_dt_inicio" + n);
        l.txt_fim = caixa_texto(fra_cima, "txt_dt_fim" + n);
        l.lab_status = rotulo(fra_cima, "lab_status" + n);
        l.chk_verificado = marca(fra_cima, "chk_verificado" + n, QStringLiteral("Verificado"));
        l.chk_email = marca(fra_cima, "chk_email" + n, QStringLiteral("Enviar e-mail"));
        l.chk_cliente->setText(caption(l));
        for (QLineEdit* d : {l.txt_inicio, l.txt_fim}) {
            d->setMaxLength(10);
            d->setFixedWidth(f_twips_px(1150));
            connect(d, &QLineEdit::editingFinished, this, [d] { valida_data_campo(d); });
        }
        // Valores lembrados: início|fim|status|verificado|enviar e-mail|
        const QString lembrado = g_tab.value(SLOT_BASE + i);
        l.txt_inicio->setText(f_campo(lembrado, 1));
        l.txt_fim->setText(f_campo(lembrado, 2));
        const QString status = f_campo(lembrado, 3);
        l.lab_status->setText(status.isEmpty() ? QStringLiteral("não processado") : status);
        l.chk_verificado->setChecked(f_campo(lembrado, 4) == QLatin1String("1"));
        l.chk_email->setChecked(f_campo(lembrado, 5) == QLatin1String("1"));
        auto* ver_inc = botao(fra_cima, "cmd_ver_inconsistencia" + n, QStringLiteral("ver inconsistencias"));
        auto* cmd_web = botao(fra_cima, "cmd_ver_web" + n, QStringLiteral("ver digitação web"));
        connect(ver_inc, &QPushButton::clicked, this, [this, i] { ver_inconsistencias(i); });
        connect(cmd_web, &QPushButton::clicked, this, [this, i] { ver_web(i); });
        const int r = i + 1;
        g->addWidget(l.chk_cliente, r, 0);
        g->addWidget(l.txt_inicio, r, 1);
        g->addWidget(l.txt_fim, r, 2);
        g->addWidget(l.lab_status, r, 3);
        g->addWidget(l.chk_verificado, r, 4);
        g->addWidget(l.chk_email, r, 5);
        g->addWidget(ver_inc, r, 6);
        g->addWidget(cmd_web, r, 7);
        linhas_ << l;
    }
    g->setColumnStretch(3, 1);
    auto* cmd_processar =
        botao(fra_cima, QStringLiteral("cmd_processar"), QStringLiteral("Processar clientes selecionados"));
    auto* cmd_enviar = botao(fra_cima, QStringLiteral("cmd_enviar"), QStringLiteral("Enviar e-mail agora"));
    connect(cmd_processar, &QPushButton::clicked, this, [this] { processar(); });
    connect(cmd_enviar, &QPushButton::clicked, this, [this] { enviar(); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_processar);
    botoes->addWidget(cmd_enviar);
    botoes->addStretch();
    g->addLayout(botoes, static_cast<int>(linhas_.size()) + 1, 0, 1, 8);
    auto* nota = new QLabel(
        QStringLiteral(
            "Processar: roda o Torvik (%1) para cada cliente marcado, no período digitado.\n"
            "Inconsistências: %2<cliente>/arq_inconsist_<cliente>_aamm.txt.  Digitação web: "
            "%3arq_web_torvik_aammdd.txt.\n"
            "Enviar e-mail: manda o fechamento do período aos clientes com \"Enviar e-mail\" marcado.")
            .arg(config_.executavel, config_.pasta_clientes, config_.pasta_web),
        fra_cima);
    nota->setWordWrap(true);
    g->addWidget(nota, static_cast<int>(linhas_.size()) + 2, 0, 1, 8);

    fra_verificar_ =
        quadro(this, QStringLiteral("fra_verificar"), QStringLiteral("Verificar inconsistência"));
    grade_ = nomeia(new tabulex(fra_verificar_), QStringLiteral("tabulex1"));
    QVector<ColunaTabulex> colunas;
    const QStringList titulos{"Seq.",   "Emp.",   "Func",   "Data",   "Hora 1", "Hora 2", "Hora 3", "Hora 4",
                              "Marc.1", "Marc.2", "Marc.3", "Marc.4", "Marc.5", "Marc.6", "Marc.7", "Marc.8"};
    const int larguras[] = {550, 580, 580, 950, 655, 660, 660, 650, 650, 660, 660, 650, 650, 660, 650, 650};
    for (int c = 0; c < titulos.size(); ++c)
        colunas.push_back({titulos[c], larguras[c]});
    grade_->prepara(100, colunas);
    grade_->set_remove_com_duplo_clique(false);
    chk_fra_verificado_ =
        marca(fra_verificar_, QStringLiteral("chk_fra_verificado"), QStringLiteral("Verificado"));
    chk_fra_email_ = marca(fra_verificar_, QStringLiteral("chk_fra_email"), QStringLiteral("Enviado e-mail"));
    cmd_fechar_ = botao(fra_verificar_, QStringLiteral("cmd_fechar"), QStringLiteral("Fechar"));
    connect(cmd_fechar_, &QPushButton::clicked, this, [this] { fechar_verificacao(); });
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(chk_fra_verificado_);
    baixo->addWidget(chk_fra_email_);
    baixo->addStretch();
    baixo->addWidget(cmd_fechar_);
    auto* lv = new QVBoxLayout(fra_verificar_);
    lv->addWidget(grade_, 1);
    lv->addLayout(baixo);
    fra_verificar_->setEnabled(false);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_cima);
    principal->addWidget(fra_verificar_, 1);
}

QString FINClienteZiv::caption(const Linha& l) const {
    return l.cliente.codigo + " - " + l.cliente.nome;
}

QString FINClienteZiv::email_de(Linha& l, bool avisa) {
    if (!l.cliente.email.isEmpty()) return l.cliente.email;
    if (avisa) msg_info("Atenção! Cliente " + l.cliente.codigo + " está sem endereço de e-mail");
    return config_.email_reserva;
}

void FINClienteZiv::grava_lembrado(int i) {
    const Linha& l = linhas_[i];
    g_tab_tamanho(POSICOES_TELA);
    // O status vem das linhas do arquivo, separadas por "|": guardado sem elas e curto, para
    // caber na opção (100 caracteres) sem desmontar as peças.
    const QString status = QString(l.lab_status->text()).replace(QLatin1Char('|'), QLatin1Char(' ')).left(70);
    g_tab[SLOT_BASE + i] = l.txt_inicio->text() + "|" + l.txt_fim->text() + "|" + status + "|" +
                           (l.chk_verificado->isChecked() ? "1" : "0") + "|" +
                           (l.chk_email->isChecked() ? "1" : "0") + "|";
    g_retorno = "," + QString::number(SLOT_BASE + i) + ",";
    um_parm_tela(QStringLiteral("w"));
}

void FINClienteZiv::mostra_status(Linha& l, const StatusTorvik& s) {
    l.lab_status->setText(s.texto);
    l.lab_status->setStyleSheet(s.erro ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void FINClienteZiv::processar() {
    for (Linha& l : linhas_) {
        if (!f_data_tela(l.txt_inicio->text()).isValid()) {
            msg_info(QStringLiteral("Por favor, Digite a data de inicio corretamente"));
            l.txt_inicio->setFocus();
            return;
        }
        if (!f_data_tela(l.txt_fim->text()).isValid()) {
            msg_info(QStringLiteral("Por favor, Digite a data final corretamente"));
            l.txt_fim->setFocus();
            return;
        }
    }
    bool algum = false;
    for (int i = 0; i < linhas_.size(); ++i) {
        Linha& l = linhas_[i];
        if (!l.chk_cliente->isChecked()) continue;
        algum = true;
        const QString arquivo =
            f_arquivo_inconsistencia(config_, l.cliente.codigo, f_data_tela(l.txt_inicio->text()));
        const QString parametro = f_parametro_cliente(config_, l.cliente.codigo, l.txt_inicio->text(),
                                                      l.txt_fim->text(), email_de(l, true));
        // O arquivo começa com a marca de erro: se o programa não terminar, ela fica.
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            QTextStream(&f) << "*ERRO* : " << f_formata_data(f_hoje()) << "  "
                            << f_hora_atual().toString(QStringLiteral("hh:mm:ss")) << "\n";
        f.close();
        aguarde_inicio();
        setEnabled(false);
        const int saida = lancador().executa(config_.executavel, {parametro});
        setEnabled(true);
        aguarde_fim(QString());
        if (saida < 0 && !QFileInfo(config_.executavel).isExecutable())
            msg_caixa("Não foi possível rodar o programa " + config_.executavel, windowTitle(), Icone::Erro);
        mostra_status(l, f_status_processamento(arquivo));
        grava_lembrado(i);
    }
    if (!algum) msg_info(QStringLiteral("Por favor, selecione um cliente"));
}

void FINClienteZiv::ver_inconsistencias(int i) {
    Linha& l = linhas_[i];
    linha_aberta_ = i;
    fra_verificar_->setTitle(QStringLiteral("Ver inconsistências"));
    fra_verificar_->setEnabled(true);
    chk_fra_verificado_->setChecked(l.chk_verificado->isChecked());
    chk_fra_email_->setChecked(l.chk_email->isChecked());
    grade_->limpa();
    const QStringList linhas =
        le_linhas(f_arquivo_inconsistencia(config_, l.cliente.codigo, f_data_tela(l.txt_inicio->text())));
    grade_->set_redraw(false);
    for (int r = 0; r < linhas.size(); ++r) {
        grade_->garante_linhas(r + 2);
        for (int c = 0; c < 14; ++c)
            grade_->define_texto(r + 1, c, f_campo(linhas[r], c + 1));
    }
    grade_->set_redraw(true);
}

void FINClienteZiv::ver_web(int i) {
    Linha& l = linhas_[i];
    linha_aberta_ = i;
    fra_verificar_->setTitle(QStringLiteral("Ver arquivo digitado na WEB"));
    fra_verificar_->setEnabled(true);
    chk_fra_verificado_->setChecked(l.chk_verificado->isChecked());
    chk_fra_email_->setChecked(l.chk_email->isChecked());
    grade_->limpa();
    const auto linhas =
        f_linhas_web(config_, f_data_tela(l.txt_inicio->text()), f_data_tela(l.txt_fim->text()));
    grade_->set_redraw(false);
    for (int r = 0; r < linhas.size(); ++r) {
        grade_->garante_linhas(r + 2);
        for (int c = 0; c < linhas[r].size() && c < 16; ++c)
            grade_->define_texto(r + 1, c, linhas[r][c]);
    }
    grade_->set_redraw(true);
}

void FINClienteZiv::fechar_verificacao() {
    fra_verificar_->setEnabled(false);
    if (linha_aberta_ >= 0) {
        Linha& l = linhas_[linha_aberta_];
        l.chk_verificado->setChecked(chk_fra_verificado_->isChecked());
        l.chk_email->setChecked(chk_fra_email_->isChecked());
        grava_lembrado(linha_aberta_);
    }
    grade_->limpa();
    linha_aberta_ = -1;
}

void FINClienteZiv::enviar() {
    ConfigEmail config = le_config_email();
    QString ultimo;
    int clientes = 0;
    QStringList falhas;
    EnvioSmtp envio(config.servidor);
    envio.define_respiro([] { QApplication::processEvents(); });
    setEnabled(false);
    for (int i = 0; i < linhas_.size(); ++i) {
        Linha& l = linhas_[i];
        if (!l.chk_email->isChecked()) continue;
        MensagemEmail m;
        m.remetente = config.remetente.trimmed();
        m.nome_remetente = QStringLiteral("velmora sistemas");
        m.assunto = config.descricao;
        m.html = true;
        m.destinatario = email_de(l, true);
        QStringList enviadas;
        const QStringList linhas =
            le_linhas(f_arquivo_inconsistencia(config_, l.cliente.codigo, f_data_tela(l.txt_inicio->text())));
        const QStringList corpos = f_corpos_fechamento(linhas, &enviadas);
        for (const QString& e : enviadas) {
            anexa(f_arquivo_enviados(config_, f_hoje()), e);
            dialogo().texto_status(0, " Enviando : " + l.cliente.codigo + " " + f_campo(e, 1) + " " +
                                          f_campo(e, 2) + " " + f_campo(e, 3));
        }
        QString erro;
        for (const QString& corpo : corpos) {
            m.corpo = corpo;
            const ResultadoEnvio r = envio.envia(m);
            if (!r.ok) {
                erro = r.resposta;
                break;
            }
        }
        if (erro.isEmpty() && corpos.isEmpty()) erro = QStringLiteral("sem linhas de fechamento");
        if (!erro.isEmpty()) {
            falhas << "Cliente com problemas no e-mail : " + caption(l) + " (" + m.destinatario +
                          "): " + erro;
            continue;
        }
        l.chk_email->setChecked(false);
        grava_lembrado(i);
        ultimo = caption(l);
        ++clientes;
    }
    setEnabled(true);
    QString texto;
    if (clientes == 1)
        texto = "Enviado  e-mail para  o cliente : " + ultimo + " !";
    else if (clientes == 0)
        texto = QStringLiteral("Não foi enviado nenhum e-mail!");
    else
        texto = "Enviados e-mail para " + QString::number(clientes) + " clientes !";
    if (!falhas.isEmpty())
        texto += "\n\n" + falhas.join('\n') +
                 QStringLiteral(
                     "\n\nVerifique se você está conectado a internet\nVerifique os parametros da pasta "
                     "Configurações de e-mail na opção E-mail do menu Cliente");
    msg_caixa(texto, windowTitle(), falhas.isEmpty() ? Icone::Informacao : Icone::Erro);
}

void FINClienteZiv::closeEvent(QCloseEvent* e) {
    for (const Linha& l : linhas_) {
        if (l.chk_email->isChecked()) {
            msg_info(QStringLiteral("Existem e-mail assinalados para enviar aos clientes.\nSe não for "
                                    "envia-los, favor desmarque-os!"));
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}

void FINClienteZiv::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    QWidget::keyPressEvent(e);
}
