quantara_teste(testes_tools
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_consulta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_configuracoes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/sorvedouro_smtp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_email.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_email_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_torvik.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_manual.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_copia_seguranca.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/teste_primeiro_dia.cpp)
target_compile_definitions(testes_tools PRIVATE
  QUANTARA_AJUDA="${CMAKE_SOURCE_DIR}/ajuda"
  QUANTARA_FONTES="${CMAKE_SOURCE_DIR}/src")
