#!/usr/bin/env bash
# Refaz docs/tela-menu.png: o teste de captura entra como supervisor numa base de teste
# (sem monitor) e grava a foto da janela principal; aqui ela é copiada para docs/.
# Reproduzível: base de teste recriada a cada vez, datas e dados fixos, plataforma offscreen, fonte
# DejaVu (pacote fonts-dejavu-core); a mesma versão do Qt dá os mesmos pixels. O teste de captura
# fica desligado no make test (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_access
QT_QPA_PLATFORM=offscreen "$build/tests/testes_access" --gtest_also_run_disabled_tests --gtest_filter='*TelaMenu.DISABLED_CapturaDaTelaPrincipal/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-menu.png" "$raiz/docs/tela-menu.png"
echo "docs/tela-menu.png atualizada"
