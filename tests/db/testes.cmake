quantara_teste(testes_db
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_rotinas_texto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_validacao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_executa_sql.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_arquivos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_arquivo_saida.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_parametros.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/db/teste_largura_texto.cpp)
