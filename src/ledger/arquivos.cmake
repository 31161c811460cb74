list(APPEND NUCLEO_FONTES
  ledger/vencimento.cpp ledger/vencimento.h
  ledger/feriados_nacionais.cpp ledger/feriados_nacionais.h
  ledger/feriado_dados.cpp ledger/feriado_dados.h
  ledger/empresa_dados.cpp ledger/empresa_dados.h
  ledger/grupo_conta_dados.cpp ledger/grupo_conta_dados.h
  ledger/comissao.cpp ledger/comissao.h
  ledger/geracao.cpp ledger/geracao.h
  ledger/conta_dados.cpp ledger/conta_dados.h
  ledger/lancamento_dados.cpp ledger/lancamento_dados.h
  ledger/geracao_linha.cpp ledger/geracao_linha.h
  ledger/extrato_arquivo.cpp ledger/extrato_arquivo.h
  ledger/conciliacao.cpp ledger/conciliacao.h
  ledger/conciliacao_dados.cpp ledger/conciliacao_dados.h
  ledger/extrato_linha.cpp ledger/extrato_linha.h
  ledger/relatorio_conciliacao.cpp ledger/relatorio_conciliacao.h)
list(APPEND TELAS_FONTES
  ledger/telas/QXFFeriado.cpp ledger/telas/QXFFeriado_tela.cpp ledger/telas/QXFFeriado.h
  ledger/telas/FINContaCadEmpresa.cpp ledger/telas/FINContaCadEmpresa_tela.cpp ledger/telas/FINContaCadEmpresa.h
  ledger/telas/QXFEmpresaDefine.cpp ledger/telas/QXFEmpresaDefine.h
  ledger/telas/FINGrupoConta.cpp ledger/telas/FINGrupoConta_tela.cpp ledger/telas/FINGrupoConta.h
  ledger/telas/FINContaCorrente.cpp ledger/telas/FINContaCorrente_tela.cpp ledger/telas/FINContaCorrente.h
  ledger/telas/EditorParcelas.cpp ledger/telas/EditorParcelas_tela.cpp ledger/telas/EditorParcelas.h
  ledger/telas/FINContaLancamento.cpp ledger/telas/FINContaLancamento_tela.cpp ledger/telas/FINContaLancamento.h
  ledger/telas/FINContaGerar.cpp ledger/telas/FINContaGerar_tela.cpp ledger/telas/FINContaGerar.h
  ledger/telas/FINConciliacao.cpp ledger/telas/FINConciliacao_tela.cpp ledger/telas/FINConciliacao.h)
