#!/usr/bin/env bash
# Refaz docs/boleto-pix.png: o teste do PIX desenha um boleto com o QR numa base de teste
# (sem monitor) e grava a imagem; aqui ela é copiada para docs/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_boleto
QT_QPA_PLATFORM=offscreen "$build/tests/testes_boleto" --gtest_filter='*PixBoleto.QrDoBoletoLidoPeloZbar/access'
mkdir -p "$raiz/docs"
cp "$build/tests/boleto-pix.png" "$raiz/docs/boleto-pix.png"
echo "docs/boleto-pix.png atualizada"
