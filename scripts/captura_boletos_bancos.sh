#!/usr/bin/env bash
# Refaz as figuras docs/boleto-<banco>.png: um boleto de cada banco da tabela de bancos, desenhado
# pelo teste dos bancos (o mesmo que o zbarimg lê de volta).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_boleto
pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
QUANTARA_CAPTURA_BANCOS="$pasta" QT_QPA_PLATFORM=offscreen "$build/tests/testes_boleto" \
    --gtest_filter='Bancos.BoletoDeCadaBancoLidoPeloZbarEPeloPdftotext'
mkdir -p "$raiz/docs"
for banco in 001-17 033 104-16 748 756; do
    cp "$pasta/boleto-$banco.png" "$raiz/docs/boleto-banco-${banco%%-*}.png"
done
echo "docs/boleto-banco-*.png atualizadas"
