quantara_teste(testes_invoices
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/base_notas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/invoices/teste_arquivo_notas.cpp)
# Os testes de processos rodam o programa (arquivo de notas pela linha de comando).
add_dependencies(testes_invoices quantara)
target_compile_definitions(testes_invoices PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")
