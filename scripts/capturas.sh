#!/usr/bin/env bash
# Screenshots of the desktop program under a virtual display, written to docs/screenshots/.
# Not part of ./test. QUILMER_BUILD names the build directory to use (build-capturas by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/instalar-paquetes.sh build gui test dev
scripts/generar-locales.sh
construccion=${QUILMER_BUILD:-build-capturas}
# An existing build directory keeps its own configuration.
[[ -f "$construccion/CMakeCache.txt" ]] ||
    cmake -S . -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILMER_BENCH=OFF >/dev/null
# Every tests/capturas/capturas*.cpp is a program that takes its own part of the pictures.
capturas=()
for fuente in tests/capturas/capturas*.cpp; do
    capturas+=("$(basename "$fuente" .cpp)")
done
cmake --build "$construccion" --target capturas quilmer_data
mkdir -p docs/screenshots
for captura in "${capturas[@]}"; do
    # As our users see it: Spanish regional settings.
    LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 QUILMER_CAPTURAS="$PWD/docs/screenshots" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$construccion/bin/$captura" -platform xcb
done
# Prints come as PDF files: each becomes one picture a page (name-1.png, name-2.png, ...).
for pdf in docs/screenshots/*.pdf; do
    [[ -f "$pdf" ]] || continue
    pdftoppm -r 60 -png "$pdf" "${pdf%.pdf}"
    rm "$pdf"
done
echo "Capturas en docs/screenshots/"
