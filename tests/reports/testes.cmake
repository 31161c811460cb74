quantara_teste(testes_reports
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/linhas_teste.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_pagina_texto.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_motor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/reports/teste_printclip.cpp)
