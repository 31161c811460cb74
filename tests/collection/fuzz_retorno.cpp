// Alvo do libFuzzer para o leitor do retorno, CNAB 400 ou 240 pela primeira linha
// (scripts/fuzz_retorno.sh): qualquer conteúdo é lido sem cair e sem ler fora da linha; um erro
// sempre aponta uma linha.
#include "collection/retorno_cnab400.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const RetornoCnab400 r = le_retorno_cnab400(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<int>(tamanho)));
    if (!r.valido() && r.linha_erro < 1 && !r.erro.isEmpty()) std::abort();
    for (const DetalheRetorno& d : r.detalhes)
        if (d.valor_titulo < 0 || d.valor_pago < 0 || !d.data_ocorrencia.isValid() ||
            (d.leiaute == 240 && d.nosso_numero_arquivo.isEmpty()))
            std::abort();
    return 0;
}
