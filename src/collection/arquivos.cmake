list(APPEND NUCLEO_FONTES collection / boleto_codigo.cpp collection / boleto_codigo.h collection /
     boleto_mensagem.cpp collection / boleto_mensagem.h collection / boleto_dados.cpp collection /
     boleto_dados.h collection / solicitacao_dados.cpp collection / solicitacao_dados.h)
    list(APPEND TELAS_FONTES collection / boleto_desenho.cpp collection / boleto_desenho.h collection /
         boleto_linha.cpp collection / boleto_linha.h collection / QXFEtiqueta.cpp collection /
         QXFEtiqueta.h collection / FINSolicitacao.cpp collection / FINSolicitacao.h)
