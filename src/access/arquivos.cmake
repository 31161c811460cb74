list(APPEND TELAS_FONTES
  access/QXMDI1.cpp access/QXMDI1.h
  access/QXFrmMenu.cpp access/QXFrmMenu_tela.cpp access/QXFrmMenu.h access/QXFrmMenu_medidas.h
  access/QuadroAcesso.cpp access/QuadroAcesso.h
  access/barra_menu.cpp access/barra_menu.h
  access/figuras_menu.cpp access/figuras_menu.h
  access/calendario_tela.cpp access/calendario_tela.h
  access/QXFUsuario.cpp access/QXFUsuario.h
  access/QXFUsuarioMenu.cpp access/QXFUsuarioMenu_tela.cpp access/QXFUsuarioMenu.h
  access/QXFUsuarioCentroCusto.cpp access/QXFUsuarioCentroCusto_tela.cpp access/QXFUsuarioCentroCusto.h
  access/QXFTabelas.cpp access/QXFTabelas_tela.cpp access/QXFTabelas.h)
list(APPEND NUCLEO_FONTES
  access/menu_modelo.cpp access/menu_modelo.h
  access/login_dados.cpp access/login_dados.h
  access/pendencias.cpp access/pendencias.h
  access/calendario_menu.cpp access/calendario_menu.h
  access/usuario_dados.cpp access/usuario_dados.h
  access/tabelas_lista.cpp access/tabelas_lista.h)
