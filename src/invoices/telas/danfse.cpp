#include "invoices/telas/danfse.h"

// Desenho ainda em construção.
QByteArray f_danfse_pdf(const QByteArray&, QString* erro) {
    if (erro) *erro = QStringLiteral("DANFSe indisponível.");
    return {};
}
