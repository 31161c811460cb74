#!/usr/bin/env bash
# Refaz docs/tela-conciliacao.png: o teste de captura carrega o extrato OFX do Itaú de
# tests/fixtures/extrato na tela de conciliação numa base de teste (sem monitor), marca as "certo" e
# grava a foto; aqui ela é copiada para docs/. O teste de captura fica desligado no make test
# (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_conciliacao
QT_QPA_PLATFORM=offscreen "$build/tests/testes_conciliacao" --gtest_also_run_disabled_tests \
    --gtest_filter='*TelaConciliacao.DISABLED_CapturaDaTela/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-conciliacao.png" "$raiz/docs/tela-conciliacao.png"
echo "docs/tela-conciliacao.png atualizada"
