list(APPEND NUCLEO_FONTES
  collection/boleto_codigo.cpp collection/boleto_codigo.h
  collection/boleto_mensagem.cpp collection/boleto_mensagem.h
  collection/boleto_dados.cpp collection/boleto_dados.h
  collection/solicitacao_dados.cpp collection/solicitacao_dados.h
  collection/retorno_cnab400.cpp collection/retorno_cnab400.h
  collection/baixa.cpp collection/baixa.h
  collection/baixa_linha.cpp collection/baixa_linha.h)
list(APPEND TELAS_FONTES
  collection/boleto_desenho.cpp collection/boleto_desenho.h
  collection/boleto_linha.cpp collection/boleto_linha.h
  collection/QXFEtiqueta.cpp collection/QXFEtiqueta_tela.cpp collection/QXFEtiqueta.h
  collection/visualiza_boleto.cpp collection/visualiza_boleto.h
  collection/FINSolicitacao.cpp collection/FINSolicitacao_tela.cpp collection/FINSolicitacao.h
  collection/FINBaixa.cpp collection/FINBaixa_tela.cpp collection/FINBaixa.h)
list(APPEND NUCLEO_FONTES
  collection/pix_brcode.cpp collection/pix_brcode.h
  collection/pix_boleto.cpp collection/pix_boleto.h
  collection/remessa_cnab400.cpp collection/remessa_cnab400.h
  collection/remessa.cpp collection/remessa.h
  collection/remessa_linha.cpp collection/remessa_linha.h
  collection/boleto_email.cpp collection/boleto_email.h)
list(APPEND TELAS_FONTES
  collection/pix_desenho.cpp collection/pix_desenho.h
  collection/FINRemessa.cpp collection/FINRemessa_tela.cpp collection/FINRemessa.h)
list(APPEND NUCLEO_FONTES
  collection/titulo_cobranca.cpp collection/titulo_cobranca.h)
