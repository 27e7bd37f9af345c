#!/usr/bin/env bash
# Generates the regional settings the tests run under, when the machine lacks them: es_ES (our users'),
# en_US (the other grouping), de_DE and fr_FR (decimal comma, other grouping characters). A minimal
# Debian has none; the `locales` package is in the package list.
set -euo pipefail
necesarias=(es_ES.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)
# `locale -a` spells them "es_ES.utf8".
hay=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
faltan=()
for nombre in "${necesarias[@]}"; do
    corto=$(tr '[:upper:]' '[:lower:]' <<<"${nombre/UTF-8/utf8}")
    grep -qx "$corto" <<<"$hay" || faltan+=("$nombre")
done
[[ ${#faltan[@]} -eq 0 ]] && exit 0
echo "Generando configuraciones regionales: ${faltan[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Faltan configuraciones regionales (${faltan[*]}) y no hay permisos para generarlas." >&2
    exit 1
fi
for nombre in "${faltan[@]}"; do
    # Uncomment the line in locale.gen, or add it when the file does not list it.
    if grep -q "^# *$nombre UTF-8" /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i "s/^# *\($nombre UTF-8\)/\1/" /etc/locale.gen
    elif ! grep -q "^$nombre UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$nombre UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
done
"${sudo[@]}" locale-gen >/dev/null
