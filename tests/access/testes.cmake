quantara_teste(testes_access
  ${CMAKE_CURRENT_SOURCE_DIR}/access/teste_tabelas.cpp)
