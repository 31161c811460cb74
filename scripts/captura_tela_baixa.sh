#!/usr/bin/env bash
# Refaz docs/tela-baixa.png: o teste de captura carrega um retorno do Itaú na tela de baixa numa base
# de teste (sem monitor) e grava a foto; aqui ela é copiada para docs/.
# Reproduzível: base de teste recriada a cada vez, datas e dados fixos, plataforma offscreen, fonte
# DejaVu (pacote fonts-dejavu-core); a mesma versão do Qt dá os mesmos pixels. O teste de captura
# fica desligado no make test (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_collection
QT_QPA_PLATFORM=offscreen "$build/tests/testes_collection" --gtest_also_run_disabled_tests \
    --gtest_filter='*TelaBaixa.DISABLED_CapturaDaTela/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-baixa.png" "$raiz/docs/tela-baixa.png"
echo "docs/tela-baixa.png atualizada"
