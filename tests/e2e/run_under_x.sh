#!/usr/bin/env bash
# Runs a command under a private X server of its own (1024x768, no window manager), with Qt
# told to use it. Ends with 77, which CTest takes as a skip, when the tools are missing.
#   run_under_x.sh <command> [arguments...]
set -u

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: needs $tool (packages xvfb and xdotool)"
        exit 77
    fi
done

work=$(mktemp -d)
# -displayfd picks a free display and tells its number once the server is ready: no race
# with other servers started at the same moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: the X server did not start"
    cat "$work/xvfb.log"
    exit 1
fi

export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
"$@"
