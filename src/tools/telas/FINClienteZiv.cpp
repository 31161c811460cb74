// Processa Torvik: abertura, ligações e ações; a montagem fica em FINClienteZiv_tela.cpp.
#include "tools/telas/FINClienteZiv.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "base/lembrados.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {
// Help page opened by the help button through liga_ajuda.
const QString AJUDA = QStringLiteral("FINContaLancamento.htm");

// Text not matching "dd/MM/yyyy" gives an invalid QDate, which processar rejects.
QDate f_data_tela(const QString& t) {
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// Creates the folder if needed and appends one line; returns false when the file cannot be opened.
bool anexa(const QString& arquivo, const QString& linha) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream(&f) << linha << "\n";
    return true;
}
} // namespace

FINClienteZiv::FINClienteZiv(QWidget* pai) : TelaBase(pai), config_(le_config_torvik()) {
    monta();
    liga();
    const Lembrados lembrados = Lembrados::le();
    // linhas_ and config_.clientes are indexed together, so both must have at least as many
    // entries as there are rows.
    for (int i = 0; i < linhas_.size(); ++i) {
        Linha& l = linhas_[i];
        // A read error is shown, and the row is still filled with whatever l.cliente holds.
        const QString erro = le_cliente_torvik(config_.clientes[i], l.cliente);
        if (!erro.isEmpty()) mostra_erro_banco(this, erro);
        l.chk_cliente->setText(caption(l));
        // Valores lembrados: início|fim|status|verificado|enviar e-mail|
        const QString guardado = lembrados.valor(lembrado::torvik_cliente(i));
        // Fields are 1-based: "I|F|ok|1|0|" gives start "I", end "F", status "ok", verified
        // checked and e-mail unchecked. An empty status shows "não processado".
        l.txt_inicio->setText(f_campo(guardado, 1));
        l.txt_fim->setText(f_campo(guardado, 2));
        const QString status = f_campo(guardado, 3);
        l.lab_status->setText(status.isEmpty() ? QStringLiteral("não processado") : status);
        l.chk_verificado->setChecked(f_campo(guardado, 4) == QLatin1String("1"));
        l.chk_email->setChecked(f_campo(guardado, 5) == QLatin1String("1"));
    }
}

void FINClienteZiv::liga() {
    liga_ajuda(this, AJUDA, cmd_ajuda_);
    for (int i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_[i];
        // Each date field is checked when its editing ends.
        for (QLineEdit* d : {l.txt_inicio, l.txt_fim})
            connect(d, &QLineEdit::editingFinished, this, [d] { valida_data_campo(d); });
        // The row index is captured by value, so each button opens its own row.
        connect(l.cmd_ver_inconsistencia, &QPushButton::clicked, this, [this, i] { ver_inconsistencias(i); });
        connect(l.cmd_ver_web, &QPushButton::clicked, this, [this, i] { ver_web(i); });
    }
    connect(cmd_processar_, &QPushButton::clicked, this, [this] { processar(); });
    connect(cmd_enviar_, &QPushButton::clicked, this, [this] { enviar(); });
    connect(cmd_fechar_, &QPushButton::clicked, this, [this] { fechar_verificacao(); });
}

QString FINClienteZiv::caption(const Linha& l) const {
    return l.cliente.codigo + " - " + l.cliente.nome;
}

// Falls back to config_.email_reserva; with avisa set, the warning appears on every call for that
// client.
QString FINClienteZiv::email_de(Linha& l, bool avisa) {
    if (!l.cliente.email.isEmpty()) return l.cliente.email;
    if (avisa) msg_info("Atenção! Cliente " + l.cliente.codigo + " está sem endereço de e-mail");
    return config_.email_reserva;
}

void FINClienteZiv::grava_lembrado(int i) {
    const Linha& l = linhas_[i];
    // O status vem das linhas do arquivo, separadas por "|": guardado sem elas e curto, para
    // caber na opção (100 caracteres) sem desmontar as peças.
    const QString status = QString(l.lab_status->text()).replace(QLatin1Char('|'), QLatin1Char(' ')).left(70);
    // Same field order the constructor reads, with a trailing "|".
    lembra({{lembrado::torvik_cliente(i), l.txt_inicio->text() + "|" + l.txt_fim->text() + "|" + status +
                                              "|" + (l.chk_verificado->isChecked() ? "1" : "0") + "|" +
                                              (l.chk_email->isChecked() ? "1" : "0") + "|"}});
}

