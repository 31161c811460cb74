quantara_teste(testes_tools
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_consulta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_configuracoes.cpp)
