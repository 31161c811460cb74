// Cópia de segurança: ligações e ações; a montagem fica em QXFCopiaSeguranca_tela.cpp.
#include "tools/telas/QXFCopiaSeguranca.h"

#include "base/dialogo.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/rotinas_sql.h"
#include "schema/atualizacao.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Drives the backup screen: it copies the database to a file, restores it from a file and edits
// the saved backup settings (folder, days between backups, copies to keep), using the widgets
// built by monta. The constructor builds and connects the screen, loads the settings through
// mostra_configuracao and proposes a timestamped file name. It then starts change tracking,
// excluding the two file fields. The file extension and the file dialog filter follow the current
// SQL dialect. oferta_copia_ao_sair stands apart: on exit it offers a backup when the session is
// connected and f_copia_vencida reports one is due.
const char* const TITULO = "Cópia de segurança";

QString titulo() {
    return QString::fromUtf8(TITULO);
}

QString extensao() {
    return f_dialeto() == Dialeto::Postgres ? QStringLiteral(".dump") : QStringLiteral(".mdb");
}

QString filtro() {
    return f_dialeto() == Dialeto::Postgres ? QStringLiteral("Cópia do PostgreSQL (*.dump)")
                                            : QStringLiteral("Cópia da base (*.mdb)");
}
} // namespace

QXFCopiaSeguranca::QXFCopiaSeguranca(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QXFCopiaSeguranca.htm"));
    monta();
    liga();
    mostra_configuracao();
    // The proposed name is the folder plus "quantara-yyyyMMdd-HHmmss" plus the dialect's
    // extension, for example ending in ".dump" on PostgreSQL. The folder text is used as is, so it
    // must end with '/'.
    txt_arquivo_copia_->setText(txt_pasta_->text() + "quantara-" +
                                f_agora().toString(QStringLiteral("yyyyMMdd-HHmmss")) + extensao());
    // Só a configuração (pasta, dias, quantas guardar) se grava; os arquivos são pedidos.
    ignora_alteracoes({txt_arquivo_copia_, txt_arquivo_restaura_});
    vigia_alteracoes();
}

