list(APPEND TELAS_FONTES
  access/QXMDI1.cpp access/QXMDI1.h)
