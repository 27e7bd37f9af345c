#!/usr/bin/env bash
# Renders the program icon into the fixed-size PNGs of the hicolor theme. Run it again after changing
# data/imagenes/icono.svg and commit the PNGs (needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for lado in 48 256; do
    mkdir -p "iconos/${lado}x${lado}"
    rsvg-convert --width "$lado" --height "$lado" --output "iconos/${lado}x${lado}/quilmer.png" ../imagenes/icono.svg
done
