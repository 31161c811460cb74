list(APPEND NUCLEO_FONTES
  tools/consulta_dados.cpp tools/consulta_dados.h
  tools/configuracoes_dados.cpp tools/configuracoes_dados.h
  tools/email_mime.cpp tools/email_mime.h
  tools/email_smtp.cpp tools/email_smtp.h
  tools/libcurl_tardia.cpp tools/libcurl_tardia.h
  tools/email_dados.cpp tools/email_dados.h
  tools/email_envio.cpp tools/email_envio.h
  tools/torvik.cpp tools/torvik.h
  tools/manual.cpp tools/manual.h
  tools/copia_seguranca.cpp tools/copia_seguranca.h
  tools/copia_seguranca_linha.cpp tools/copia_seguranca_linha.h)
list(APPEND TELAS_FONTES
  tools/telas/QXFConsulta.cpp tools/telas/QXFConsulta_tela.cpp tools/telas/QXFConsulta.h
  tools/telas/QXFConfiguracoes.cpp tools/telas/QXFConfiguracoes_tela.cpp tools/telas/QXFConfiguracoes.h
  tools/telas/QXFConfiguracoes_contas.cpp
  tools/telas/QXFEmail.cpp tools/telas/QXFEmail_tela.cpp tools/telas/QXFEmail.h
  tools/telas/FINClienteZiv.cpp tools/telas/FINClienteZiv_tela.cpp tools/telas/FINClienteZiv.h
  tools/telas/QXFSuporte1.cpp tools/telas/QXFSuporte1_tela.cpp tools/telas/QXFSuporte1.h
  tools/telas/QXFCopiaSeguranca.cpp tools/telas/QXFCopiaSeguranca_tela.cpp tools/telas/QXFCopiaSeguranca.h)
