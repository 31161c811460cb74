#!/usr/bin/env bash
# Refaz docs/boleto-exemplo.png: o teste de captura imprime um boleto numa base de teste
# (sem monitor) e grava a imagem; aqui ela é copiada para docs/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_boleto
QT_QPA_PLATFORM=offscreen "$build/tests/testes_boleto" --gtest_filter='*TelasBoleto.CapturaDoBoleto/access'
mkdir -p "$raiz/docs"
cp "$build/tests/boleto-exemplo.png" "$raiz/docs/boleto-exemplo.png"
echo "docs/boleto-exemplo.png atualizada"
