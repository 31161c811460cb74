#!/usr/bin/env bash
# Confere o grafo de inclusões por pasta: uma camada nunca inclui um cabeçalho de camada mais alta.
#   base            → base
#   db              → base, db
#   schema          → base, db, schema (a tela de manutenção também ui)
#   documentos      → base, documentos (CPF, CNPJ, CEP: abaixo dos domínios)
#   ui              → base, db, ui
#   domínios        → base, db, schema, documentos, ui e os outros domínios (telas chamam operações
#                     de outras telas)
#   app             → tudo
# E mais: um arquivo das bibliotecas sem widgets (BASE_FONTES, DB_FONTES, NUCLEO_FONTES) não inclui
# um cabeçalho listado em TELAS_FONTES. Em cada domínio as telas ficam em <domínio>/telas/ e o
# núcleo fora dela: TELAS_FONTES de um domínio só em telas/, nada de telas/ fora de TELAS_FONTES,
# e nenhum arquivo de fora de telas/, ui/ e app/ inclui um cabeçalho de uma pasta telas/. E
# f_abre_consulta só dentro de db/executa_sql. E o Esc e o Ctrl+S só na moldura das telas
# (ui/tela_base), sem keyPressEvent de Esc, filtro que o segure nem atalhos soltos. E os testes
# acham controles só pelo kit de tests/suporte.
# E nenhum comando SQL num arquivo de tela: é de tela o arquivo listado em TELAS_FONTES de algum
# arquivos.cmake e todo <Tela>_tela.cpp; o SQL fica nos arquivos de dados do domínio (*_dados) ou
# em db/. Um comando é um texto entre aspas com select, insert into, update ... set ou delete from.
# E QPrinter e QPdfWriter só são criados na saída de impressão (ui/impressora).
# Uso: scripts/verifica_camadas.sh [raiz do repositório]
set -euo pipefail
raiz="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
src="$raiz/src"
dominios="access customers ledger collection invoices reports tools"

permitidas() {
    case "$1" in
    base) echo "base" ;;
    db) echo "base db" ;;
    schema) echo "base db schema" ;;
    documentos) echo "base documentos" ;;
    ui) echo "base db ui" ;;
    app) echo "*" ;;
    *) echo "base db schema documentos ui $dominios" ;;
    esac
}

# Arquivos de cada lista dos arquivos.cmake (um por linha, relativos a src/).
lista() {
    awk -v nome="$1" '
        $0 ~ "list\\(APPEND " nome "([ )]|$)" { dentro = 1; sub(".*list\\(APPEND " nome, "") }
        dentro {
            fim = index($0, ")") > 0
            gsub(/\)/, "")
            for (i = 1; i <= NF; i++) print $i
            if (fim) dentro = 0
        }' "$src"/*/arquivos.cmake
}

telas="$(lista TELAS_FONTES | sort -u)"
sem_widgets="$(
    lista BASE_FONTES
    lista DB_FONTES
    lista NUCLEO_FONTES
)"

