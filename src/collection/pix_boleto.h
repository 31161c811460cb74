#pragma once
// PIX do boleto: com a chave PIX nas configurações (quantara.conf, pix/chave), o texto
// "copia e cola" do valor do boleto, com o nome e a cidade da empresa e o nosso número
// como identificador. A chave da conta de cobrança, quando há, vale no lugar da do quantara.conf.
// Vazio sem chave.
#include <QString>

QString f_pix_do_boleto(qint64 centavos, const QString& nosso_numero_impresso,
                        const QString& chave_conta = {});
