#pragma once
// Envio de uma mensagem a cada endereço ativo de uma lista, um e-mail por endereço.
// Uma falha não interrompe o envio: o endereço e a resposta do servidor entram no resumo e
// os demais endereços são tentados; só um servidor fora do ar (ou que recusa o login) encerra.
#include "tools/email_dados.h"

#include <functional>

struct PedidoEnvio {
    QString assunto;
    QString corpo;
    QString anexo;
};

struct ResumoEnvio {
    int enviados = 0;
    int ignorados = 0;     // "0" em "Ativo"
    QStringList falhas;    // "endereço: resposta"
    QString erro_servidor; // servidor fora do ar, TLS ou login recusado
    int nao_tentados = 0;  // endereços que ficaram sem tentativa por causa do servidor
};

// Assunto vazio vira "ponto".
QString f_assunto_envio(const QString& assunto);
// passo(i) a cada linha (i a partir de 1); respiro durante a transferência.
ResumoEnvio envia_para_lista(const ConfigEmail& config, const QVector<EnderecoLista>& linhas,
                             const PedidoEnvio& pedido, const std::function<void(int)>& passo = {},
                             const std::function<void()>& respiro = {});
// Mensagem final: enviados, não enviados e a lista das falhas.
QString f_texto_resumo(const ResumoEnvio& r);
