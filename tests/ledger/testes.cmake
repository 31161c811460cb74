quantara_teste(testes_ledger
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_contas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_vencimento.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_feriados_nacionais.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_feriado_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_empresa_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_grupo_conta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_comissao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_geracao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_conta_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_lancamento_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_gerar_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_geracao_processos.cpp)
# Os testes de processos rodam o programa (geração pela linha de comando).
add_dependencies(testes_ledger quantara)
target_compile_definitions(testes_ledger PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")

# Conciliação bancária: extratos, propostas, baixa, tela e --extrato.
quantara_teste(testes_conciliacao
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_contas.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_conciliacao.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_conciliacao_tela.cpp)
add_dependencies(testes_conciliacao quantara)
