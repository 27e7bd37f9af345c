#!/usr/bin/env bash
# Fuzzes the calculation file reader with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/fuzz.sh [SECONDS]          runs for that long (default 600)
#   scripts/fuzz.sh --runs N           runs N inputs, for at most 90 seconds (what ./test does: every input
#                                      that opens is analysed and written by every writer, which is slow
#                                      under the sanitizers)
# Seeds: the reference files and the test fixtures. The corpus grows in build-fuzz/corpus; an input that
# makes the target fail is written to build-fuzz/hallazgos/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
limite=(-max_total_time="${1:-600}")
if [[ "${1:-}" == "--runs" ]]; then
    limite=(-runs="${2:?falta el número de ejecuciones}" -max_total_time=90)
fi
construccion=build-fuzz
cmake -S . -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILMER_GUI=OFF -DQUILMER_TESTS=OFF -DQUILMER_BENCH=OFF -DQUILMER_SANITIZE=ON -DQUILMER_FUZZ=ON >/dev/null
cmake --build "$construccion" --target fuzz_archivo
mkdir -p "$construccion/corpus" "$construccion/hallazgos" "$construccion/semillas"
cp data/Almadrel/*.alm tests/data/*.qlm "$construccion/semillas/"
"$construccion/bin/fuzz_archivo" "${limite[@]}" -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$construccion/hallazgos/" "$construccion/corpus" "$construccion/semillas"
