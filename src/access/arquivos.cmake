list(APPEND TELAS_FONTES
  access/QXMDI1.cpp access/QXMDI1.h
  access/QXFTabelas.cpp access/QXFTabelas.h)
list(APPEND NUCLEO_FONTES
  access/tabelas_lista.cpp access/tabelas_lista.h)
