list(APPEND NUCLEO_FONTES
  collection/retorno_cnab400.cpp collection/retorno_cnab400.h
  collection/baixa.cpp collection/baixa.h
  collection/baixa_linha.cpp collection/baixa_linha.h)
list(APPEND TELAS_FONTES
  collection/FINBaixa.cpp collection/FINBaixa.h)
