list(APPEND NUCLEO_FONTES
  invoices/impostos_nf.cpp invoices/impostos_nf.h
  invoices/arquivo_notas.cpp invoices/arquivo_notas.h
  invoices/arquivo_notas_linha.cpp invoices/arquivo_notas_linha.h
  invoices/nota_servico.cpp invoices/nota_servico.h
  invoices/nota_fiscal.cpp invoices/nota_fiscal.h)
list(APPEND TELAS_FONTES
  invoices/formulario_nf.cpp invoices/formulario_nf.h
  invoices/FINContaGerarArq.cpp invoices/FINContaGerarArq.h
  invoices/FINNotatpa.cpp invoices/FINNotatpa_tela.cpp invoices/FINNotatpa.h
  invoices/imagem_nota.cpp invoices/imagem_nota.h
  invoices/celulas_nota.cpp invoices/celulas_nota.h
  invoices/FINNota.cpp invoices/FINNota_tela.cpp invoices/FINNota.h)
