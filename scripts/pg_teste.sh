#!/usr/bin/env bash
# Servidor PostgreSQL descartável para os testes, só em 127.0.0.1.
# Uso: pg_teste.sh inicia PASTA PORTA | pg_teste.sh para PASTA
set -euo pipefail
acao="$1"; pasta="$2"; porta="${3:-55432}"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
case "$acao" in
inicia)
  rm -rf "$pasta"; mkdir -p "$pasta"; chmod 755 "$pasta"
  chown postgres "$pasta" 2>/dev/null || true
  como=(); [ "$(id -u)" -eq 0 ] && como=(runuser -u postgres --)
  "${como[@]}" "$bin/initdb" -D "$pasta/dados" -U quantara -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
  "${como[@]}" "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/log" -w -o "-h 127.0.0.1 -p $porta -k $pasta -c fsync=off" start >/dev/null
  "${como[@]}" "$bin/createdb" -h 127.0.0.1 -p "$porta" -U quantara quantara_teste
  ;;
para)
  como=(); [ "$(id -u)" -eq 0 ] && como=(runuser -u postgres --)
  [ -d "$pasta/dados" ] && "${como[@]}" "$bin/pg_ctl" -D "$pasta/dados" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$pasta"
  ;;
esac
