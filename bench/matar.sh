#!/bin/sh
# The fault test of the recovery copy at full length: the desktop program, driven through a scripted
# series of edits and saves, killed with SIGKILL at a random moment N times (100 by default), started
# again each time, and checked: no edit committed more than a second before a kill is lost, and the
# calculation file is always a whole save. ./test runs the same test with 20 kills.
#   bench/matar.sh [BUILD_DIR] [N]
set -eu
build=${1:-build}
muertes=${2:-100}
QUILMER_MUERTES=$muertes QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 \
    exec "$build/bin/tst_recuperacion" matarloNoPierdeNada