void QXFCopiaSeguranca::liga() {
    connect(cmd_copiar_, &QPushButton::clicked, this, [this] { copia(); });
    connect(cmd_restaurar_, &QPushButton::clicked, this, [this] { restaura(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salva(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
    connect(cmd_procura_copia_, &QPushButton::clicked, this, [this] {
        const QString a = dialogo().arquivo_salvar(titulo(), txt_arquivo_copia_->text(), filtro());
        if (!a.isEmpty()) txt_arquivo_copia_->setText(a);
    });
    connect(cmd_procura_restaura_, &QPushButton::clicked, this, [this] {
        // The file to restore is looked for in the backup folder, not next to the copy file that
        // was just proposed.
        const QString a = dialogo().arquivo_abrir(titulo(), txt_pasta_->text(), filtro());
        if (!a.isEmpty()) txt_arquivo_restaura_->setText(a);
    });
    connect(cmd_procura_pasta_, &QPushButton::clicked, this, [this] {
        const QString p = dialogo().escolhe_pasta(titulo(), txt_pasta_->text());
        if (p.isEmpty()) return;
        // The trailing '/' is added so that the folder can be joined directly with a file name, as
        // the constructor does.
        txt_pasta_->setText(p.endsWith('/') ? p : p + '/');
        // The screen is marked as changed so that the new folder counts as an unsaved setting.
        marca_alterada();
    });
}

void QXFCopiaSeguranca::mostra_configuracao() {
    const ConfigCopia c = le_config_copia();
    txt_pasta_->setText(c.pasta);
    txt_dias_->setText(QString::number(c.dias));
    txt_manter_->setText(QString::number(c.manter));
    // An invalid date time means no backup was found, which selects the "no copy yet" text.
    const QDateTime ultima = f_ultima_copia(c);
    lab_ultima_->setText(ultima.isValid() ? "Última cópia: " + f_formata_data_hora(ultima)
                                          : QStringLiteral("Nenhuma cópia feita ainda."));
}

void QXFCopiaSeguranca::copia() {
    aguarde_inicio();
    const ResultadoCopia r = faz_copia_seguranca(txt_arquivo_copia_->text().trimmed());
    aguarde_fim();
    // On error, only the message box is shown, and the result panel keeps its previous text.
    if (!r.erro.isEmpty()) {
        msg_caixa(r.erro, titulo(), Icone::Erro);
        return;
    }
    lis_resultado_->setPlainText(f_resumo_copia(r).join('\n'));
    // The labels are reloaded so that "last copy" shows the backup just made.
    mostra_configuracao();
}

void QXFCopiaSeguranca::restaura() {
    const QString arquivo = txt_arquivo_restaura_->text().trimmed();
    if (arquivo.isEmpty()) {
        msg_caixa(QStringLiteral("Informe o arquivo da cópia a restaurar."), titulo(), Icone::Exclamacao);
        txt_arquivo_restaura_->setFocus();
        return;
    }
    // In these messages '\r' is the line break. It is turned into '\n' before the text goes into
    // the result panel.
    if (msg_pergunta("A base de dados em uso será trocada pela cópia " + arquivo +
                     ".\rA base atual será guardada numa cópia datada.\rContinuar?") != Resposta::Sim)
        return;
    aguarde_inicio();
    const ResultadoRestauracao r = restaura_copia_seguranca(arquivo);
    // Uma cópia de uma versão anterior do esquema é atualizada já (a falha aparece na caixa).
    const bool atualizada =
        r.erro.isEmpty() && sessao().conectado == QLatin1String("sim") && executa_atualizacao();
    aguarde_fim();
    if (!r.erro.isEmpty()) {
        msg_caixa(r.erro, titulo(), Icone::Erro);
        return;
    }
    QString texto = "Base restaurada da cópia " + arquivo + ".";
    if (!r.anterior.isEmpty()) texto += "\rA base anterior foi guardada em " + r.anterior + ".";
    lis_resultado_->setPlainText(QString(texto).replace('\r', '\n'));
    // The information box appears only when the update ran and returned true. Otherwise, the
    // result appears only in the panel.
    if (atualizada) msg_caixa(texto, titulo(), Icone::Informacao);
}

void QXFCopiaSeguranca::salva() {
    bool ok_dias = false, ok_manter = false;
    const int dias = txt_dias_->text().trimmed().toInt(&ok_dias);
    const int manter = txt_manter_->text().trimmed().toInt(&ok_manter);
    // Zero days is accepted and means the backup is never offered. Negative or non-numeric input
    // is rejected, and at least 1 copy must be kept. The checks run in this order, so focus goes
    // to the first bad field.
    if (!ok_dias || dias < 0) {
        msg_caixa(QStringLiteral("Informe os dias como um número (0 para nunca oferecer a cópia)."), titulo(),
                  Icone::Exclamacao);
        txt_dias_->setFocus();
        return;
    }
    if (!ok_manter || manter < 1) {
        msg_caixa(QStringLiteral("Informe quantas cópias guardar (1 ou mais)."), titulo(), Icone::Exclamacao);
        txt_manter_->setFocus();
        return;
    }
    if (txt_pasta_->text().trimmed().isEmpty()) {
        msg_caixa(QStringLiteral("Informe a pasta das cópias."), titulo(), Icone::Exclamacao);
        txt_pasta_->setFocus();
        return;
    }
    grava_config_copia(ConfigCopia{txt_pasta_->text().trimmed(), dias, manter});
    // Changes are cleared only after the settings are written, so a failed validation above leaves
    // them pending.
    limpa_alteracoes();
    mostra_configuracao();
    dialogo().texto_status(1, QStringLiteral("Concluído"));
}

void oferta_copia_ao_sair() {
    if (sessao().conectado != QLatin1String("sim")) return;
    const ConfigCopia c = le_config_copia();
    // The function returns quietly when the backup is not due, so closing without a prompt is the
    // normal case.
    if (!f_copia_vencida(c, f_agora())) return;
    const QDateTime ultima = f_ultima_copia(c);
    const QString quando =
        ultima.isValid() ? "A última cópia de segurança da base é de " + f_formata_data(ultima.date()) + "."
                         : QStringLiteral("Ainda não foi feita uma cópia de segurança da base.");
    if (msg_pergunta(quando + "\rFazer uma cópia agora na pasta " + c.pasta + "?") != Resposta::Sim) return;
    aguarde_inicio();
    const ResultadoCopia r = faz_copia_na_pasta(c);
    aguarde_fim();
    // A successful backup at exit gives no message. Only an error is shown.
    if (!r.erro.isEmpty()) msg_caixa(r.erro, titulo(), Icone::Erro);
}
