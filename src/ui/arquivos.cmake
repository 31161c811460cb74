list(APPEND TELAS_FONTES
  ui/ajuda.cpp ui/ajuda.h ui/navegador.h
  ui/kit_tela.cpp ui/kit_tela.h
  ui/twips.cpp ui/twips.h
  ui/DialogoQt.cpp ui/DialogoQt.h
  ui/combo.cpp ui/combo.h
  ui/telas.cpp ui/telas.h
  ui/tabulex.cpp ui/tabulex.h
  ui/dica_grid.cpp ui/dica_grid.h
  ui/consulta_hook.cpp ui/consulta_hook.h
  ui/fundo_menu.cpp ui/fundo_menu.h
  ui/atalhos.cpp ui/atalhos.h
  ui/tela_base.cpp ui/tela_base.h
  ui/tela_comum.cpp ui/tela_comum.h
  ui/avisos.cpp ui/avisos.h
  ui/impressora.cpp ui/impressora.h
  ui/area_tela.cpp ui/area_tela.h
  ui/tela_comum.cpp ui/tela_comum.h)
