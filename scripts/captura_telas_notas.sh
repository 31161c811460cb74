#!/usr/bin/env bash
# Refaz docs/tela-nota-servico.png e docs/tela-nota-fiscal.png: o teste de captura preenche as duas
# notas numa base de teste (sem monitor) e grava as fotos; aqui elas são copiadas para docs/.
# Reproduzível: base de teste recriada a cada vez, datas e dados fixos, plataforma offscreen, fonte
# DejaVu (pacote fonts-dejavu-core); a mesma versão do Qt dá os mesmos pixels. O teste de captura
# fica desligado no make test (DISABLED_) e só este script o roda.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_invoices
QT_QPA_PLATFORM=offscreen "$build/tests/testes_invoices" --gtest_also_run_disabled_tests --gtest_filter='*CapturaNotas.DISABLED_FotosDasImagensDasNotas/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-nota-servico.png" "$build/tests/tela-nota-fiscal.png" "$raiz/docs/"
echo "docs/tela-nota-servico.png e docs/tela-nota-fiscal.png atualizadas"
