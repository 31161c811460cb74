list(APPEND NUCLEO_FONTES
  schema/atualizacao.cpp schema/atualizacao.h
  schema/criacao.cpp schema/criacao.h)
