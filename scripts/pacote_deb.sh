#!/usr/bin/env bash
# Gera o pacote Debian a partir de uma pasta de build já compilada e confere o conteúdo
# (dpkg-deb -c) e o controle (dpkg-deb -I). Uso: scripts/pacote_deb.sh PASTA_BUILD [DESTINO]
set -euo pipefail
build="$(cd "$1" && pwd)"
destino="${2:-$build/pacote}"
mkdir -p "$destino"
versao="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
[ -n "$versao" ] || { echo "versão não encontrada em $build/CPackConfig.cmake" >&2; exit 1; }
arquivo="$destino/quantara_${versao}_amd64.deb"
rm -f "$arquivo"
(cd "$build" && cpack -G DEB -B "$destino" >/dev/null)
rm -rf "$destino/_CPack_Packages"
[ -f "$arquivo" ] || { echo "pacote não gerado: $arquivo" >&2; ls "$destino" >&2; exit 1; }

falhas=0
confere() { # confere TEXTO PADRÃO DESCRIÇÃO
  if ! grep -Eq "$2" <<<"$1"; then echo "FALTA: $3" >&2; falhas=$((falhas + 1)); fi
}
conteudo="$(dpkg-deb -c "$arquivo")"
for f in ./usr/bin/quantara ./usr/lib/quantara/quantara ./usr/share/applications/quantara.desktop \
         ./usr/share/icons/hicolor/scalable/apps/quantara.svg ./usr/share/quantara/quantara.conf; do
  confere "$conteudo" " ${f//./\\.}\$" "arquivo $f"
done
confere "$conteudo" "^-rwxr-xr-x .* \./usr/bin/quantara$" "/usr/bin/quantara executável"
if [ -d "$(dirname "$0")/../ajuda" ]; then confere "$conteudo" "\./usr/share/quantara/ajuda/" "páginas de ajuda"; fi

controle="$(dpkg-deb -I "$arquivo")"
confere "$controle" "^ Package: quantara$" "Package"
confere "$controle" "^ Version: ${versao//./\\.}$" "Version"
confere "$controle" "^ Architecture: amd64$" "Architecture"
depende="$(sed -n 's/^ Depends: //p' <<<"$controle")"
# As bibliotecas ligadas (dpkg-shlibdeps) e os módulos do Qt carregados em tempo de execução.
for d in libqt6core6 libqt6widgets6 libqt6sql6 libsodium23 libpq5 libsqlite3-0 qt6-qpa-plugins libqt6sql6-sqlite \
         libqt6sql6-psql; do
  confere "$depende" "(^|, )$d( |,|$)" "dependência $d"
done
# A entrada de menu aponta para o programa e para o ícone instalados.
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$arquivo" "$tmp"
confere "$(cat "$tmp/usr/share/applications/quantara.desktop")" "^Exec=quantara$" "Exec da entrada de menu"
confere "$(cat "$tmp/usr/share/applications/quantara.desktop")" "^Icon=quantara$" "Icon da entrada de menu"
# O programa do pacote roda.
versao_programa="$(QT_QPA_PLATFORM=offscreen "$tmp/usr/lib/quantara/quantara" --versao 2>&1 || true)"
confere "$versao_programa" "${versao//./\\.}" "versão do programa empacotado"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp/usr/share/applications/quantara.desktop" || falhas=$((falhas + 1))
fi
[ "$falhas" -eq 0 ] || { echo "$falhas problema(s) no pacote $arquivo" >&2; exit 1; }
echo "$arquivo"
