list(APPEND NUCLEO_FONTES
  documentos/documentos.cpp documentos/documentos.h)
