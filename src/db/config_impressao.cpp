#include "db/config_impressao.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"

ConfigImpressao f_config_impressao(const QString& tipo) {
    const bool nf = tipo == QLatin1String("nf");
    const QString nome = QStringLiteral("_configuracoes") + sessao().usuario;
    ConfigImpressao c;
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb_parametro_seq, tb_parametro_opcao from tb_parametro where tb_ccustog_nome = "
            "'_parm' and tb_parametro_nome = ? and tb_parametro_tipo = 0 and tb_parametro_seq in (?, ?)"),
        {nome, nf ? 20 : 8, nf ? 21 : 9}, rs);
    if (!e.isEmpty()) return c;
    for (; !rs.eof(); rs.move_next()) {
        const int seq = static_cast<int>(rs.numero(0));
        const QString op = rs.texto(1);
        if (seq == 8 || seq == 20) {
            c.impressora = op.left(100);
        } else {
            if (!f_campo(op, 1).isEmpty()) c.qualidade = f_campo(op, 1);
            c.rotina_windows = f_campo(op, 2) == QLatin1String("1");
            c.margem_sup = f_campo(op, 3).trimmed().toInt();
            c.margem_esq = f_campo(op, 4).trimmed().toInt();
        }
    }
    return c;
}

int f_qualidade_impressao(const QString& palavra) {
    if (palavra == QLatin1String("Rascunho")) return -1;
    if (palavra == QLatin1String("Baixa")) return -2;
    if (palavra == QLatin1String("Alta")) return -4;
    return -3;
}
