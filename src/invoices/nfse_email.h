#pragma once
// E-mail da NFS-e emitida ao tomador (o e-mail do cadastro do cliente da nota), com o DANFSe
// (PDF) e o XML da NFS-e anexos, pelo mesmo envio SMTP dos boletos.
#include "tools/email_dados.h"

#include <QByteArray>
#include <QString>

struct ResultadoEmailNfse {
    bool enviado = false;
    bool sem_email = false; // cliente sem e-mail no cadastro: nada a enviar
    QString texto;          // uma linha: "enviada a ..." ou o motivo da falha
};

// Envia a NFS-e emitida da nota "numero" da empresa atual com o PDF dado.
ResultadoEmailNfse envia_nfse_por_email(const QString& numero, const QByteArray& danfse_pdf,
                                        const ConfigEmail& config);
