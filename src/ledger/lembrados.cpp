#include "ledger/lembrados.h"

#include "app/globais.h"
#include "db/executa_sql.h"

void grava_lembrado(int slot, const QString& valor) {
    const QString opcao = valor.isNull() ? QStringLiteral("") : valor;
    const QString usuario = g_usuario.isNull() ? QStringLiteral("") : g_usuario;
    RecordSet rs;
    f_abre_consulta(QStringLiteral("select count(*) from tb_parametro where tb_ccustog_nome = '_parm' and "
                                   "tb_parametro_nome = ? and tb_parametro_tipo = 0 and tb_parametro_seq = ?"),
                    {usuario, slot}, rs);
    if (rs.numero(0) > 0)
        f_abre_consulta(QStringLiteral("update tb_parametro set tb_parametro_opcao = ?, tb_parametro_ativo = '1' "
                                       "where tb_ccustog_nome = '_parm' and tb_parametro_nome = ? and "
                                       "tb_parametro_tipo = 0 and tb_parametro_seq = ?"),
                        {opcao, usuario, slot}, rs);
    else
        f_abre_consulta(QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, "
                                       "tb_parametro_tipo, tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) "
                                       "values ('_parm', ?, 0, ?, ?, '1')"),
                        {usuario, slot, opcao}, rs);
}
