#!/bin/bash
# Busca de falhas no leitor do retorno (CNAB 400 e CNAB 240) com libFuzzer, AddressSanitizer e
# UndefinedBehaviorSanitizer. Uso: scripts/fuzz_retorno.sh [segundos] (padrão 60).
# Só o leitor entra no binário: as seções sem uso (a remessa do cnab240.cpp) saem na ligação.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-60}"
saida="$(mktemp -d)"
trap 'rm -rf "$saida"' EXIT
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -ffunction-sections -fdata-sections -Wl,--gc-sections,-z,start-stop-gc \
  $(pkg-config --cflags Qt6Core) -I"$raiz/src" \
  "$raiz/src/collection/retorno_cnab400.cpp" "$raiz/src/collection/cnab240.cpp" \
  "$raiz/tests/collection/fuzz_retorno.cpp" \
  $(pkg-config --libs Qt6Core) -o "$saida/fuzz_retorno"
mkdir -p "$saida/corpus"
cp "$raiz"/tests/fixtures/cnab400/*.ret "$raiz"/tests/fixtures/cnab240/*.ret "$saida/corpus/"
"$saida/fuzz_retorno" -max_total_time="$segundos" -max_len=30000 -print_final_stats=1 "$saida/corpus"
