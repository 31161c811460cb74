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
  ledger/geracao_linha.cpp ledger/geracao_linha.h)
list(APPEND TELAS_FONTES
  ledger/QXFFeriado.cpp ledger/QXFFeriado_tela.cpp ledger/QXFFeriado.h
  ledger/FINContaCadEmpresa.cpp ledger/FINContaCadEmpresa_tela.cpp ledger/FINContaCadEmpresa.h
  ledger/QXFEmpresaDefine.cpp ledger/QXFEmpresaDefine.h
  ledger/FINGrupoConta.cpp ledger/FINGrupoConta_tela.cpp ledger/FINGrupoConta.h
  ledger/FINContaCorrente.cpp ledger/FINContaCorrente_tela.cpp ledger/FINContaCorrente.h
  ledger/EditorParcelas.cpp ledger/EditorParcelas_tela.cpp ledger/EditorParcelas.h
  ledger/FINContaLancamento.cpp ledger/FINContaLancamento_tela.cpp ledger/FINContaLancamento.h
  ledger/FINContaGerar.cpp ledger/FINContaGerar_tela.cpp ledger/FINContaGerar.h)
