quantara_teste(testes_access
  ${CMAKE_CURRENT_SOURCE_DIR}/access/teste_tabelas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/access/base_acesso.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/access/base_acesso.h
  ${CMAKE_CURRENT_SOURCE_DIR}/access/teste_menu_modelo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/access/teste_menu_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/access/teste_usuarios.cpp)
