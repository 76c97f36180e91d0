#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the whole test suite there. Any report fails the run:
# undefined behaviour stops the program, and leaks are reported at its end, except those
# of the system libraries listed in scripts/lsan-suppressions.txt.
#   scripts/sanitize.sh [ctest arguments...]     e.g. scripts/sanitize.sh -R test_editor
# QUIZZARIUM_ASAN_BUILD_DIR chooses the build folder (default: build-asan in the checkout).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUIZZARIUM_ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc)

configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIZZARIUM_SANITIZE=address,undefined)
if command -v ccache >/dev/null; then
    configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" "${configure[@]}"
cmake --build "$build" --parallel "$jobs"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
# Complete allocation stacks, so that the leak suppressions can tell system libraries'
# caches from our own leaks (the default fast unwinder stops at the first library built
# without frame pointers).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0

cd "$build"
# Sanitized programs run several times slower: a longer limit per test than the plain suite.
# test_e2e types into the real program and reads its window's pixels as a person would,
# at a person's pace; the sanitized program falls behind it (keys lost, pages photographed
# half painted), so it is left to the plain suite unless QUIZZARIUM_SANITIZE_EXCLUDE says
# otherwise (an empty value runs every test).
exclude=${QUIZZARIUM_SANITIZE_EXCLUDE-^test_e2e\$}
ctest --output-on-failure --timeout 1200 -j "$jobs" ${exclude:+-E "$exclude"} "$@"
