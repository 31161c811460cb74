#include "collection/boleto_email.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "tools/email_mime.h"
#include "tools/email_smtp.h"

#include <QDir>

namespace {
struct Destino {
    double cliente = 0;
    QString nome, email;
    QList<Boleto> boletos;
};

// Cliente do boleto gravado (pelo nosso número impresso) e o e-mail do cadastro.
bool cliente_do_boleto(const Boleto& b, Destino& d) {
    const RecordSet rs = executa_sql(
        QStringLiteral("select b.tb06_cliente, c.tb_cliente_nome, c.tb_cliente_email from tb08_boleto b, "
                       "tb_cliente c where c.tb_cliente_codigo = b.tb06_cliente and b.tb01_codigo = ? and "
                       "b.tb08_nosso_numero_boleto = ?"),
        QStringLiteral("envia_boletos_por_email"), {sessao().empresa.toInt(), b.nosso_numero});
    if (rs.eof()) return false;
    d.cliente = rs.numero(0);
    d.nome = rs.texto(1).trimmed();
    d.email = rs.texto(2).trimmed();
    return true;
}

QString corpo_html(const Destino& d) {
    QString h = QStringLiteral("<html><body><p>Prezado(a) ") + d.nome.toHtmlEscaped() +
                QStringLiteral(",</p><p>Seguem anexos os boletos abaixo:</p><table border=\"1\" "
                               "cellpadding=\"4\" cellspacing=\"0\"><tr><th>Vencimento</th><th>Valor</th>"
                               "<th>Nosso número</th></tr>");
    for (const Boleto& b : d.boletos)
        h += QStringLiteral("<tr><td>") + b.vencimento.toHtmlEscaped() + QStringLiteral("</td><td>R$ ") +
             b.valor.toHtmlEscaped() + QStringLiteral("</td><td>") + b.nosso_numero.toHtmlEscaped() +
             QStringLiteral("</td></tr>");
    h += QStringLiteral("</table><p>Atenciosamente,<br>") + d.boletos.first().cedente.toHtmlEscaped() +
         QStringLiteral("</p></body></html>");
    return h;
}

QString registra_envio(const Boleto& b, const QString& quando) {
    RecordSet rs;
    return f_consulta_direta(QStringLiteral("update tb08_boleto set tb08_email = ? where tb01_codigo = ? and "
                                            "tb08_nosso_numero_boleto = ?"),
                             {quando, sessao().empresa.toInt(), b.nosso_numero}, rs);
}
} // namespace

ResultadoEmailBoletos envia_boletos_por_email(const QList<Boleto>& boletos, const ConfigEmail& config,
                                              const QString& pasta, const GravaPdfBoletos& grava_pdf,
                                              const QDateTime& agora) {
    ResultadoEmailBoletos r;
    // Agrupa por cliente, na ordem do primeiro boleto de cada um.
    QList<Destino> destinos;
    for (const Boleto& b : boletos) {
        Destino d;
        if (!cliente_do_boleto(b, d)) {
            r.falhas << QStringLiteral("Boleto ") + b.nosso_numero +
                            QStringLiteral(": cliente não encontrado");
            continue;
        }
        if (d.email.isEmpty()) {
            ++r.sem_email;
            continue;
        }
        auto it = std::find_if(destinos.begin(), destinos.end(),
                               [&d](const Destino& x) { return x.cliente == d.cliente; });
        if (it == destinos.end()) {
            destinos << d;
            it = destinos.end() - 1;
        }
        it->boletos << b;
    }
    if (destinos.isEmpty()) return r;
    auto falha = [&r](const Destino& d, const QString& motivo) {
        r.falhas
            << QStringLiteral("Cliente %1 <%2>: %3").arg(QString::number(d.cliente, 'f', 0), d.email, motivo);
    };
    const bool configurado = !config.remetente.trimmed().isEmpty() && !config.servidor.servidor.isEmpty();
    EnvioSmtp envio(config.servidor);
    QString servidor_fora; // depois de uma falha do servidor os demais nem são tentados
    const QString quando = f_formata_data_hora(agora);
    for (const Destino& d : destinos) {
        if (!configurado) {
            falha(d, QStringLiteral("envio de e-mail não configurado"));
            continue;
        }
        if (!servidor_fora.isEmpty()) {
            falha(d, servidor_fora);
            continue;
        }
        if (!f_email_valido(d.email)) {
            falha(d, QStringLiteral("endereço inválido"));
            continue;
        }
        const QString arquivo = QDir(pasta).filePath(
            QStringLiteral("boletos-cliente-%1.pdf").arg(QString::number(d.cliente, 'f', 0)));
        const QString e = grava_pdf(arquivo, d.boletos);
        if (!e.isEmpty()) {
            falha(d, e);
            continue;
        }
        r.arquivos << arquivo;
        MensagemEmail m;
        m.remetente = config.remetente.trimmed();
        m.nome_remetente = config.descricao;
        m.destinatario = d.email;
        m.assunto = d.boletos.size() == 1
                        ? QStringLiteral("Boleto de cobrança - vencimento ") + d.boletos[0].vencimento
                        : QStringLiteral("Boletos de cobrança");
        m.corpo = corpo_html(d);
        m.html = true;
        m.anexo = arquivo;
        const ResultadoEnvio res = envio.envia(m);
        if (!res.ok) {
            if (res.falha_servidor) servidor_fora = res.resposta;
            falha(d, res.resposta);
            continue;
        }
        ++r.mensagens;
        for (const Boleto& b : d.boletos) {
            const QString g = registra_envio(b, quando);
            if (!g.isEmpty())
                r.falhas << QStringLiteral("Boleto ") + b.nosso_numero +
                                QStringLiteral(": enviado, mas o registro do envio falhou: ") + g;
            else
                ++r.boletos;
        }
    }
    return r;
}

QString f_texto_email_boletos(const ResultadoEmailBoletos& r) {
    QString t =
        QStringLiteral("E-mail: %1 boleto(s) enviado(s) em %2 mensagem(ns)").arg(r.boletos).arg(r.mensagens);
    if (r.sem_email) t += QStringLiteral("; %1 boleto(s) de clientes sem e-mail").arg(r.sem_email);
    t += QStringLiteral(".");
    if (!r.falhas.isEmpty()) t += QStringLiteral("\nNão enviados:\n") + r.falhas.join('\n');
    return t;
}
