quantara_teste(testes_reports
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/linhas_teste.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_pagina_texto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_motor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_printclip.cpp)
quantara_teste(testes_relatorio_conta
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/base_relatorio_conta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_relatorio_conta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_tela_relatorio.cpp)
quantara_teste(testes_relatorio_linha
  ${CMAKE_CURRENT_SOURCE_DIR}/ledger/base_ledger.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/base_relatorio_conta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_relatorio_linha.cpp)
# Os testes rodam o programa (relatórios pela linha de comando).
add_dependencies(testes_relatorio_linha quantara)
target_compile_definitions(testes_relatorio_linha PRIVATE QUANTARA_EXECUTAVEL="$<TARGET_FILE:quantara>")
