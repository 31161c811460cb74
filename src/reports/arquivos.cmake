list(APPEND NUCLEO_FONTES
  reports/pagina_texto.cpp reports/pagina_texto.h
  reports/motor_relatorio.cpp reports/motor_relatorio.h
  reports/relatorio_html.cpp reports/relatorio_html.h
  reports/layout_relatorio.cpp reports/layout_relatorio.h
  reports/relatorio_conta_dados.cpp reports/relatorio_conta_dados.h)
list(APPEND TELAS_FONTES
  reports/telas/desenho_pagina.cpp reports/telas/desenho_pagina.h
  reports/telas/QXRPrintClip.cpp reports/telas/QXRPrintClip_tela.cpp reports/telas/QXRPrintClip.h reports/telas/folha_pagina.h
  reports/telas/saida_relatorio.cpp reports/telas/saida_relatorio.h
  reports/telas/relatorio_linha.cpp reports/telas/relatorio_linha.h
  reports/telas/FINContaRel.cpp reports/telas/FINContaRel_tela.cpp reports/telas/FINContaRel.h)
