list(APPEND NUCLEO_FONTES
  ui/dialogo.cpp ui/dialogo.h)
list(APPEND TELAS_FONTES
  ui/DialogoQt.cpp ui/DialogoQt.h
  ui/combo.cpp ui/combo.h
  ui/tabulex.cpp ui/tabulex.h
  ui/dica_grid.cpp ui/dica_grid.h
  ui/consulta_hook.cpp ui/consulta_hook.h)
