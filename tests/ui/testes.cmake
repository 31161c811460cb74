quantara_teste(testes_ui
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/teste_combo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/teste_tabulex.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/teste_kit_teste.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/teste_atalhos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/teste_tela_base.cpp)
