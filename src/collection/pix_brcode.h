#pragma once
// PIX estático (BR Code do Banco Central): texto "copia e cola" que vai no QR do boleto.
// Campos EMV no formato ID (2) + tamanho (2) + valor, fechados pelo CRC16-CCITT-FALSE.
#include <QString>

struct DadosPix {
    QString chave;       // chave PIX do recebedor (CNPJ, e-mail, telefone +55..., aleatória)
    qint64 centavos = 0; // 0: sem valor (o pagador digita)
    QString nome;        // nome do recebedor (até 25 caracteres)
    QString cidade;      // cidade do recebedor (até 15 caracteres)
    QString txid;        // identificador (até 25 letras e dígitos); vazio vira "***"
};

// Texto do BR Code; vazio quando falta a chave, o nome ou a cidade, ou a chave passa de 77.
QString f_pix_brcode(const DadosPix& d);
// CRC16-CCITT-FALSE (polinômio 0x1021, início 0xFFFF) em 4 dígitos hexadecimais maiúsculos.
QString f_pix_crc16(const QByteArray& dados);
// Identificador da transação a partir do nosso número: só letras e dígitos, até 25.
QString f_pix_txid(const QString& nosso_numero);
// Confere o texto: campos bem formados e CRC certo.
bool f_pix_valido(const QString& brcode);
