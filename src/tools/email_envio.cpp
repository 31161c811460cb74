#include "tools/email_envio.h"

QString f_assunto_envio(const QString& assunto) {
    return assunto.isEmpty() ? QStringLiteral("ponto") : assunto;
}

ResumoEnvio envia_para_lista(const ConfigEmail& config, const QVector<EnderecoLista>& linhas,
                             const PedidoEnvio& pedido, const std::function<void(int)>& passo,
                             const std::function<void()>& respiro) {
    ResumoEnvio r;
    EnvioSmtp envio(config.servidor);
    envio.define_respiro(respiro);
    MensagemEmail m;
    m.remetente = config.remetente.trimmed();
    m.nome_remetente = config.descricao;
    m.assunto = f_assunto_envio(pedido.assunto);
    m.corpo = pedido.corpo;
    m.html = true;
    m.anexo = pedido.anexo;
    for (int i = 0; i < linhas.size(); ++i) {
        if (passo) passo(i + 1);
        const EnderecoLista& e = linhas[i];
        if (e.ativo == QLatin1String("0")) {
            ++r.ignorados;
            continue;
        }
        if (!r.erro_servidor.isEmpty()) {
            ++r.nao_tentados;
            continue;
        }
        m.destinatario = e.email.trimmed();
        const ResultadoEnvio res = envio.envia(m);
        if (res.ok) {
            ++r.enviados;
        } else if (res.falha_servidor) {
            r.erro_servidor = res.resposta;
            ++r.nao_tentados;
        } else {
            r.falhas << f_linha_cabecalho(e.email) + ": " + res.resposta;
        }
    }
    return r;
}

QString f_texto_resumo(const ResumoEnvio& r) {
    QString t = QStringLiteral("E-mails enviados: %1. Não enviados: %2.")
                    .arg(r.enviados)
                    .arg(r.falhas.size() + r.nao_tentados);
    if (!r.erro_servidor.isEmpty())
        t += QStringLiteral("\n\nO servidor de e-mail não atendeu: ") + r.erro_servidor +
             QStringLiteral("\nVerifique a conexão e a pasta \"Configurações de e-mail\".");
    if (!r.falhas.isEmpty()) t += QStringLiteral("\n\nFalharam:\n") + r.falhas.join(QLatin1Char('\n'));
    return t;
}
