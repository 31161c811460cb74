quantara_teste(testes_schema
  ${CMAKE_CURRENT_SOURCE_DIR}/schema/teste_criacao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/schema/teste_atualizacao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/schema/teste_manutencao.cpp)
