#!/usr/bin/env bash
# Starts the game under a headless Wayland compositor (Weston) on Qt's Wayland plugin, as a
# Wayland session without XWayland would run it, and checks that its window shows the settings
# page and that it prints nothing on stderr.
#
# check-wayland.sh GAME
#
# Needs weston, qt6-wayland and imagemagick (./scripts/setup.sh test).
set -euo pipefail

game=$1

for tool in weston weston-screenshooter convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (./scripts/setup.sh test)"; exit 1; }
done

work=$(mktemp -d)
weston_pid="" game_pid=""
cleanup() {
    for pid in $game_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A black desktop without a panel, so that the game's window is all there is to see. The
# screenshooter needs --debug, and the pixman renderer: with the default one it hangs.
cat >"$work/weston.ini" <<'EOF'
[shell]
background-color=0xff000000
panel-position=none
EOF
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-check
unset DISPLAY
weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
    --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for ((i = 0; i < 300; i++)); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log"; echo "FAIL: weston ended"; exit 1; }
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log"; echo "FAIL: weston has no socket"; exit 1; }

QT_QPA_PLATFORM=wayland "$game" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!

# Fraction of the picture's pixels near a colour.
share_of() { convert "$1" -alpha off -fuzz 12% -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:mean]' info:; }

# The window is on screen once the desktop is no longer all black. The settings page is the one
# whose new-game button fills some 16 % of the window with turquoise (the tile page has only its
# toolbar's thin line of it, 0.4 %); around it the page is light.
shown=false
mkdir "$work/shots"
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || break
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1) || true
    shot=$(ls "$work"/shots/*.png 2>/dev/null | head -1)
    if [ -n "$shot" ]; then
        window=$(convert "$shot" -trim -format '%wx%h%X%Y' info: 2>/dev/null || true)
        if [[ "$window" =~ ^([0-9]+)x([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 300 ] &&
            [ "${BASH_REMATCH[2]}" -ge 300 ]; then
            convert "$shot" -crop "$window" +repage "$work/window.png"
            turquoise=$(share_of "$work/window.png" "#00CED1")
            light=$(convert "$work/window.png" -colorspace Gray -threshold 85% -format '%[fx:mean]' info:)
            if awk -v t="$turquoise" -v l="$light" 'BEGIN { exit !(t > 0.08 && l > 0.4) }'; then
                shown=true
                break
            fi
        fi
    fi
    sleep 0.5
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    fail "the game ended with status $status"
elif ! $shown; then
    fail "no settings page on the screen within 60 s: window ${window:-none}, turquoise ${turquoise:-?}, light ${light:-?}"
else
    echo "the settings page is on the Wayland screen: window $window, turquoise $turquoise, light $light"
fi
# The check is about starting and showing: the game is stopped by a signal, not closed.
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
if [ -s "$work/stderr" ]; then
    fail "the game printed on stderr:"
    cat "$work/stderr"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) under Wayland"
    exit 1
fi
echo "the game runs natively under Wayland, quietly"
