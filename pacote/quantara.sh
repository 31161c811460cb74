#!/bin/sh
# Início do QUANTARA instalado pelo pacote: a pasta do programa de cada usuário fica em
# ~/.local/share/quantara (ou em QUANTARA_PASTA); na primeira vez recebe o modelo de
# configuração e uma base nova.
set -e
PASTA="${QUANTARA_PASTA:-${XDG_DATA_HOME:-$HOME/.local/share}/quantara}"
mkdir -p "$PASTA"
[ -f "$PASTA/quantara.conf" ] || (umask 077 && cp /usr/share/quantara/quantara.conf "$PASTA/quantara.conf")
if [ -d /usr/share/quantara/ajuda ] && [ ! -e "$PASTA/ajuda" ]; then
  ln -s /usr/share/quantara/ajuda "$PASTA/ajuda"
fi
export QUANTARA_PASTA="$PASTA"
if [ ! -f "$PASTA/quantra.ini" ] && [ ! -f "$PASTA/quantra.mdb" ]; then
  /usr/lib/quantara/quantara --criar-base "$PASTA/quantra.mdb" >/dev/null
fi
exec /usr/lib/quantara/quantara "$@"
