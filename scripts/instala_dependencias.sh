#!/usr/bin/env bash
# Instala os pacotes Debian que o build, o programa e os testes usam.
# Idempotente: quando tudo já está instalado, sai em silêncio.
set -euo pipefail
PACOTES=(
  cmake g++ make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  qt6-translations-l10n qt6-svg-dev unixodbc-dev odbc-postgresql postgresql
  libsqlite3-dev libpq-dev libsodium-dev libcurl4-openssl-dev python3-aiosmtpd
  xvfb xauth poppler-utils libgtest-dev libgmock-dev libbenchmark-dev
  zbar-tools faketime libqrencode-dev clang-format ccache
  fonts-liberation2 libofx-dev
  libxmlsec1-dev libxmlsec1-openssl libxml2-dev libxml2-utils xmlsec1 zlib1g-dev openssl python3
)
faltam=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0
echo "Instalando: ${faltam[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q -o DPkg::Lock::Timeout=300 >/dev/null
$SUDO apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "${faltam[@]}" >/dev/null
