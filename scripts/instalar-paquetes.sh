#!/usr/bin/env bash
# Installs the Debian packages of the uses given (build, gui, test, dev) that are missing.
# Works as root on a bare Debian 12 (no sudo, no package lists yet) and through sudo otherwise.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lista="$raiz/scripts/paquetes-debian.txt"
usos=" $* "
faltan=()
while read -r uso paquete; do
    [[ -z "${uso:-}" || "$uso" == \#* ]] && continue
    [[ "$usos" == *" $uso "* ]] || continue
    if ! dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q '^install ok installed$'; then
        faltan+=("$paquete")
    fi
done <"$lista"
[[ ${#faltan[@]} -eq 0 ]] && exit 0
echo "Instalando paquetes de Debian: ${faltan[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Faltan paquetes (${faltan[*]}) y no hay permisos para instalarlos (ni root ni sudo)." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet; refresh them once before installing.
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltan[@]}"
