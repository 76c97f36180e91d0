#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own, and runs them, as many at a time
# as there are processors.
#   scripts/fuzz.sh [seconds per target] [target...]
#   e.g. scripts/fuzz.sh 300                  every target for five minutes
#        scripts/fuzz.sh 60 links pictures    two of them for a minute
# Targets: testfile links pagesource pictures. Inputs that grow coverage are kept in
# <build>/corpus/<target> (the committed seeds in fuzz/corpus/ are only read); a crash
# or a broken invariant leaves its input in <build>/findings/<target>/ and fails the run.
# Copy such an input to fuzz/regressions/<target>/ once it is fixed: the plain build
# replays it as a test. QUIZZARIUM_FUZZ_BUILD_DIR chooses the build folder.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUIZZARIUM_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(testfile links pagesource pictures)

configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    -DQUIZZARIUM_SANITIZE=address,undefined -DQUIZZARIUM_FUZZ=ON)
if command -v ccache >/dev/null; then
    configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" "${configure[@]}"
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0

run_one() {
    local name=$1 corpus=$build/corpus/$1 findings=$build/findings/$1/
    local options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
        -artifact_prefix="$findings")
    mkdir -p "$corpus" "$findings"
    [ -f "$root/fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")
    # Pages and pictures are worth some size; test files hold a few records.
    case $name in
    pagesource | pictures) options+=(-max_len=65536) ;;
    testfile) options+=(-max_len=4096) ;;
    esac
    "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$root/fuzz/corpus/$name" \
        >"$build/fuzz-$name.log" 2>&1
}

failed=()
running=0
pids=()
names=()
for name in "${targets[@]}"; do
    echo "fuzzing $name for ${seconds}s (log: $build/fuzz-$name.log)"
    run_one "$name" &
    pids+=($!)
    names+=("$name")
    running=$((running + 1))
    if [ $running -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" 2>/dev/null || true
done
for name in "${names[@]}"; do
    if [ -n "$(ls -A "$build/findings/$name" 2>/dev/null)" ]; then
        failed+=("$name")
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/fuzz-$name.log" |
        sed "s/^/$name: /" || true
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "findings in: ${failed[*]} (see $build/findings/)" >&2
    exit 1
fi
echo "no findings"
