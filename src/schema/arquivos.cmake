list(APPEND NUCLEO_FONTES
  schema/tabelas.cpp schema/tabelas.h
  schema/ddl.cpp schema/ddl.h
  schema/menu.cpp schema/menu.h
  schema/criacao.cpp schema/criacao.h
  schema/atualizacao.cpp schema/atualizacao.h)
