#!/usr/bin/env bash
# Refaz docs/tela-nota-servico.png e docs/tela-nota-fiscal.png: o teste de captura preenche as duas
# notas numa base de teste (sem monitor) e grava as fotos; aqui elas são copiadas para docs/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_invoices
QT_QPA_PLATFORM=offscreen "$build/tests/testes_invoices" --gtest_filter='*CapturaNotas.FotosDasImagensDasNotas/access'
mkdir -p "$raiz/docs"
cp "$build/tests/tela-nota-servico.png" "$build/tests/tela-nota-fiscal.png" "$raiz/docs/"
echo "docs/tela-nota-servico.png e docs/tela-nota-fiscal.png atualizadas"
