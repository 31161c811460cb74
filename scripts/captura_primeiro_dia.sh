#!/usr/bin/env bash
# Refaz as fotos do primeiro dia (docs/primeiro-dia/, usadas pelo README, e
# ajuda/telas/primeiro-dia/, usadas pela primeira página do manual): o teste de captura
# começa uma empresa numa base nova, passo a passo, sem monitor, e grava a foto de cada tela.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_tools
rm -rf "$build/tests/primeiro-dia"
QT_QPA_PLATFORM=offscreen "$build/tests/testes_tools" --gtest_filter='*PrimeiroDia.FotosDosPassos/access'
mkdir -p "$raiz/docs/primeiro-dia" "$raiz/ajuda/telas/primeiro-dia"
cp "$build"/tests/primeiro-dia/*.png "$raiz/docs/primeiro-dia/"
cp "$build"/tests/primeiro-dia/*.png "$raiz/ajuda/telas/primeiro-dia/"
echo "docs/primeiro-dia e ajuda/telas/primeiro-dia atualizadas"
