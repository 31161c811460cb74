#!/usr/bin/env bash
# Refaz docs/tela-menu.png: o teste de captura entra como supervisor numa base de teste
# (sem monitor) e grava a foto da janela principal; aqui ela é copiada para docs/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_access
QT_QPA_PLATFORM=offscreen "$build/tests/testes_access" --gtest_filter='*TelaMenu.CapturaDaTelaPrincipal/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-menu.png" "$raiz/docs/tela-menu.png"
echo "docs/tela-menu.png atualizada"
