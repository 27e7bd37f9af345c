#!/bin/bash
# Peak memory and time of quilmer-calc --xlsx against --csv over a fleet of N calculations: for each,
# the maximum resident set size, the elapsed time and the processor time (user and system), which a
# busy machine changes less than the elapsed time.
#
#   bench/libro_flota.sh [BUILD_DIR] [N...]        (defaults: build, 10000 and 100000)
#
# The fleet is made in a temporary directory: N names, each a hard link to a copy of one of the shipped
# reference files or the worked example in turn, so every vehicle type and both kinds of file come up. Each run is
# measured by /usr/bin/time (maximum resident set size and elapsed time); the workbook is then checked
# to be a zip archive whose first sheet has a row per set.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$raiz/build}" && pwd)
shift || true
cantidades=("${@:-10000}")
if [ $# -eq 0 ]; then
    cantidades=(10000 100000)
fi
calc="$build/bin/quilmer-calc"
[ -x "$calc" ] || { echo "no encuentro $calc" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "hace falta /usr/bin/time (paquete time)" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/fuentes"
cp "$raiz"/data/Almadrel/*.alm "$raiz/tests/data/ejemplo.qlm" "$dir/fuentes/"
fuentes=("$dir"/fuentes/*)

# "peak MB" and "seconds" of one run; the command's own output goes to $dir/salida.
medir() {
    /usr/bin/time -f '%M %e %U %S' -o "$dir/tiempo" "$@" >"$dir/salida" 2>"$dir/errores" || {
        echo "falló: $* (véase abajo)" >&2
        cat "$dir/errores" >&2
        exit 1
    }
    awk '{ printf "%7.1f MB %7.2f s %7.2f s", $1 / 1024, $2, $3 + $4 }' "$dir/tiempo"
}

printf '%-9s | %-31s | %-31s | %s\n' "cálculos" "--csv: memoria, tiempo, CPU" "--xlsx: memoria, tiempo, CPU" "libro"
for n in "${cantidades[@]}"; do
    flota="$dir/flota-$n"
    mkdir "$flota"
    # One process for all the links: a command per link takes minutes for 100.000.
    perl -e 'my ($n, $dir, @f) = @ARGV; for my $i (0 .. $n - 1) { my $x = $f[$i % @f];
        my ($ext) = $x =~ /\.(\w+)$/; link($x, sprintf("%s/%06d.%s", $dir, $i, $ext)) or die "$x: $!\n" }' \
        "$n" "$flota" "${fuentes[@]}"
    cd "$flota"
    csv=$(medir "$calc" --csv -- *)
    xlsx=$(medir "$calc" --xlsx "$dir/flota.xlsx" -- *)
    cd "$dir"
    # The sheet's dimension, near its start, names its last row: the two header rows and two per file.
    ultima=$( (unzip -p "$dir/flota.xlsx" xl/worksheets/sheet1.xml || true) | head -c 4096 |
        sed -n 's/.*<dimension ref="A1:[A-Z]*\([0-9]*\)".*/\1/p')
    [ "$ultima" = $((2 * n + 2)) ] || { echo "el libro de $n cálculos acaba en la fila '$ultima' de Cálculos" >&2; exit 1; }
    tamano=$(du -m "$dir/flota.xlsx" | cut -f1)
    printf '%-9s | %s | %s | %s MB\n' "$n" "$csv" "$xlsx" "$tamano"
    rm -rf "$flota" "$dir/flota.xlsx"
done
