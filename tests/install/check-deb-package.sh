#!/usr/bin/env bash
# Makes the Debian package from a release build with cpack, as `make package` does, unpacks it
# and checks its control fields and its files; lintian, when given, must find no error in it.
#
# check-deb-package.sh BUILD_DIR APP_ID EXECUTABLE VERSION "ICON SIZES" [LINTIAN]
#
# EXECUTABLE is the game's path under /usr, e.g. games/tile-puzzle.
set -euo pipefail

build=$1 app_id=$2 executable=$3 version=$4 sizes=$5 lintian=${6:-}

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cd "$build"
rm -f tile-puzzle_*.deb
cpack --config CPackConfig.cmake -G DEB >cpack.log 2>&1 || { cat cpack.log; echo "FAIL: cpack"; exit 1; }
deb=tile-puzzle_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls; echo "FAIL: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tile-puzzle ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# Computed by dpkg-shlibdeps from the executable: the libraries it links, with the versions
# their symbols need.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
usr=$root/usr
doc=$usr/share/doc/tile-puzzle
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"

[ -x "$usr/$executable" ] || fail "no /usr/$executable"
file -b "$usr/$executable" | grep -q "ELF.*, stripped" || fail "/usr/$executable: $(file -b "$usr/$executable")"
for path in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/tile-puzzle.6.gz \
    share/doc/tile-puzzle/changelog.gz; do
    [ -s "$usr/$path" ] || fail "no /usr/$path"
done
for size in $sizes; do
    [ -s "$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png" ] || fail "no ${size}x$size icon"
done
grep -q "^Exec=${executable##*/}$" "$usr/share/applications/$app_id.desktop" 2>/dev/null ||
    fail "the desktop entry does not start ${executable##*/}"

# Machine-readable, and carrying the embedded font's licence in full.
copyright=$doc/copyright
if [ -f "$copyright" ]; then
    head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "copyright is not in the machine-readable format"
    grep -qx "License: OFL-1.1" "$copyright" || fail "copyright has no OFL-1.1 licence paragraph"
    for phrase in "SIL OPEN FONT LICENSE Version 1.1" "Reserved Font Name" "TERMINATION"; do
        grep -q " .*$phrase" "$copyright" || fail "copyright lacks the OFL text ($phrase)"
    done
else
    fail "no /usr/share/doc/tile-puzzle/copyright"
fi

if [ -n "$lintian" ]; then
    if [ "${lintian%-NOTFOUND}" != "$lintian" ]; then
        fail "lintian missing (./scripts/setup.sh test)"
    elif ! "$lintian" --fail-on error "$deb"; then
        fail "lintian found errors"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $build/$deb"
    exit 1
fi
echo "$build/$deb: control fields and contents as expected"
