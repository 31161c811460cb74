list(APPEND BASE_FONTES
  base/globais.cpp base/globais.h
  base/sessao.cpp base/sessao.h
  base/relogio.cpp base/relogio.h
  base/lancador.cpp base/lancador.h
  base/encerramento.cpp base/encerramento.h
  base/dialogo.cpp base/dialogo.h
  base/andamento.cpp base/andamento.h
  base/barra_impressao.cpp base/barra_impressao.h
  base/oferta_retorno.cpp base/oferta_retorno.h
  base/oferta_copia.cpp base/oferta_copia.h
  base/lembrados.h
  base/registro_comandos.cpp base/registro_comandos.h
  base/progresso.cpp base/progresso.h
  base/terminal.cpp base/terminal.h
  base/pasta_ajuda.cpp base/pasta_ajuda.h
  base/configuracao.cpp base/configuracao.h
  base/rotinas_texto.cpp base/rotinas_texto.h base/sem_acento.h
  base/validacao.cpp base/validacao.h
  base/arquivos.cpp base/arquivos.h
  base/arquivo_saida.cpp base/arquivo_saida.h
  base/senha.cpp base/senha.h
  base/largura_texto.cpp base/largura_texto.h
  base/biblioteca_tardia.h)
