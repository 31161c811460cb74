#!/usr/bin/env bash
# Roda todos os testes: sobe o PostgreSQL de teste, roda o CTest e derruba o servidor.
set -euo pipefail
build="$1"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
# Primeira porta livre a partir de 55432 (várias execuções podem rodar juntas).
porta="${QUANTARA_PG_PORTA:-55432}"
while (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; do porta=$((porta + 1)); done
pasta_pg="$(mktemp -d /tmp/quantara-pg.XXXXXX)"
trap 'bash "$raiz/scripts/pg_teste.sh" para "$pasta_pg"' EXIT
bash "$raiz/scripts/pg_teste.sh" inicia "$pasta_pg" "$porta"
export QUANTARA_TESTE_PG="host=127.0.0.1;port=$porta;dbname=quantara_teste;user=quantara"
cd "$build"
ctest --output-on-failure -j 2
