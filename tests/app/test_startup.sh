#!/usr/bin/env bash
# Starts the real program as a user would: a first instance, then later starts one at a time
# and two at once, then a start after the first was killed. Runs under its own X server so the
# program's windows can be counted from outside.
#   test_startup.sh <path of quizzarium>
set -u

program=$1
title='program testujacy wersja 1.02 beta'

if [ -z "${QUIZZ_STARTUP_UNDER_X:-}" ]; then
    if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
        echo "SKIP: needs xvfb-run and xdotool"
        exit 77
    fi
    QUIZZ_STARTUP_UNDER_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
export QUIZZARIUM_NOTICE_LOG=$work/notices
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
: >"$QUIZZARIUM_NOTICE_LOG"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

windows() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | wc -l; }
notices() { wc -l <"$QUIZZARIUM_NOTICE_LOG"; }

# Waits, generously, until a command prints the wanted value.
wait_for() {
    local want=$1
    shift
    for _ in $(seq 1 200); do
        [ "$("$@")" = "$want" ] && return 0
        sleep 0.1
    done
    return 1
}

# A later start: must end by itself with code 0.
later_start() {
    timeout 10 "$program" >/dev/null 2>&1
    local rc=$?
    [ "$rc" -eq 0 ] || fail "a later start ended with code $rc"
}

"$program" >>"$work/program.log" 2>&1 &
first=$!
pids+=("$first")
wait_for 1 windows || fail "the first start showed no window"

later_start
wait_for 1 notices || fail "the first instance did not receive the notice of a later start"

later_start &
a=$!
later_start &
b=$!
wait "$a"
wait "$b"
wait_for 3 notices || fail "the first instance did not receive both notices of two starts at once ($(notices) in all)"

sleep 0.5
[ "$(windows)" -eq 1 ] || fail "$(windows) windows are shown, not one"
kill -0 "$first" 2>/dev/null || fail "the first instance has ended"

# A killed first instance leaves its lock and socket behind; they must not block the next start.
kill -9 "$first"
wait "$first" 2>/dev/null
wait_for 0 windows || fail "the killed instance's window stayed"

"$program" >>"$work/program.log" 2>&1 &
next=$!
pids+=("$next")
wait_for 1 windows || fail "the start after a killed instance showed no window"
kill -0 "$next" 2>/dev/null || fail "the start after a killed instance did not keep running"
later_start
wait_for 4 notices || fail "the new first instance did not receive the notice of a later start"
[ "$(windows)" -eq 1 ] || fail "$(windows) windows are shown after the restart, not one"

if [ "$failures" -ne 0 ]; then
    # What the long-running instances said, so that a failure can be told apart from a crash.
    echo "--- output of the program's instances:"
    cat "$work/program.log"
    exit 1
fi
echo "PASS"