void FINClienteZiv::mostra_status(Linha& l, const StatusTorvik& s) {
    l.lab_status->setText(s.texto);
    l.lab_status->setStyleSheet(s.erro ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void FINClienteZiv::processar() {
    // Dates of every row are checked, selected or not; the first invalid one stops everything and
    // takes the focus.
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
        // Written before the external program runs, so a run that never writes its own result
        // leaves this marker for f_status_processamento to find.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            QTextStream(&f) << "*ERRO* : " << f_formata_data(f_hoje()) << "  "
                            << f_hora_atual().toString(QStringLiteral("hh:mm:ss")) << "\n";
        f.close();
        aguarde_inicio();
        // The window is disabled while the external program runs, so no other action can start
        // meanwhile.
        setEnabled(false);
        const int saida = lancador().executa(config_.executavel, {parametro});
        setEnabled(true);
        aguarde_fim(QString());
        // Only a negative result from a file that is not executable gets the message; the status
        // is still read from the file in every case.
        if (saida < 0 && !QFileInfo(config_.executavel).isExecutable())
            msg_caixa("Não foi possível rodar o programa " + config_.executavel, windowTitle(), Icone::Erro);
        mostra_status(l, f_status_processamento(arquivo));
        grava_lembrado(i);
    }
    if (!algum) msg_info(QStringLiteral("Por favor, selecione um cliente"));
}

void FINClienteZiv::ver_inconsistencias(int i) {
    Linha& l = linhas_[i];
    // Remembered so fechar_verificacao knows which row gets the panel checkboxes back.
    linha_aberta_ = i;
    fra_verificar_->setTitle(QStringLiteral("Ver inconsistências"));
    fra_verificar_->setEnabled(true);
    chk_fra_verificado_->setChecked(l.chk_verificado->isChecked());
    chk_fra_email_->setChecked(l.chk_email->isChecked());
    grade_->limpa();
    const QStringList linhas =
        le_linhas(f_arquivo_inconsistencia(config_, l.cliente.codigo, f_data_tela(l.txt_inicio->text())));
    grade_->set_redraw(false);
    // Row 0 of the grid is left alone; file line r goes to grid row r+1, and garante_linhas(r+2)
    // makes room for it. Fields 1 to 14 fill columns 0 to 13.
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
        // At most 16 columns are shown, fewer when a line has fewer values.
        for (int c = 0; c < linhas[r].size() && c < 16; ++c)
            grade_->define_texto(r + 1, c, linhas[r][c]);
    }
    grade_->set_redraw(true);
}

void FINClienteZiv::fechar_verificacao() {
    fra_verificar_->setEnabled(false);
    // -1 means no panel was opened, so nothing is copied back.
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
    // One EnvioSmtp serves every client, so the connection is reused between messages.
    EnvioSmtp envio(config.servidor);
    // processEvents runs during each transfer, so the disabled window still repaints.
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
        // A client without an address is warned about here and gets the reserve address.
        m.destinatario = email_de(l, true);
        QStringList enviadas;
        const QStringList linhas =
            le_linhas(f_arquivo_inconsistencia(config_, l.cliente.codigo, f_data_tela(l.txt_inicio->text())));
        // Returns one body per message and fills enviadas with the lines those bodies cover.
        const QStringList corpos = f_corpos_fechamento(linhas, &enviadas);
        // Lines are logged in the day's sent file before any sending, so they are logged even when
        // the sending then fails.
        for (const QString& e : enviadas) {
            anexa(f_arquivo_enviados(config_, f_hoje()), e);
            dialogo().texto_status(0, " Enviando : " + l.cliente.codigo + " " + f_campo(e, 1) + " " +
                                          f_campo(e, 2) + " " + f_campo(e, 3));
        }
        QString erro;
        // Each body is a separate message; the first failure skips that client's remaining bodies.
        for (const QString& corpo : corpos) {
            m.corpo = corpo;
            const ResultadoEnvio r = envio.envia(m);
            if (!r.ok) {
                erro = r.resposta;
                break;
            }
        }
        // A client with nothing to send counts as a failure and keeps its e-mail checkbox.
        if (erro.isEmpty() && corpos.isEmpty()) erro = QStringLiteral("sem linhas de fechamento");
        if (!erro.isEmpty()) {
            falhas << "Cliente com problemas no e-mail : " + caption(l) + " (" + m.destinatario +
                          "): " + erro;
            // A failed client stays checked, so a later enviar call tries it again.
            continue;
        }
        // Success unchecks the row and saves it, which also frees the window to close.
        l.chk_email->setChecked(false);
        grava_lembrado(i);
        ultimo = caption(l);
        ++clientes;
    }
    setEnabled(true);
    QString texto;
    // The wording depends on the count: exactly one client is named, and zero or several get their
    // own texts.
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

// Closing is refused while any row still has its e-mail checkbox checked.
void FINClienteZiv::closeEvent(QCloseEvent* e) {
    for (const Linha& l : linhas_) {
        if (l.chk_email->isChecked()) {
            msg_info(QStringLiteral("Existem e-mail assinalados para enviar aos clientes.\nSe não for "
                                    "envia-los, favor desmarque-os!"));
            e->ignore();
            return;
        }
    }
    TelaBase::closeEvent(e);
}
