#!/usr/bin/env bash
# Prepara a pasta do programa usada por "make run": configuração e base inicial.
set -euo pipefail
pasta="$1"; programa="$2"
raiz="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$pasta"
[ -f "$pasta/quantara.conf" ] || cp "$raiz/config/quantara.conf" "$pasta/quantara.conf"
chmod 600 "$pasta/quantara.conf"
if [ ! -f "$pasta/quantra.mdb" ]; then
  echo "Criando a base de dados em $pasta/quantra.mdb"
  QUANTARA_PASTA="$pasta" "$programa" --criar-base "$pasta/quantra.mdb"
fi
# Páginas de ajuda na pasta help do programa (a pasta do manual de uma instalação nova).
mkdir -p "$pasta/help"
cp -ru "$raiz/ajuda/." "$pasta/help/"
