#!/usr/bin/env bash
# Photographs the real main window under a private X server (no window manager, so no title
# bar), with the pointer resting on "czytaj test".
#   screenshot.sh <quizzarium> <quizzarium_grabscreen> <output.png>
set -euo pipefail

if [ -z "${QUIZZ_SHOT_UNDER_X:-}" ]; then
    QUIZZ_SHOT_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

program=$1
grab=$2
output=$3
work=$(mktemp -d)
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^program testujacy' >/dev/null 2>&1 && break
    sleep 0.1
done
# "czytaj test" is 16 pixels high at 698,407 of the client area, below a menu bar of about
# 22 pixels; aim at its middle.
xdotool mousemove 730 437
sleep 1
"$grab" 800 600 "$output"
