quantara_teste(testes_ledger
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_vencimento.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_feriados_nacionais.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_feriado_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_empresa_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/teste_grupo_conta.cpp)
