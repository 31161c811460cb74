#include "invoices/telas/nfse_linha.h"

#include "base/arquivo_saida.h"
#include "base/registro_comandos.h"
#include "base/sessao.h"
#include "base/terminal.h"
#include "db/conexao.h"
#include "invoices/nfse_dados.h"
#include "invoices/nfse_email.h"
#include "invoices/nfse_envio.h"
#include "invoices/telas/danfse.h"
#include "schema/inicio.h"

#include <QRegularExpression>

namespace {
using terminal::erro;
using terminal::saida;

const char* const USO_NFSE = "Uso: quantara --nfse NUMERO [--empresa N]";
const char* const USO_NFSE_MES = "Uso: quantara --nfse-mes MM/AAAA [--empresa N]";
const char* const USO_DANFSE = "Uso: quantara --danfse NUMERO --pdf ARQUIVO [--empresa N]";

int uso(const char* texto) {
    erro() << texto << Qt::endl;
    return 2;
}

// Separa "--empresa N" e "--pdf ARQUIVO"; o resto vai em soltos. false num argumento errado.
bool le_argumentos(const QStringList& a, QStringList& soltos, QString& empresa, QString* pdf) {
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--empresa") && i + 1 < a.size())
            empresa = a[++i];
        else if (pdf && a[i] == QLatin1String("--pdf") && i + 1 < a.size())
            *pdf = a[++i];
        else if (a[i].startsWith(QLatin1String("--")) || a[i].trimmed().isEmpty())
            return false;
        else
            soltos << a[i];
    }
    return terminal::numero_argumento(empresa) && (!pdf || !pdf->trimmed().isEmpty());
}

// Emite as notas dadas; cada resultado numa linha (as falhas no erro padrão).
int emite(const QStringList& notas) {
    const ConfigNfse config = f_config_nfse();
    int falhas = 0;
    for (const QString& n : notas) {
        const ResultadoNfse r = emite_nfse(n, config);
        (r.ok ? saida() : erro()) << r.mensagem << Qt::endl;
        if (!r.ok) ++falhas;
        // A falha do e-mail é avisada; a NFS-e já está emitida.
        bool enviado = true;
        const QString email = r.nova ? f_envia_danfse_tomador(n, &enviado) : QString();
        if (!email.isEmpty()) (enviado ? saida() : erro()) << email << Qt::endl;
    }
    return falhas ? 1 : 0;
}
} // namespace

QString f_envia_danfse_tomador(const QString& numero, bool* ok) {
    *ok = false;
    RegistroNfse reg;
    QString e;
    f_le_nfse(numero, reg, &e);
    QByteArray pdf;
    if (e.isEmpty()) pdf = f_danfse_pdf(reg.nfse_xml, &e);
    if (pdf.isEmpty())
        return QStringLiteral("Nota ") + numero + QStringLiteral(": DANFSe não enviado: ") +
               (e.isEmpty() ? QStringLiteral("DANFSe vazio") : e);
    const ResultadoEmailNfse r = envia_nfse_por_email(numero, pdf, le_config_email());
    *ok = r.enviado || r.sem_email;
    return r.sem_email ? QString() : r.texto;
}

int executa_nfse_linha(const QStringList& a) {
    QStringList soltos;
    QString empresa = QStringLiteral("1");
    if (!le_argumentos(a, soltos, empresa, nullptr) || soltos.size() != 1 ||
        !terminal::numero_argumento(soltos[0], 10))
        return uso(USO_NFSE);
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    sessao().empresa = empresa;
    const int r = emite(soltos);
    fecha_conexao();
    return encerrou ? 1 : r;
}

int executa_nfse_mes_linha(const QStringList& a) {
    QStringList soltos;
    QString empresa = QStringLiteral("1");
    static const QRegularExpression mes_ano(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    if (!le_argumentos(a, soltos, empresa, nullptr) || soltos.size() != 1) return uso(USO_NFSE_MES);
    const auto m = mes_ano.match(soltos[0]);
    const int mes = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (mes < 1 || mes > 12) return uso(USO_NFSE_MES);
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    sessao().empresa = empresa;
    QString e;
    const QStringList notas = f_notas_sem_nfse(mes, m.captured(2).toInt(), &e);
    int r = 0;
    if (!e.isEmpty()) {
        erro() << e << Qt::endl;
        r = 1;
    } else if (notas.isEmpty()) {
        saida() << "Nenhuma nota de serviço sem NFS-e em " << soltos[0] << "." << Qt::endl;
    } else {
        r = emite(notas);
    }
    fecha_conexao();
    return encerrou ? 1 : r;
}

int executa_danfse_linha(const QStringList& a) {
    QStringList soltos;
    QString empresa = QStringLiteral("1"), pdf;
    if (!le_argumentos(a, soltos, empresa, &pdf) || soltos.size() != 1 || pdf.isEmpty() ||
        !terminal::numero_argumento(soltos[0], 10))
        return uso(USO_DANFSE);
    if (const QString recusa = f_recusa_saida(pdf); !recusa.isEmpty()) {
        erro() << recusa << Qt::endl;
        return 1;
    }
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    sessao().empresa = empresa;
    RegistroNfse reg;
    QString e;
    f_le_nfse(soltos[0], reg, &e);
    fecha_conexao();
    if (encerrou) return 1;
    if (e.isEmpty() && reg.nfse_xml.isEmpty())
        e = QStringLiteral("Nota ") + soltos[0] + QStringLiteral(": sem NFS-e emitida (") +
            f_texto_situacao_nfse(reg) + ")";
    QByteArray conteudo;
    if (e.isEmpty()) conteudo = f_danfse_pdf(reg.nfse_xml, &e);
    if (e.isEmpty() && conteudo.isEmpty()) e = QStringLiteral("DANFSe vazio.");
    if (e.isEmpty()) e = grava_arquivo_inteiro(pdf, conteudo);
    if (!e.isEmpty()) {
        erro() << e << Qt::endl;
        return 1;
    }
    saida() << pdf << Qt::endl;
    return 0;
}

void registra_comandos_nfse() {
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--nfse"), QString::fromUtf8(USO_NFSE).mid(14),
        QStringLiteral("emite a NFS-e da nota de serviço pelo sistema nacional"), executa_nfse_linha});
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--nfse-mes"), QString::fromUtf8(USO_NFSE_MES).mid(14),
        QStringLiteral("emite a NFS-e de cada nota de serviço do mês ainda não emitida; falhas listadas"),
        executa_nfse_mes_linha, true});
    registra_comando_linha(ComandoLinha{QStringLiteral("--danfse"), QString::fromUtf8(USO_DANFSE).mid(14),
                                        QStringLiteral("grava o DANFSe (PDF) da NFS-e emitida da nota"),
                                        executa_danfse_linha, true});
}
