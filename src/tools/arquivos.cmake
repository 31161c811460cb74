list(APPEND NUCLEO_FONTES
  tools/consulta_dados.cpp tools/consulta_dados.h
  tools/configuracoes_dados.cpp tools/configuracoes_dados.h
  tools/email_mime.cpp tools/email_mime.h
  tools/email_smtp.cpp tools/email_smtp.h
  tools/email_dados.cpp tools/email_dados.h
  tools/email_envio.cpp tools/email_envio.h
  tools/torvik.cpp tools/torvik.h
  tools/manual.cpp tools/manual.h
  tools/copia_seguranca.cpp tools/copia_seguranca.h
  tools/copia_seguranca_linha.cpp tools/copia_seguranca_linha.h)
list(APPEND TELAS_FONTES
  tools/QXFConsulta.cpp tools/QXFConsulta_tela.cpp tools/QXFConsulta.h
  tools/QXFConfiguracoes.cpp tools/QXFConfiguracoes_tela.cpp tools/QXFConfiguracoes.h
  tools/QXFEmail.cpp tools/QXFEmail_tela.cpp tools/QXFEmail.h
  tools/FINClienteZiv.cpp tools/FINClienteZiv_tela.cpp tools/FINClienteZiv.h
  tools/QXFSuporte1.cpp tools/QXFSuporte1_tela.cpp tools/QXFSuporte1.h
  tools/QXFCopiaSeguranca.cpp tools/QXFCopiaSeguranca_tela.cpp tools/QXFCopiaSeguranca.h)
