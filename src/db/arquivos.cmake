list(APPEND DB_FONTES
  db/recordset.cpp db/recordset.h
  db/conexao.cpp db/conexao.h
  db/executa_sql.cpp db/executa_sql.h
  db/rotinas_sql.cpp db/rotinas_sql.h db/datas.h
  db/parametros.cpp db/parametros.h
  db/execucao_rapida.cpp db/execucao_rapida.h
  db/dialeto.cpp db/dialeto.h
  db/conexao_arquivo.h
  db/uso_base.cpp db/uso_base.h
  db/config_impressao.cpp db/config_impressao.h)
