#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a free desktop would read there.
# Exits 77 (reported by ctest as skipped) when the build has no game executable to install.
#
# check-desktop-install.sh CMAKE BUILD_DIR PREFIX APP_ID EXECUTABLE "ICON SIZES" HAVE_GAME \
#                          DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail

cmake=$1 build=$2 prefix=$3 app_id=$4 executable=$5 sizes=$6 have_game=$7
desktop_file_validate=${8:-} appstreamcli=${9:-}

if [ "$have_game" != 1 ]; then
    echo "skipped: this build has no $executable target to install"
    exit 77
fi
for tool in "$desktop_file_validate" "$appstreamcli"; do
    if [ -z "$tool" ] || [ "${tool%-NOTFOUND}" != "$tool" ]; then
        echo "FAIL: desktop-file-validate or appstreamcli missing (./scripts/setup.sh test)"
        exit 1
    fi
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 ||
    { cat "$prefix.log"; echo "FAIL: cmake --install"; exit 1; }

share=$prefix/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

[ -x "$prefix/bin/$executable" ] || fail "bin/$executable is not installed"

if [ -f "$desktop" ]; then
    # desktop-file-validate exits non-zero only for errors; warnings count here too, hints
    # are shown but do not fail.
    if ! out=$("$desktop_file_validate" "$desktop" 2>&1) || grep -qE "(error|warning):" <<<"$out"; then
        fail "desktop-file-validate: $out"
    elif [ -n "$out" ]; then
        echo "$out"
    fi
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not in bin/"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon" = "$app_id" ] || fail "Icon=$icon, but the icons are installed as $app_id"
else
    fail "no desktop entry at ${desktop#"$prefix"/}"
fi

if [ -f "$metainfo" ]; then
    "$appstreamcli" validate --no-net "$metainfo" || fail "appstreamcli validate"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
else
    fail "no AppStream metainfo at ${metainfo#"$prefix"/}"
fi

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}
for size in $sizes; do
    png=$share/icons/hicolor/${size}x$size/apps/$app_id.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x$size icon"
    elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
        fail "${size}x$size icon is not a PNG"
    elif [ "$(png_size "$png")" != "${size}x$size" ]; then
        fail "${size}x$size icon measures $(png_size "$png")"
    fi
done
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$app_id.svg" 2>/dev/null ||
    fail "no scalable icon"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree at $prefix"
    exit 1
fi
echo "installed tree at $prefix is complete and valid"
