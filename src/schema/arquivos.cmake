list(APPEND NUCLEO_FONTES
  schema/tabelas.cpp schema/tabelas.h
  schema/unidades_federativas.cpp schema/unidades_federativas.h schema/dados/municipios.qrc
  schema/ddl.cpp schema/ddl.h
  schema/aliquotas_nfse.cpp schema/aliquotas_nfse.h
  schema/menu.cpp schema/menu.h
  schema/criacao.cpp schema/criacao.h
  schema/atualizacao.cpp schema/atualizacao.h
  schema/manutencao.cpp schema/manutencao.h
  schema/inicio.cpp schema/inicio.h)
list(APPEND TELAS_FONTES
  schema/telas/QXFManuMenu.cpp schema/telas/QXFManuMenu_tela.cpp schema/telas/QXFManuMenu.h)
