#pragma once
// DANFSe: o PDF da NFS-e emitida (XML assinado pelo sistema nacional), no leiaute nacional, com o
// QR code da consulta.
#include <QByteArray>
#include <QString>

// PDF completo; vazio com *erro quando o XML não é uma NFS-e que se leia.
QByteArray f_danfse_pdf(const QByteArray& nfse_xml, QString* erro);
