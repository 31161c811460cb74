quantara_teste(testes_boleto
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/base_boleto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_codigo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_dados.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_desenho.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_telas_boleto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_processos.cpp)
# Os testes de processos rodam o programa (boletos pela linha de comando).
add_dependencies(testes_boleto quantara)
target_compile_definitions(testes_boleto PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")
