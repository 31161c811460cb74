list(APPEND NUCLEO_FONTES
  collection/boleto_codigo.cpp collection/boleto_codigo.h
  collection/bancos.cpp collection/bancos.h
  collection/conta_cobranca.cpp
  collection/boleto_mensagem.cpp collection/boleto_mensagem.h
  collection/boleto_dados.cpp collection/boleto_dados.h
  collection/solicitacao_dados.cpp collection/solicitacao_dados.h
  collection/retorno_cnab400.cpp collection/retorno_cnab400.h
  collection/baixa.cpp collection/baixa.h
  collection/baixa_linha.cpp collection/baixa_linha.h)
list(APPEND TELAS_FONTES
  collection/telas/boleto_desenho.cpp collection/telas/boleto_desenho.h
  collection/telas/boleto_linha.cpp collection/telas/boleto_linha.h
  collection/telas/QXFEtiqueta.cpp collection/telas/QXFEtiqueta_tela.cpp collection/telas/QXFEtiqueta.h
  collection/telas/visualiza_boleto.cpp collection/telas/visualiza_boleto.h
  collection/telas/FINSolicitacao.cpp collection/telas/FINSolicitacao_tela.cpp collection/telas/FINSolicitacao.h
  collection/telas/FINBaixa.cpp collection/telas/FINBaixa_tela.cpp collection/telas/FINBaixa.h)
list(APPEND NUCLEO_FONTES
  collection/pix_brcode.cpp collection/pix_brcode.h
  collection/pix_boleto.cpp collection/pix_boleto.h
  collection/remessa_cnab400.cpp collection/remessa_cnab400.h
  collection/remessa.cpp collection/remessa.h
  collection/remessa_linha.cpp collection/remessa_linha.h
  collection/boleto_email.cpp collection/boleto_email.h)
list(APPEND TELAS_FONTES
  collection/telas/pix_desenho.cpp collection/telas/pix_desenho.h
  collection/telas/FINRemessa.cpp collection/telas/FINRemessa_tela.cpp collection/telas/FINRemessa.h)
list(APPEND NUCLEO_FONTES
  collection/titulo_cobranca.cpp collection/titulo_cobranca.h
  collection/conta_cobranca.h
  collection/cnab240.cpp collection/cnab240.h)
