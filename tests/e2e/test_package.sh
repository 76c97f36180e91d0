#!/usr/bin/env bash
# Builds the Debian package with CPack, installs it on this machine with apt-get as a teacher
# would, and starts the installed program from its desktop entry under a private X server,
# in a fresh home folder: ~/Quizzarium appears and the window shows. Afterwards the package
# is removed again, unless it was installed before the test.
#   test_package.sh <build folder>
set -u

build=$1

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installs a package, needs root"
    exit 77
fi
for tool in apt-get dpkg cpack Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: needs $tool"
        exit 77
    fi
done

work=$(mktemp -d)
program_pid=
installed_before=no
dpkg-query -W -f='${Status}' quizzarium 2>/dev/null | grep -q "install ok installed" && installed_before=yes

cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
    if [ "$installed_before" = no ] && dpkg-query -W -f='${Status}' quizzarium 2>/dev/null | grep -q "installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quizzarium >/dev/null 2>&1 ||
            echo "could not remove the package quizzarium"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
deb=$(find "$work/package" -maxdepth 1 -name 'quizzarium_*.deb' | head -n1)
if [ -z "$deb" ]; then
    echo "FAIL: cpack made no quizzarium_*.deb"
    exit 1
fi
echo "package: $(basename "$deb")"

# Dependencies that the libraries do not reveal must be named by the package itself.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad \
    gstreamer1.0-libav timgm6mb-soundfont fonts-liberation qt6-qpa-plugins libqt6multimedia6 \
    libqt6widgets6 libjpeg62-turbo libxml2; do
    case ", $depends," in
    *", $needed"[\ ,]*) ;;
    *) fail "the package does not depend on $needed" ;;
    esac
done

if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log"
    echo "FAIL: apt-get could not install the package"
    exit 1
fi

for path in /usr/bin/quizzarium /usr/bin/quizzarium-launcher /usr/bin/quizzarium-tst \
    /usr/share/applications/io.github.quizzarium.Quizzarium.desktop \
    /usr/share/metainfo/io.github.quizzarium.Quizzarium.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/quizzarium.png /usr/share/man/man1/quizzarium.1.gz \
    /usr/share/quizzarium/sample/geografia.TST /usr/share/quizzarium/sample/pomoc.htm; do
    [ -e "$path" ] || fail "the installed package has no $path"
done

# Start it as the desktop's menu does: the Exec line of the installed entry, from no
# particular folder.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/io.github.quizzarium.Quizzarium.desktop)
home=$work/home
runtime=$work/runtime
mkdir -p "$home"
mkdir -m 700 "$runtime"

under_x=$(dirname "$0")/run_under_x.sh
cat >"$work/start.sh" <<EOF
cd /
HOME="$home" XDG_RUNTIME_DIR="$runtime" $exec_line >"$work/program.log" 2>&1 &
echo \$! >"$work/program.pid"
for _ in \$(seq 1 300); do
    if xdotool search --onlyvisible --name '^program testujacy' >/dev/null 2>&1; then
        readlink "/proc/\$(cat "$work/program.pid")/cwd" >"$work/program.cwd"
        exit 0
    fi
    kill -0 "\$(cat "$work/program.pid")" 2>/dev/null || exit 1
    sleep 0.1
done
exit 1
EOF
if bash "$under_x" bash "$work/start.sh"; then
    [ -f "$home/Quizzarium/geografia.TST" ] || fail "~/Quizzarium was not made with the samples"
    [ -f "$home/Quizzarium/pomoc.htm" ] || fail "~/Quizzarium has no help page"
    [ "$(cat "$work/program.cwd")" = "$home/Quizzarium" ] || fail "the program does not work in ~/Quizzarium"
else
    fail "the installed program showed no window: $(cat "$work/program.log" 2>/dev/null)"
fi
program_pid=$(cat "$work/program.pid" 2>/dev/null)

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "PASS"
