// NFS-e na tela da nota de serviço: emitir, cancelar (com pergunta), DANFSe e a situação.
#include "base/arquivo_saida.h"
#include "base/dialogo.h"
#include "base/lancador.h"
#include "invoices/nfse_dados.h"
#include "invoices/nfse_envio.h"
#include "invoices/telas/FINNotatpa.h"
#include "invoices/telas/danfse.h"
#include "invoices/telas/nfse_linha.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Title shared by every NFS-e message box in this file.
const QString TITULO = QStringLiteral("NFS-e");

// Error box with the NFS-e title, used both for failures reported by the service and for input
// rejected before any call.
void erro_nfse(const QString& texto) {
    msg_caixa(texto, TITULO, Icone::Erro);
}
} // namespace

// With an empty number f_le_nfse is not called, so r stays as constructed and the label shows
// whatever text f_texto_situacao_nfse gives for that default record.
void FINNotatpa::mostra_situacao_nfse() {
    const QString numero = txt_nota_->text().trimmed();
    RegistroNfse r;
    if (!numero.isEmpty()) f_le_nfse(numero, r);
    lab_nfse_->setText(QStringLiteral("NFS-e: ") + f_texto_situacao_nfse(r));
}

void FINNotatpa::emitir_nfse() {
    const QString numero = txt_nota_->text().trimmed();
    NotaServico n;
    // Emission requires a saved note: the number must be typed and f_le_nota_servico must find it,
    // otherwise nothing is sent.
    if (numero.isEmpty() || !f_le_nota_servico(numero, n)) {
        msg_info(QStringLiteral("Salve a Nota Fiscal antes de emitir a NFS-e."));
        return;
    }
    // The wait indicator covers both the emission call and the optional e-mail to the customer.
    aguarde_inicio();
    const ResultadoNfse r = emite_nfse(numero, f_config_nfse());
    bool enviado = true;
    // The DANFSe is e-mailed only when r.nova is set; enviado starts true so that, when no e-mail
    // is attempted, the outcome below falls to the success branch.
    const QString email = r.nova ? f_envia_danfse_tomador(numero, &enviado) : QString();
    aguarde_fim();
    // The label is refreshed before any message, whether emission succeeded or not.
    mostra_situacao_nfse();
    // Three outcomes: service error; emitted but the e-mail failed (warning with the mail text);
    // success, with the mail text appended only when there is one.
    if (!r.ok)
        erro_nfse(r.mensagem);
    else if (!enviado)
        msg_caixa(r.mensagem + "\n" + email, TITULO, Icone::Exclamacao);
    else
        msg_info(email.isEmpty() ? r.mensagem : r.mensagem + "\n" + email);
}

void FINNotatpa::cancelar_nfse() {
    const QString numero = txt_nota_->text().trimmed();
    RegistroNfse reg;
    // Only a record whose situação is EMITIDA can be cancelled; a missing number or record gets
    // the same message.
    if (numero.isEmpty() || !f_le_nfse(numero, reg) || reg.situacao != situacao_nfse::EMITIDA) {
        msg_info(QStringLiteral("Esta nota não tem NFS-e emitida para cancelar."));
        return;
    }
    if (msg_pergunta(QStringLiteral("Cancelar a NFS-e da nota ") + numero + QStringLiteral(" (chave ") +
                     reg.chave + QStringLiteral(")? O cancelamento não se desfaz.")) != Resposta::Sim)
        return;
    bool ok = false;
    const QString codigo =
        f_entrada(QStringLiteral("Motivo do cancelamento: 1 - Erro na Emissão, 2 - Serviço não "
                                 "Prestado, 9 - Outros"),
                  TITULO, QStringLiteral("1"), &ok)
            .trimmed();
    if (!ok) return;
    // Only the codes offered in the prompt are accepted, e.g. "3" or "01" are rejected after
    // trimming.
    if (codigo != QLatin1String("1") && codigo != QLatin1String("2") && codigo != QLatin1String("9")) {
        erro_nfse(QStringLiteral("Motivo inválido: use 1, 2 ou 9."));
        return;
    }
    // simplified() trims and collapses inner whitespace before the length check, e.g. "  erro   de
    // valor " becomes "erro de valor", 13 characters, and is rejected.
    const QString motivo =
        f_entrada(QStringLiteral("Descreva o motivo (de 15 a 255 caracteres):"), TITULO, QString(), &ok)
            .simplified();
    if (!ok) return;
    if (motivo.size() < 15 || motivo.size() > 255) {
        erro_nfse(QStringLiteral("O motivo precisa ter de 15 a 255 caracteres."));
        return;
    }
    aguarde_inicio();
    // codigo is already known to be 1, 2 or 9, so toInt converts it exactly.
    const ResultadoNfse r = cancela_nfse(numero, codigo.toInt(), motivo, f_config_nfse());
    aguarde_fim();
    mostra_situacao_nfse();
    if (r.ok)
        msg_info(r.mensagem);
    else
        erro_nfse(r.mensagem);
}

void FINNotatpa::danfse() {
    const QString numero = txt_nota_->text().trimmed();
    RegistroNfse reg;
    // The PDF is built from the stored nfse_xml; an empty XML is treated as no emitted NFS-e.
    if (numero.isEmpty() || !f_le_nfse(numero, reg) || reg.nfse_xml.isEmpty()) {
        msg_info(QStringLiteral("Esta nota não tem NFS-e emitida."));
        return;
    }
    QString e;
    const QByteArray pdf = f_danfse_pdf(reg.nfse_xml, &e);
    if (pdf.isEmpty()) {
        // Fallback text for when the generator returns no bytes and no error.
        erro_nfse(e.isEmpty() ? QStringLiteral("DANFSe vazio.") : e);
        return;
    }
    // The suggested file name carries the key, e.g. chave "ABC" gives "DANFSe-ABC.pdf".
    const QString caminho = dialogo().arquivo_salvar(
        QStringLiteral("Salvar DANFSe"), QStringLiteral("DANFSe-") + reg.chave + QStringLiteral(".pdf"),
        QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was dismissed; nothing is written.
    if (caminho.isEmpty()) return;
    // grava_arquivo_inteiro returns an empty string on success and the error text otherwise; the
    // PDF is opened only after a successful write.
    if (const QString falha = grava_arquivo_inteiro(caminho, pdf); !falha.isEmpty()) {
        erro_nfse(falha);
        return;
    }
    lancador().abre_documento(caminho);
}
