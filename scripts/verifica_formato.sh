#!/usr/bin/env bash
# Confere o formato (clang-format, .clang-format da raiz) dos fontes C++ do repositório sem mudar
# nada; falha mostrando os arquivos fora do formato. Para corrigir: clang-format -i <arquivos>.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t fontes < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
fora=()
for f in "${fontes[@]}"; do
    [ -f "$f" ] || continue
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || fora+=("$f")
done
if [ "${#fora[@]}" -gt 0 ]; then
    printf 'fora do formato: %s\n' "${fora[@]}" >&2
    exit 1
fi
echo "formato em ordem (${#fontes[@]} arquivos)"
