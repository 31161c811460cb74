#!/usr/bin/env bash
# Refaz docs/tela-visualizacao.png e docs/tela-configuracoes.png: os testes de captura montam
# um extrato e a tela de configurações numa base de teste (sem monitor) e gravam as fotos.
# Reproduzível: base de teste recriada a cada vez, datas e dados fixos, plataforma offscreen, fonte
# DejaVu (pacote fonts-dejavu-core); a mesma versão do Qt dá os mesmos pixels. O teste de captura
# fica desligado no make test (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_reports testes_tools
QT_QPA_PLATFORM=offscreen "$build/tests/testes_reports" --gtest_also_run_disabled_tests --gtest_filter='*PrintClip.DISABLED_CapturaDaVisualizacao/access'
QT_QPA_PLATFORM=offscreen "$build/tests/testes_tools" --gtest_also_run_disabled_tests --gtest_filter='*Configuracoes.DISABLED_CapturaDaTelaConfiguracoes/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-visualizacao.png" "$raiz/docs/tela-visualizacao.png"
cp "$build/tests/tela-configuracoes.png" "$raiz/docs/tela-configuracoes.png"
echo "docs/tela-visualizacao.png e docs/tela-configuracoes.png atualizadas"
