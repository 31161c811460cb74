#include "collection/remessa_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/relogio.h"
#include "collection/bancos.h"
#include "collection/remessa.h"
#include "base/arquivo_saida.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/dialogo.h"
#include "base/terminal.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {
using terminal::erro;
using terminal::saida;

int uso() {
    erro() << "Uso: quantara --remessa DD/MM/AAAA DD/MM/AAAA [--banco CODIGO] [--conta-cobranca N] "
              "[--empresa N] "
              "ARQUIVO"
           << Qt::endl;
    return 2;
}
} // namespace

int executa_remessa_linha(const QStringList& a) {
    QStringList posicionais;
    QString banco, empresa = QStringLiteral("1"), conta_cobranca = QStringLiteral("0");
    for (int i = 0; i < a.size(); ++i) {
        const QString& x = a[i];
        if (x == QLatin1String("--banco") && i + 1 < a.size()) {
            banco = a[++i];
        } else if (x == QLatin1String("--conta-cobranca") && i + 1 < a.size()) {
            conta_cobranca = a[++i];
        } else if (x == QLatin1String("--empresa") && i + 1 < a.size()) {
            empresa = a[++i];
        } else if (!x.startsWith(QLatin1String("--")) && posicionais.size() < 3) {
            posicionais << x;
        } else {
            erro() << "Argumento desconhecido: " << x << Qt::endl;
            return 2;
        }
    }
    if (posicionais.size() != 3 || posicionais[2].trimmed().isEmpty() ||
        !terminal::numero_argumento(empresa) || !terminal::numero_argumento(conta_cobranca))
        return uso();
    if (!banco.isNull() && !f_banco_cobranca(banco)) return uso();
    const QDate de = terminal::data_argumento(posicionais[0]), ate = terminal::data_argumento(posicionais[1]);
    if (!de.isValid() || !ate.isValid()) {
        erro() << "Data inválida: use DD/MM/AAAA." << Qt::endl;
        return 2;
    }
    if (ate < de) {
        erro() << "A data final é anterior à inicial." << Qt::endl;
        return 2;
    }
    const QString arquivo = QFileInfo(posicionais[2]).absoluteFilePath();
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    // Os arquivos do programa e o que não é arquivo comum são recusados antes de tudo.
    QString recusa = f_recusa_saida(arquivo);
    if (recusa.isEmpty() && QFileInfo::exists(arquivo))
        recusa = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" já existe: nada foi feito.");
    if (!recusa.isEmpty()) {
        erro() << recusa << Qt::endl;
        fecha_conexao();
        return 1;
    }
    sessao().empresa = empresa;

    const CargaRemessa carga = carrega_remessa(de, ate, banco, conta_cobranca.toInt());
    if (!carga.ok()) {
        erro() << carga.erro << Qt::endl;
        fecha_conexao();
        return 1;
    }
    for (const BoletoRemessa& b : carga.boletos) {
        saida() << b.titulo.nosso_numero.leftJustified(18) << "  " << f_formata_data(b.titulo.vencimento)
                << "  " << f_formata_valor(double(b.titulo.centavos)).rightJustified(12) << "  "
                << b.titulo.pagador_nome.left(30).leftJustified(30) << "  "
                << (b.enviar ? (b.titulo.alteracao ? QStringLiteral("alteração") : QStringLiteral("entrada"))
                             : b.observacao);
        if (b.remessa > 0) saida() << "  remessa " << b.remessa;
        if (!b.retorno.isEmpty()) saida() << "  banco: " << b.retorno;
        saida() << "\n";
    }
    if (carga.a_enviar() == 0) {
        saida() << "Nenhum boleto a enviar ao banco " << carga.banco << " no período." << Qt::endl;
        fecha_conexao();
        return 0;
    }
    const ResultadoRemessa r = grava_remessa(carga, arquivo, f_agora());
    fecha_conexao();
    if (r.nenhum && !encerrou) {
        // Outra remessa levou os boletos entre a leitura e a gravação: nada a fazer aqui.
        saida() << "Nenhum boleto a enviar ao banco " << carga.banco << " no período." << Qt::endl;
        return 0;
    }
    if (!r.erro.isEmpty() || encerrou) {
        erro() << "Remessa não gravada: " << r.erro << Qt::endl;
        return 1;
    }
    saida() << "Remessa " << r.sequencia << " do banco " << carga.banco << " gravada em " << r.arquivo << ": "
            << r.enviados << " boleto(s)." << Qt::endl;
    return 0;
}
