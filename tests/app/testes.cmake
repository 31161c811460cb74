quantara_teste(testes_app
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_inicio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_linha_comando.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_telas_cabem.cpp)
