quantara_teste(testes_invoices
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/base_notas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_arquivo_notas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_nota_servico.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_telas_notas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_nota_fiscal.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_tela_nota_fiscal.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_nfse_dps.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_danfse.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_aliquotas_tela.cpp)
# Emissões em processos separados (numeração das notas entre programas).
add_executable(emite_notas_auxiliar ${CMAKE_CURRENT_SOURCE_DIR}/invoices/emite_notas_auxiliar.cpp)
target_link_libraries(emite_notas_auxiliar PRIVATE quantara_core)
# Montagens de DPS em outro processo (numeração da série entre programas).
add_executable(monta_dps_auxiliar ${CMAKE_CURRENT_SOURCE_DIR}/invoices/monta_dps_auxiliar.cpp)
target_link_libraries(monta_dps_auxiliar PRIVATE quantara_core)
# Os testes de processos rodam o programa (arquivo de notas pela linha de comando) e o auxiliar.
add_dependencies(testes_invoices quantara emite_notas_auxiliar monta_dps_auxiliar)
target_compile_definitions(testes_invoices PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>"
                                                   EMITE_NOTAS_AUXILIAR="$<TARGET_FILE:emite_notas_auxiliar>"
                                                   MONTA_DPS_AUXILIAR="$<TARGET_FILE:monta_dps_auxiliar>"
                                                   NFSE_XSD_DIR="${CMAKE_SOURCE_DIR}/src/invoices/xsd")
# NFS-e: assinatura e envio ao servidor HTTPS de teste (python3, openssl, xmlsec1, xmllint).
quantara_teste(testes_nfse
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/base_notas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_nfse_envio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/sorvedouro_smtp.cpp)
add_dependencies(testes_nfse quantara)
