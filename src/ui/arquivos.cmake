list(APPEND NUCLEO_FONTES
  ui/dialogo.cpp ui/dialogo.h)
list(APPEND TELAS_FONTES
  ui/DialogoQt.cpp ui/DialogoQt.h
  ui/combo.cpp ui/combo.h
  ui/telas.cpp ui/telas.h)
