#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a free desktop would read there.
#
# check-desktop-install.sh CMAKE BUILD_DIR PREFIX APP_ID EXECUTABLE "ICON SIZES" \
#                          DESKTOP_FILE_VALIDATE APPSTREAMCLI
#
# EXECUTABLE is the game's path under the prefix, e.g. games/tile-puzzle.
set -euo pipefail

cmake=$1 build=$2 prefix=$3 app_id=$4 executable=$5 sizes=$6
desktop_file_validate=${7:-} appstreamcli=${8:-}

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

[ -x "$prefix/$executable" ] || fail "$executable is not installed"

if [ -f "$desktop" ]; then
    # desktop-file-validate exits non-zero only for errors; warnings count here too, hints
    # are shown but do not fail.
    if ! out=$("$desktop_file_validate" "$desktop" 2>&1) || grep -qE "(error|warning):" <<<"$out"; then
        fail "desktop-file-validate: $out"
    elif [ -n "$out" ]; then
        echo "$out"
    fi
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ "${executable##*/}" = "${exec_line%% *}" ] || fail "Exec=$exec_line, but the game is $executable"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon" = "$app_id" ] || fail "Icon=$icon, but the icons are installed as $app_id"
else
    fail "no desktop entry at ${desktop#"$prefix"/}"
fi

if [ -f "$metainfo" ]; then
    # Pedantic too: the one remark allowed is the upper-case letter in the application ID, which
    # stays, since renaming it would move the user's desktop entry.
    if ! out=$("$appstreamcli" validate --pedantic --no-net "$metainfo" 2>&1); then
        fail "appstreamcli validate: $out"
    elif remarks=$(grep -E '^[EWIP]: ' <<<"$out" | grep -v ': cid-contains-uppercase-letter '); then
        fail "appstreamcli validate --pedantic: $remarks"
    fi
    # Licences as a software centre shows them: the game's own, and the font built into it.
    grep -qx "  <project_license>MIT AND OFL-1.1</project_license>" "$metainfo" ||
        fail "metainfo: $(grep project_license "$metainfo" || echo "no project_license")"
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

# It starts from there and keeps running until it is stopped (timeout's 124), rather than ending
# at once on a missing library or a crash.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/$executable" >/dev/null 2>&1 || status=$?
[ "$status" = 124 ] || fail "the installed game ended with status $status within 3 s of starting"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree at $prefix"
    exit 1
fi
echo "installed tree at $prefix is complete and valid"
