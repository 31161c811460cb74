#!/usr/bin/env bash
# Refaz as fotos das telas usadas pelas páginas de ajuda (ajuda/telas/): o teste de captura
# abre cada tela numa base de teste, sem monitor, e grava a foto; aqui elas vão para ajuda/.
# A foto da tela principal é a do README (scripts/captura_tela_menu.sh).
# Reproduzível: base de teste recriada a cada vez, datas e dados fixos, plataforma offscreen, fonte
# DejaVu (pacote fonts-dejavu-core); a mesma versão do Qt dá os mesmos pixels. O teste de captura
# fica desligado no make test (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_tools
QT_QPA_PLATFORM=offscreen "$build/tests/testes_tools" --gtest_also_run_disabled_tests --gtest_filter='*CapturaTelas.DISABLED_FotosDasTelasDoManual/access'
mkdir -p "$raiz/ajuda/telas"
cp "$build"/tests/telas/*.png "$raiz/ajuda/telas/"
[ -f "$raiz/docs/tela-menu.png" ] && cp "$raiz/docs/tela-menu.png" "$raiz/ajuda/telas/QXFrmMenu.png"
cp "$raiz/ajuda/telas/QXFEmail.png" "$raiz/docs/tela-email.png"
echo "ajuda/telas e docs/tela-email.png atualizadas"
