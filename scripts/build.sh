#!/usr/bin/env bash
# Configures and builds the suite in Release into build/ (ccache when present).
# With --tests it builds the tests and benchmarks too; without, a new build folder gets
# the programs only (a folder already configured with the tests keeps them).
# The compiler launcher is chosen when a folder is first configured and kept after: a
# launcher added later changes every compile command, and ninja would then compile the
# whole suite again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${LUMORA_BUILD_DIR:-$here/build}"
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release)
if [[ "${1:-}" == "--tests" ]]; then
    options+=(-DLUMORA_BUILD_TESTS=ON)
elif [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    options+=(-DLUMORA_BUILD_TESTS=OFF)
fi
if [[ ! -f "$build_dir/CMakeCache.txt" ]] && command -v ccache >/dev/null 2>&1; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build_dir" "${options[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
