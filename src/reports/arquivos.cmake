list(APPEND NUCLEO_FONTES
  reports/pagina_texto.cpp reports/pagina_texto.h
  reports/motor_relatorio.cpp reports/motor_relatorio.h
  reports/relatorio_html.cpp reports/relatorio_html.h
  reports/layout_relatorio.cpp reports/layout_relatorio.h
  reports/relatorio_conta_dados.cpp reports/relatorio_conta_dados.h)
list(APPEND TELAS_FONTES
  reports/desenho_pagina.cpp reports/desenho_pagina.h
  reports/QXRPrintClip.cpp reports/QXRPrintClip_tela.cpp reports/QXRPrintClip.h reports/folha_pagina.h
  reports/saida_relatorio.cpp reports/saida_relatorio.h
  reports/relatorio_linha.cpp reports/relatorio_linha.h
  reports/FINContaRel.cpp reports/FINContaRel_tela.cpp reports/FINContaRel.h)
