#!/usr/bin/env bash
# Roda todos os testes: sobe o PostgreSQL de teste, roda o CTest e derruba o servidor.
set -euo pipefail
build="$1"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
porta="${QUANTARA_PG_PORTA:-55432}"
pasta_pg="$(mktemp -d /tmp/quantara-pg.XXXXXX)"
trap 'bash "$raiz/scripts/pg_teste.sh" para "$pasta_pg"' EXIT
bash "$raiz/scripts/pg_teste.sh" inicia "$pasta_pg" "$porta"
export QUANTARA_TESTE_PG="host=127.0.0.1;port=$porta;dbname=quantara_teste;user=quantara"
cd "$build"
ctest --output-on-failure -j 2
