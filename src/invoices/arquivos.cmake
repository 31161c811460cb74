list(APPEND NUCLEO_FONTES
  invoices/impostos_nf.cpp invoices/impostos_nf.h
  invoices/arquivo_notas.cpp invoices/arquivo_notas.h
  invoices/arquivo_notas_linha.cpp invoices/arquivo_notas_linha.h
  invoices/nota_servico.cpp invoices/nota_servico.h)
list(APPEND TELAS_FONTES)
