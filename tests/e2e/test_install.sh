#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and checks what a desktop
# and a user meet there: the programs, the desktop entry and its icon, the metainfo, the
# manual pages, the samples, and the launcher that gives the menu's start a folder of its own.
#   test_install.sh <build folder> <source folder>
set -u

build=$1
source=$2

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install failed"
    exit 1
fi

# --- files in their places
for program in quizzarium quizzarium-tst quizzarium-launcher; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done

desktop=$prefix/share/applications/io.github.quizzarium.Quizzarium.desktop
metainfo=$prefix/share/metainfo/io.github.quizzarium.Quizzarium.metainfo.xml
[ -f "$desktop" ] || fail "the desktop entry is missing"
[ -f "$metainfo" ] || fail "the metainfo is missing"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Quizzarium" ] || fail "desktop Name is '$(entry Name)'"
case "$(entry Comment)" in
*testów*) ;;
*) fail "desktop Comment is not the Polish one: '$(entry Comment)'" ;;
esac
[ "$(entry Categories)" = "Education;" ] || fail "desktop Categories is '$(entry Categories)'"
[ "$(entry Icon)" = "quizzarium" ] || fail "desktop Icon is '$(entry Icon)'"
[ "$(entry Exec)" = "quizzarium-launcher" ] || fail "desktop Exec is '$(entry Exec)'"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
    echo "note: desktop-file-validate not installed, entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
else
    echo "note: appstreamcli not installed, metainfo not validated"
fi

# A PNG's width and height stand in bytes 16 to 23 of its header, big-endian.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quizzarium.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}x${size} icon"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} icon is $(png_size "$icon")"
    fi
done

for page in quizzarium quizzarium-tst quizzarium-launcher; do
    man=$prefix/share/man/man1/$page.1.gz
    if [ ! -e "$man" ]; then
        fail "no manual page $page.1.gz"
        continue
    fi
    warnings=$(zcat "$man" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
zcat "$prefix/share/man/man1/quizzarium-launcher.1.gz" | grep -q '^\.SH' ||
    fail "the launcher's manual page does not lead to the program's"

samples=$prefix/share/quizzarium/sample
diff -r -x src -x .gitignore -x raport.txt "$source/sample" "$samples" >"$work/samples.diff" ||
    fail "installed samples differ from sample/: $(cat "$work/samples.diff")"
[ -x "$samples/powitanie.exe" ] || fail "the sample program lost its executable bit"

# --- the launcher and the program, headless
export QT_QPA_PLATFORM=offscreen

# Starts a command in the background with a private runtime folder; sets $started.
start() {
    local runtime
    runtime=$(mktemp -d "$work/runtime.XXXXXX")
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime "$@" >>"$work/program.log" 2>&1 &
    started=$!
    pids+=("$started")
    started_runtime=$runtime
}

# Waits, generously, until the started program holds its single-instance socket: it has
# come up and is running. Echoes nothing.
wait_running() {
    for _ in $(seq 1 300); do
        if ! kill -0 "$started" 2>/dev/null; then
            return 1
        fi
        [ -n "$(find "$started_runtime" -type s 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}

stop() {
    kill "$started" 2>/dev/null
    wait "$started" 2>/dev/null
}

home=$work/home
mkdir -p "$home"

# First start from the menu: the folder is made from the samples and the program runs in it.
start env HOME="$home" "$prefix/bin/quizzarium-launcher"
if wait_running; then
    [ "$(readlink "/proc/$started/exe")" = "$prefix/bin/quizzarium" ] || fail "the launcher did not become the program"
    [ "$(readlink "/proc/$started/cwd")" = "$home/Quizzarium" ] ||
        fail "the program runs in $(readlink "/proc/$started/cwd"), not ~/Quizzarium"
    diff -r "$samples" "$home/Quizzarium" >"$work/copy.diff" || fail "~/Quizzarium is not a copy of the samples: $(cat "$work/copy.diff")"
    [ -z "$(find "$home" -maxdepth 1 -name 'Quizzarium.*')" ] || fail "the launcher left a staging folder behind"
    [ -w "$home/Quizzarium/geografia.TST" ] || fail "the copied tests are not writable for the user"
else
    fail "the first start from the launcher did not come up: $(cat "$work/program.log")"
fi
stop

# The user's own work since then: a changed test, a removed page, a report. A later start
# from the menu keeps all of it.
printf 'moja zmiana' >>"$home/Quizzarium/geografia.TST"
rm "$home/Quizzarium/pomoc.htm"
printf 'raport\r\n' >"$home/Quizzarium/raport.txt"
cp "$home/Quizzarium/geografia.TST" "$work/geografia.before"
start env HOME="$home" "$prefix/bin/quizzarium-launcher"
if wait_running; then
    cmp -s "$home/Quizzarium/geografia.TST" "$work/geografia.before" || fail "a later start overwrote a changed test"
    [ ! -e "$home/Quizzarium/pomoc.htm" ] || fail "a later start put a removed page back"
    [ -f "$home/Quizzarium/raport.txt" ] || fail "a later start removed the report"
    [ "$(readlink "/proc/$started/cwd")" = "$home/Quizzarium" ] || fail "a later start runs outside ~/Quizzarium"
else
    fail "a later start from the launcher did not come up"
fi
stop

# Started from a terminal, the program works in the current folder and makes no folder.
other_home=$work/other-home
mkdir -p "$other_home" "$work/lesson"
start env --chdir="$work/lesson" HOME="$other_home" "$prefix/bin/quizzarium"
if wait_running; then
    [ "$(readlink "/proc/$started/cwd")" = "$work/lesson" ] || fail "started from a terminal, the program left its folder"
    [ ! -e "$other_home/Quizzarium" ] || fail "started from a terminal, the program made ~/Quizzarium"
else
    fail "the program started from a terminal did not come up"
fi
stop

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS"
