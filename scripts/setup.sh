#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   scripts/setup.sh run    install what is missing, build, start the program in sample/
#   scripts/setup.sh test   install what is missing, build, run every test, then run them
#                           all again in a sanitized build
# Both are idempotent: with everything installed and built they take seconds.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUIZZARIUM_BUILD_DIR:-$root/build}
mode=${1:-}

case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

install_missing() {
    local wanted missing=()
    mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$root/scripts/packages.txt")
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_project() {
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$build" --parallel "$(nproc)"
}

install_missing
build_project

case "$mode" in
run)
    cd "$root/sample"
    exec "$build/app/quizzarium"
    ;;
test)
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    trap 'rm -rf "$runtime"' EXIT
    cd "$build"
    XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure --timeout 600 -j "$(nproc)"
    # Then the whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
    # in a build folder of its own. QUIZZARIUM_SANITIZED_TESTS=0 leaves it out of a quick
    # local run.
    if [ "${QUIZZARIUM_SANITIZED_TESTS:-1}" != 0 ]; then
        "$root/scripts/sanitize.sh"
    fi
    ;;
esac
