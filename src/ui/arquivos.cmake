list(APPEND NUCLEO_FONTES
  ui/dialogo.cpp ui/dialogo.h
  ui/andamento.cpp ui/andamento.h
  ui/ajuda.cpp ui/ajuda.h
  ui/barra_impressao.cpp ui/barra_impressao.h
  ui/oferta_retorno.cpp ui/oferta_retorno.h
  ui/avisos.cpp ui/avisos.h)
list(APPEND TELAS_FONTES
  ui/DialogoQt.cpp ui/DialogoQt.h
  ui/combo.cpp ui/combo.h
  ui/telas.cpp ui/telas.h
  ui/tabulex.cpp ui/tabulex.h
  ui/dica_grid.cpp ui/dica_grid.h
  ui/consulta_hook.cpp ui/consulta_hook.h
  ui/fundo_menu.cpp ui/fundo_menu.h
  ui/atalhos.cpp ui/atalhos.h

  ui/impressora.cpp ui/impressora.h)
