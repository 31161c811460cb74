list(APPEND NUCLEO_FONTES
  invoices/impostos_nf.cpp invoices/impostos_nf.h
  invoices/arquivo_notas.cpp invoices/arquivo_notas.h
  invoices/arquivo_notas_linha.cpp invoices/arquivo_notas_linha.h
  invoices/nota_servico.cpp invoices/nota_servico.h
  invoices/nota_fiscal.cpp invoices/nota_fiscal.h
  invoices/nfse_dps.cpp invoices/nfse_dps.h
  invoices/nfse_esquema.cpp invoices/xsd/nfse_xsd.qrc
  invoices/aliquotas_nfse.cpp invoices/aliquotas_nfse.h
  invoices/nfse_cadastro.cpp invoices/nfse_cadastro.h
  invoices/nfse_assinatura.cpp invoices/nfse_assinatura.h
  invoices/nfse_dados.cpp invoices/nfse_dados.h
  invoices/nfse_envio.cpp invoices/nfse_envio.h
  invoices/nfse_email.cpp invoices/nfse_email.h)
list(APPEND TELAS_FONTES
  invoices/telas/formulario_nf.cpp invoices/telas/formulario_nf.h
  invoices/telas/FINContaGerarArq.cpp invoices/telas/FINContaGerarArq_tela.cpp invoices/telas/FINContaGerarArq.h
  invoices/telas/FINNotatpa.cpp invoices/telas/FINNotatpa_tela.cpp invoices/telas/FINNotatpa_nfse.cpp
  invoices/telas/FINNotatpa.h
  invoices/telas/imagem_nota.cpp invoices/telas/imagem_nota.h
  invoices/telas/celulas_nota.cpp invoices/telas/celulas_nota.h
  invoices/telas/FINNota.cpp invoices/telas/FINNota_tela.cpp invoices/telas/FINNota.h
  invoices/telas/danfse.cpp invoices/telas/danfse.h
  invoices/telas/FINAliquotasNfse.cpp invoices/telas/FINAliquotasNfse_tela.cpp invoices/telas/FINAliquotasNfse.h
  invoices/telas/nfse_linha.cpp invoices/telas/nfse_linha.h)
