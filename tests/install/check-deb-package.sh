#!/usr/bin/env bash
# Makes the Debian package from a release build with cpack, as `make package` does, unpacks it
# and checks its control fields and its files; lintian, when given, must find no error or warning
# in it.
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
# Without Qt's Wayland plugin a Wayland session runs the game through XWayland, or not at all.
[[ ", $(field Recommends), " == *", qt6-wayland, "* ]] || fail "Recommends: $(field Recommends), no qt6-wayland"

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

# Machine-readable: the game under the MIT licence (Debian's name for it is Expat), the embedded
# font under the OFL, and each licence's text in full in a paragraph of its own.
copyright=$doc/copyright
# The licence named in the paragraph whose first line is "$1" (e.g. "Files: *"), or with --text
# the lines of that licence's text (for a paragraph such as "License: Expat").
paragraph_licence() {
    awk -v first="$1" -v want="${2:-name}" '
        BEGIN { RS = ""; FS = "\n" }
        $1 == first {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^License: /) {
                    in_licence = 1
                    if (want == "name") print substr($i, 10)
                } else if ($i !~ /^ /) {
                    in_licence = 0
                } else if (in_licence && want == "--text") {
                    print $i
                }
            }
        }' "$copyright"
}
if [ -f "$copyright" ]; then
    head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "copyright is not in the machine-readable format"
    [ "$(paragraph_licence "Files: *")" = Expat ] ||
        fail "copyright: the game's files are under '$(paragraph_licence "Files: *")', not Expat (MIT)"
    grep -qx "Copyright: 2026 Luminark" "$copyright" || fail "copyright does not name Luminark for 2026"
    [ "$(paragraph_licence "Files: resources/fonts/*")" = OFL-1.1 ] ||
        fail "copyright: the fonts are under '$(paragraph_licence "Files: resources/fonts/*")', not OFL-1.1"
    mit=$(paragraph_licence "License: Expat" --text)
    for phrase in "Permission is hereby granted, free of charge" "The above copyright notice" \
        'THE SOFTWARE IS PROVIDED "AS IS"'; do
        grep -qF " $phrase" <<<"$mit" || fail "copyright lacks the MIT text ($phrase)"
    done
    ofl=$(paragraph_licence "License: OFL-1.1" --text)
    for phrase in "SIL OPEN FONT LICENSE Version 1.1" "Reserved Font Name" "TERMINATION"; do
        grep -q " .*$phrase" <<<"$ofl" || fail "copyright lacks the OFL text ($phrase)"
    done
else
    fail "no /usr/share/doc/tile-puzzle/copyright"
fi

# What a software centre reads: the licences of the program as built, font included, and this
# version's release, as the changelog has it too.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
    grep -qx "  <project_license>MIT AND OFL-1.1</project_license>" "$metainfo" ||
        fail "metainfo: $(grep project_license "$metainfo" || echo "no project_license")"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
        fail "metainfo has no release $version"
fi
changelog=$(zcat "$doc/changelog.gz" 2>/dev/null | head -1)
[ "$changelog" = "tile-puzzle ($version) unstable; urgency=medium" ] || fail "changelog opens with: $changelog"

if [ -n "$lintian" ]; then
    if [ "${lintian%-NOTFOUND}" != "$lintian" ]; then
        fail "lintian missing (./scripts/setup.sh test)"
    elif ! "$lintian" --fail-on error,warning "$deb"; then
        fail "lintian found errors or warnings"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in $build/$deb"
    exit 1
fi
echo "$build/$deb: control fields and contents as expected"
