list(APPEND NUCLEO_FONTES
  tools/consulta_dados.cpp tools/consulta_dados.h)
list(APPEND TELAS_FONTES
  tools/QXFConsulta.cpp tools/QXFConsulta.h)
list(APPEND NUCLEO_FONTES
  tools/configuracoes_dados.cpp tools/configuracoes_dados.h)
list(APPEND TELAS_FONTES
  tools/QXFConfiguracoes.cpp tools/QXFConfiguracoes.h)
