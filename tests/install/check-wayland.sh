#!/usr/bin/env bash
# Plays the game as a native Wayland client of Weston, through real pointer and keyboard input:
# Weston runs with its X11 backend in a window on a private virtual X display, and the clicks and
# keys xdotool sends to that window reach the game as Wayland input. A click on the new-game
# button starts a game, a click on a tile beside the gap moves it, the footer opens the about
# window; with the about window maximised, and then full screen, the footer clicked again leaves
# the game connected (a new game started after it shows); closing the main window by its title
# bar ends the game with status 0 and nothing on stderr, the sanitizers' checks included.
#
# check-wayland.sh GAME
#
# Needs xvfb, xauth, xdotool, weston, qt6-wayland, imagemagick and python3 (./scripts/setup.sh
# test). Every wait is for something seen on the screen or in the compositor's scene graph, with a
# limit for a busy machine; the work folder is kept when a step fails.
set -euo pipefail
# A step that fails inside $(...) ends the check too.
shopt -s inherit_errexit

game=$1
reader="$(cd "$(dirname "$0")" && pwd)/wayland-screen.py"

for tool in Xvfb xauth mcookie xdotool weston weston-debug import python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool missing (./scripts/setup.sh test)"
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid="" weston_pid="" game_pid="" passed=false
cleanup() {
    for pid in $game_pid $weston_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if $passed; then rm -rf "$work"; else echo "work folder kept: $work" >&2; fi
}
trap cleanup EXIT

# The top-level windows, the topmost first: title, a tab, drawn area, content area.
windows() { python3 "$reader" windows; }
# Ends the check with REASON. Called inside $(...) too, so it writes to stderr, and the caller's
# assignment fails with it.
fail() {
    {
        echo "FAIL: $*"
        echo "--- windows (title, drawn area, content area):"
        windows || true
        echo "--- the game's stderr:"
        cat "$work/stderr" 2>/dev/null || true
        echo "--- weston's log, last lines:"
        tail -5 "$work/weston.log" 2>/dev/null || true
        if import -window root "$work/screen.png" 2>/dev/null; then
            echo "--- the screen: $work/screen.png"
        fi
    } >&2
    exit 1
}
step() { echo "$(date +%T) $*"; }

# A private X display, on a number the X server finds free itself, open to this check's cookie
# alone. The server reads every cookie in its file whatever display it is filed under; the
# display's own entry is added once its number is known.
cookie=$(mcookie)
export XAUTHORITY=$work/xauthority
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie"
Xvfb -displayfd 3 -nolisten tcp -auth "$XAUTHORITY" -screen 0 1280x900x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 600; i++)); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb ended"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb never gave its display number"
DISPLAY=:$(cat "$work/display")
export DISPLAY
xauth -q add "$DISPLAY" . "$cookie"

# Weston in a 1200 by 850 window on that display, on a socket of its own, with a black desktop
# and no panel. Without --idle-time=0 it would blank the screen after 5 minutes.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-check-$$
cat >"$work/weston.ini" <<'EOF'
[shell]
background-color=0xff000000
panel-position=none
EOF
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --width=1200 \
    --height=850 --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
