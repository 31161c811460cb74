list(APPEND TELAS_FONTES
  access/telas/QXMDI1.cpp access/telas/QXMDI1.h
  access/telas/QXFrmMenu.cpp access/telas/QXFrmMenu_tela.cpp access/telas/QXFrmMenu.h access/telas/QXFrmMenu_medidas.h
  access/telas/QuadroAcesso.cpp access/telas/QuadroAcesso.h
  access/telas/JanelaAcesso.cpp access/telas/JanelaAcesso.h
  access/telas/barra_menu.cpp access/telas/barra_menu.h
  access/telas/figuras_menu.cpp access/telas/figuras_menu.h
  access/telas/calendario_tela.cpp access/telas/calendario_tela.h
  access/telas/QXFUsuario.cpp access/telas/QXFUsuario.h
  access/telas/QXFUsuarioMenu.cpp access/telas/QXFUsuarioMenu_tela.cpp access/telas/QXFUsuarioMenu.h
  access/telas/QXFUsuarioCentroCusto.cpp access/telas/QXFUsuarioCentroCusto_tela.cpp access/telas/QXFUsuarioCentroCusto.h
  access/telas/QXFTabelas.cpp access/telas/QXFTabelas_tela.cpp access/telas/QXFTabelas.h)
list(APPEND NUCLEO_FONTES
  access/menu_modelo.cpp access/menu_modelo.h
  access/login_dados.cpp access/login_dados.h
  access/pendencias.cpp access/pendencias.h
  access/calendario_menu.cpp access/calendario_menu.h
  access/usuario_dados.cpp access/usuario_dados.h
  access/tabelas_lista.cpp access/tabelas_lista.h)
