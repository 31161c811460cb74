quantara_teste(testes_boleto
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/base_boleto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_codigo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_bancos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_conta_cobranca.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_dados.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_desenho.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_telas_boleto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_processos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_arquivos_gerados.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_pix_boleto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_email.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_boleto_face.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_titulo_cobranca.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/sorvedouro_smtp.cpp)
# Os testes de processos rodam o programa (boletos pela linha de comando).
add_dependencies(testes_boleto quantara)
target_compile_definitions(testes_boleto PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")
quantara_teste(testes_collection
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_contas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_retorno_cnab400.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_cnab240.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_pix.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_remessa_cnab400.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_remessa.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_baixa.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_baixa_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/collection/teste_baixa_processos.cpp)
# Os testes de processos rodam o programa (baixa pela linha de comando).
add_dependencies(testes_collection quantara)
target_compile_definitions(testes_collection PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")