output=""
for ((i = 0; i < 600; i++)); do
    output=$(sed -n 's/.*x11 output [0-9x]*, window id \([0-9]*\).*/\1/p' "$work/weston.log")
    [ -n "$output" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log"; fail "weston ended"; }
    sleep 0.1
done
if [ -z "$output" ] || [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    fail "weston never came up"
fi
# Keys go to the window with the X input focus (without one, to the window under the pointer).
for ((i = 0; i < 100; i++)); do
    xdotool windowfocus "$output" 2>/dev/null && break
    sleep 0.1
done

main=Tile
about="タイル：ルミナーク"

# area TITLE [content]: the window's drawn area, or its content area, "LEFT TOP RIGHT BOTTOM".
area() {
    windows | awk -F '\t' -v title="$1" -v part="${2:-drawn}" '$1 == title && !found {
        split($2, n, " "); first = part == "content" ? 5 : 1
        print n[first], n[first + 1], n[first + 2], n[first + 3]; found = 1 }'
}
# look WHAT TITLE: where the control is in the window, once it is there and still
# (wayland-screen.py find).
look() { python3 "$reader" find "$1" "$2"; }
# until_seen WHAT COMMAND...: runs COMMAND until it prints something, and prints that. Fails the
# check when the game has ended, or after 90 s (the sanitizer build on a busy machine).
until_seen() {
    local what=$1 found end=$((SECONDS + 90))
    shift
    while [ $SECONDS -lt $end ]; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
        found=$("$@" || true)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.2
    done
    fail "no $what within 90 s"
}
# The compositor draws the pointer into the picture: while pictures are taken it waits in the
# corner of the screen farthest from the main window.
park() {
    local l t r b
    read -r l t r b <<<"$(area "$main")"
    xdotool mousemove --window "$output" $(((l + r) / 2 < 600 ? 1190 : 10)) \
        $(((t + b) / 2 < 425 ? 840 : 10))
}
click() {
    xdotool mousemove --window "$output" "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.1
    park
}
# Weston's own keys, on the active window: Super+Tab switches to the other window, Super+Shift+F
# makes the window full screen.
keys() { xdotool key --clearmodifiers "$1"; }
on_top() { [ "$(windows | awk -F '\t' 'NR == 1 { print $1 }')" = "$1" ] && echo yes; }
# gap_at ROW COLUMN: the board, once its gap is there.
gap_at() {
    local board
    board=$(look board "$main")
    [ "$(cut -d ' ' -f 1,2 <<<"$board")" != "$1 $2" ] || echo "$board"
}
# fills drawn|content: the about window's area, once it is the whole screen.
fills() { [ "$(area "$about" "$1")" != "0 0 1200 850" ] || echo yes; }

env -u DISPLAY QT_QPA_PLATFORM=wayland "$game" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!

until_seen "main window" area "$main" >/dev/null
park
button=$(until_seen "settings page" look settings "$main")
step "the settings page is on the screen, the new-game button at ${button/ /,}"

# new_game: clicks the new-game button and waits for the tile page's board; prints the board.
new_game() {
    local board
    # shellcheck disable=SC2086
    click $button
    local row col
    board=$(until_seen "board after a click on the new-game button" look board "$main")
    read -r row col _ <<<"$board"
    step "a new game: the gap in row $((row + 1)), column $((col + 1))" >&2
    echo "$board"
}
board=$(new_game)

# A click on a tile beside the gap moves the tile into it.
read -r row col x1 x2 x3 x4 y1 y2 y3 y4 <<<"$board"
xs=("$x1" "$x2" "$x3" "$x4") ys=("$y1" "$y2" "$y3" "$y4")
if [ "$row" -gt 0 ]; then to=$((row - 1)); else to=$((row + 1)); fi
click "${xs[col]}" "${ys[to]}"
until_seen "move of the clicked tile" gap_at "$to" "$col" >/dev/null
step "a click on the tile in row $((to + 1)), column $((col + 1)) moved it into the gap"

# back_to_settings: the tile page's back arrow, the first 48 of the tool bar's 48 by 45 at its
# left.
back_to_settings() {
    local l t
    read -r l t _ _ <<<"$(area "$main" content)"
    click $((l + 24)) $((t + 22))
    until_seen "settings page after the back arrow" look settings "$main" >/dev/null
}
# footer: clicks the footer, found as the settings page's lowest line of text.
footer() {
    local place
    place=$(until_seen "footer" look footer "$main")
    # shellcheck disable=SC2086
    click $place
}

back_to_settings
footer
until_seen "about window" area "$about" >/dev/null
step "the footer opened the about window at $(area "$about")"

# Maximised by its title bar's middle button, the about window covers the main window: Super+Tab
# brings the main window back on top, as a player would, for the footer.
buttons=$(until_seen "about window's title bar" look buttons "$about")
read -r _ _ mx my _ <<<"$buttons"
click "$mx" "$my"
until_seen "maximised about window" fills drawn >/dev/null
step "the about window is maximised: $(area "$about")"

# played_on STATE: with the about window in STATE behind the main window, the footer clicked,
# and a new game after it: the game is still connected, and the about window keeps its state.
played_on() {
    keys super+Tab
    until_seen "main window on top" on_top "$main" >/dev/null
    footer
    board=$(new_game)
    [ "$(area "$about")" = "0 0 1200 850" ] ||
        fail "the about window is no longer $1: $(area "$about")"
    step "footer clicked with the about window $1: the game plays on"
    back_to_settings
}
played_on maximised

keys super+Tab
until_seen "about window on top" on_top "$about" >/dev/null
keys super+shift+f
until_seen "full-screen about window" fills content >/dev/null
step "the about window is full screen: $(area "$about" content)"
played_on "full screen"

# Closed by the main window's title bar: the game ends, quietly.
buttons=$(until_seen "main window's title bar" look buttons "$main")
read -r cx cy _ <<<"$buttons"
click "$cx" "$cy"
for ((i = 0; i < 600; i++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 60 s after its window was closed"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ ! -s "$work/stderr" ] || fail "the game printed on stderr"
step "closed by its title bar: the game ended with status 0 and nothing on stderr"
passed=true
echo "the game plays under Wayland through a compositor's real input"
