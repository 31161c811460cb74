#!/usr/bin/env bash
# Refaz as fotos do primeiro dia (docs/primeiro-dia/, usadas pelo README, e
# ajuda/telas/primeiro-dia/, usadas pela primeira página do manual): o teste do primeiro dia
# começa uma empresa numa base nova, sem impressora, digitando nas telas da janela principal de
# 1366x768, e grava a foto de cada passo. Com o Xvfb instalado a janela roda num monitor virtual
# de 1366x768 (com as fontes e o estilo de uma sessão X); sem ele, sem monitor (offscreen).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
cmake --build "$build" --target testes_tools
rm -rf "$build/tests/primeiro-dia"
teste=("$build/tests/testes_tools" --gtest_filter='*PrimeiroDia.DaEmpresaAoRetornoPelasTelas/access')
if command -v xvfb-run >/dev/null 2>&1; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" "${teste[@]}"
else
    QT_QPA_PLATFORM=offscreen "${teste[@]}"
fi
for pasta in "$raiz/docs/primeiro-dia" "$raiz/ajuda/telas/primeiro-dia"; do
    mkdir -p "$pasta"
    rm -f "$pasta"/*.png
    cp "$build"/tests/primeiro-dia/*.png "$pasta/"
done
echo "docs/primeiro-dia e ajuda/telas/primeiro-dia atualizadas"