falhas=0
while IFS= read -r arquivo; do
    rel="${arquivo#"$src"/}"
    pasta="${rel%%/*}"
    perm=" $(permitidas "$pasta") "
    # As telas de qualquer pasta usam o kit de telas.
    grep -qxF "$rel" <<<"$telas" && perm="$perm ui "
    while IFS=: read -r linha inclui; do
        alvo="${inclui%%/*}"
        [ "$alvo" = "$inclui" ] && continue # cabeçalho sem pasta
        [ -d "$src/$alvo" ] || continue
        if [[ "$perm" != *" * "* ]] && [[ "$perm" != *" $alvo "* ]]; then
            echo "$rel:$linha: $pasta/ não pode incluir $inclui (camada mais alta)"
            falhas=$((falhas + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$arquivo" |
        sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/' || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r rel; do
    [ -f "$src/$rel" ] || continue
    while IFS=: read -r linha inclui; do
        if grep -qxF "$inclui" <<<"$telas"; then
            echo "$rel:$linha: arquivo sem widgets inclui a tela $inclui"
            falhas=$((falhas + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$rel" |
        sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/' || true)
done <<<"$sem_widgets"

# Pastas de telas: a lista e a pasta dizem a mesma coisa, e o núcleo não inclui uma tela.
for d in $dominios schema; do
    while IFS= read -r rel; do
        case "$rel" in "$d"/telas/*) ;; "$d"/*)
            echo "$rel: tela de $d/ fora de $d/telas/"
            falhas=$((falhas + 1)) ;;
        esac
    done <<<"$telas"
    [ -d "$src/$d/telas" ] || continue
    while IFS= read -r arquivo; do
        rel="${arquivo#"$src"/}"
        grep -qxF "$rel" <<<"$telas" || {
            echo "$rel: arquivo de $d/telas/ fora da lista TELAS_FONTES"
            falhas=$((falhas + 1))
        }
    done < <(find "$src/$d/telas" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done
while IFS=: read -r arquivo linha inclui; do
    rel="${arquivo#"$src"/}"
    case "$rel" in */telas/* | ui/* | app/*) continue ;; esac
    echo "$rel:$linha: o núcleo não inclui a tela $inclui"
    falhas=$((falhas + 1))
done < <(grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]*/telas/' "$src" |
    sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1:\2:\3/' || true)

# Um só resultado para comandos diretos: f_abre_consulta ("sim") é a tentativa de executa_sql.
while IFS=: read -r rel linha _; do
    echo "${rel#"$src"/}:$linha: use f_consulta_direta (\"\" em sucesso); f_abre_consulta é só de executa_sql"
    falhas=$((falhas + 1))
done < <(grep -rn --include='*.cpp' --include='*.h' 'f_abre_consulta(' "$src" |
    grep -v "^$src/db/executa_sql\.\(cpp\|h\):" || true)

# Esc e Ctrl+S são da moldura das telas (ui/tela_base, entregues por ui/atalhos): nenhuma tela
# trata o Esc no seu keyPressEvent nem cria o próprio atalho de Esc ou de salvar.
while IFS=: read -r rel linha; do
    echo "$rel:$linha: Esc numa tecla da tela; a moldura (TelaBase::tecla_esc) fecha a tela"
    falhas=$((falhas + 1))
done < <(find "$src" -type f -name '*.cpp' | sort | while IFS= read -r arquivo; do
    awk -v rel="${arquivo#"$src"/}" '
        /::keyPressEvent\(/ { dentro = 1 }
        dentro && /Key_Escape/ { print rel ":" FNR }
        dentro && /^}/ { dentro = 0 }' "$arquivo"
done)
while IFS=: read -r rel linha _; do
    case "${rel#"$src"/}" in ui/tela_base.* | ui/atalhos.*) continue ;; esac
    echo "${rel#"$src"/}:$linha: atalho solto de Esc ou de salvar; use TelaBase::tecla_esc/tecla_salvar"
    falhas=$((falhas + 1))
done < <(grep -rn --include='*.cpp' --include='*.h' \
    'QShortcut([^)]*\(QKeySequence::Save\|Key_Escape\|QKeySequence::Cancel\)' "$src" || true)

# Nem por outro caminho: um filtro de eventos que segura o Esc (só deixá-lo passar, "return
# false", vale) ou um atalho de Esc/Ctrl+S escrito de outro jeito (ação, texto, Ctrl | S).
while IFS=: read -r rel linha _; do
    case "${rel#"$src"/}" in ui/tela_base.* | ui/atalhos.*) continue ;; esac
    echo "${rel#"$src"/}:$linha: Esc ou Ctrl+S tratado fora da moldura; use TelaBase::tecla_esc/tecla_salvar"
    falhas=$((falhas + 1))
done < <(
    grep -rn --include='*.cpp' --include='*.h' 'Key_Escape' "$src" | grep -v 'return false' || true
    grep -rn --include='*.cpp' --include='*.h' -E \
        'QKeySequence::(Save|Cancel)|"(Ctrl\+S|Esc|Escape)"|(CTRL|ControlModifier) *\| *Qt::Key_S\b' "$src" || true
)

# Os testes acham controles pelo kit (acha, procura, todos em tests/suporte), nunca por findChild.
while IFS=: read -r rel linha _; do
    echo "${rel#"$raiz"/}:$linha: findChild nos testes; use acha/procura/todos de suporte/kit_teste.h"
    falhas=$((falhas + 1))
done < <(grep -rn --include='*.cpp' --include='*.h' 'findChild' "$raiz/tests" |
    grep -v "^$raiz/tests/suporte/" || true)

# SQL só nos arquivos de dados: nenhum texto de comando numa tela.
while IFS=: read -r rel linha _; do
    echo "$rel:$linha: comando SQL numa tela; leve-o para os dados do domínio (*_dados) ou para db/"
    falhas=$((falhas + 1))
done < <(
    {
        printf '%s\n' "$telas"
        (cd "$src" && find . -name '*_tela.cpp' | sed 's|^\./||')
    } | sort -u | while IFS= read -r rel; do
        [ -f "$src/$rel" ] || continue
        grep -inHE '"[^"]*\b(select|insert[[:space:]]+into|update[[:space:]]+[a-z0-9_]+[[:space:]]+set|delete[[:space:]]+from)\b' \
            "$src/$rel" | sed "s|^$src/||" || true
    done
)

# Impressora e PDF saem só de ui/impressora: nenhum outro arquivo cria um QPrinter ou um QPdfWriter.
cria='(make_unique|make_shared)[[:space:]]*<[[:space:]]*(QPrinter|QPdfWriter)[[:space:]]*>|new[[:space:]]+(QPrinter|QPdfWriter)\b'
cria="$cria|\b(QPrinter|QPdfWriter)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({;]"
cria="$cria|\b(QPrinter|QPdfWriter)[[:space:]]*[({]"
while IFS=: read -r rel linha _; do
    case "${rel#"$src"/}" in ui/impressora.*) continue ;; esac
    echo "${rel#"$src"/}:$linha: QPrinter/QPdfWriter criado fora de ui/impressora; use f_impressora, f_pdf ou SaidaPaginas"
    falhas=$((falhas + 1))
done < <(grep -rnE --include='*.cpp' --include='*.h' "$cria" "$src" | grep -vE ':[0-9]+:[[:space:]]*(//|#)' || true)

if [ "$falhas" -gt 0 ]; then
    echo "$falhas problema(s) na ordem das camadas" >&2
    exit 1
fi
echo "camadas em ordem"
