#!/usr/bin/env bash
# Plays a keyboard-only session of the real game under the Orca screen reader, on a virtual X
# display with the accessibility bus, and prints what Orca said at each step: the combo box
# changed, the speed stepped by a key, a new game started from the keyboard, a tile pressed out of
# line with the gap and a move towards a border (both refused), a move by an arrow key and back by
# Return on the moved tile, which keeps the focus, and the game won by arrow keys, the solution
# coming from the driver's seeded generator (ScreenReaderDriver.cpp).
#
#   tests/screenreader/check-screen-reader.sh build/asan/tests/screenreader/screen_reader_driver
#
# Orca speaks to no speech server here ("speechServerFactory": ""); it writes every utterance as
# a SPEECH OUTPUT line into its debug log, kept in $WORK_DIR (default: a temporary directory).
# Needs xvfb-run, openbox, orca, dbus-run-session, xdotool and python3. Exits 1 when a step was
# not spoken as a blind player needs it: the page after the new game, the moved tile and the gap
# after every move, the refusal, the combo box's value after its change, the speed's name and its
# new value, the win after the last move; when the game, closed by Alt+F4 at the end, exits with
# another status than 0 or with a report from the sanitizers; or when a step could not be played:
# each key waits until Orca has seen it go by and the focus it leads to has arrived (the keys
# reach the game late on a loaded machine, and a key sent early lands on the wrong control), and
# the session stops with the reason when it never does.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
driver="$(realpath "${1:-$here/../../build/asan/tests/screenreader/screen_reader_driver}")"
work="${WORK_DIR:-$(mktemp -d)}"
mkdir -p "$work"
work="$(realpath "$work")"

for tool in xvfb-run openbox orca dbus-run-session xdotool python3; do
    command -v "$tool" >/dev/null || {
        echo "missing: $tool" >&2
        exit 2
    }
done
[ -x "$driver" ] || {
    echo "no driver at $driver" >&2
    exit 2
}

# The sanitizer build's leak check at the game's exit, with what Qt's accessibility bridge leaves
# beside a screen reader. The sanitizer lists what each entry kept out of its report, which the
# exit's check reads.
cat "$here/../lsan.supp" "$here/lsan-beside-a-screen-reader.supp" >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=1"

# A private home for Orca, with no speech server: it then only logs what it would say.
rm -rf "${work:?}/home" "$work/run" "$work/orca.log" "$work/steps" "$work/solution" "$work/exit" \
    "$work/game.err"
mkdir -p "$work/home/orca" "$work/run"
chmod 700 "$work/run"
cat >"$work/home/orca/user-settings.conf" <<'JSON'
{
    "general": {"speechServerFactory": "", "enableTutorialMessages": false, "enableKeyEcho": false,
                "startingProfile": ["Default", "default"], "activeProfile": ["Default", "default"]},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "",
                             "enableTutorialMessages": false, "enableKeyEcho": false}}
}
JSON

session="$work/session.sh"
cat >"$session" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
driver="$1"
work="$2"
log="$work/orca.log"
steps="$work/steps"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
: >"$steps"
pids=()
finish() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
}
trap finish EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
openbox &
pids+=($!)
sleep 1
# Orca opens its log with Python's default 8 KB buffer, so what a quiet step made it say could
# sit unwritten until a later step's output pushed it out (a refused press waited for its key for
# two minutes in 2 runs of 2). Opened line by line, the log is up to date as it is read.
/usr/bin/python3 - -u "$HOME/orca" --debug-file="$log" <<'LAUNCH' &
import builtins, runpy, sys
plain_open = builtins.open
def line_by_line(file, mode="r", *args, **kwargs):
    if "w" in mode and "b" not in mode and not args:
        kwargs.setdefault("buffering", 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_by_line
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
LAUNCH
pids+=($!)
for _ in $(seq 100); do
    grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break
    sleep 0.1
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$driver" "$work/solution" 2>"$work/game.err" &
game=$!
pids+=($game)
window=""
for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Tile$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || {
    echo "the game's window never showed" >&2
    exit 3
}
# The window manager may still be starting on a loaded machine.
for _ in $(seq 30); do
    xdotool windowactivate --sync "$window" 2>/dev/null && break
    sleep 1
done

spoken() { grep -a -c "SPEECH OUTPUT" "$log" || true; }
# step NAME: what Orca says from the next key it is told of belongs to this step. The report
# cuts Orca's log at its own key lines, since Orca writes its log in bursts.
step() { echo "$(keys_seen) $1" >>"$steps"; }
# The object Orca has the focus on, "role | name", as its log last gave it: a change of focus,
# or the object it reports with each event (its name follows the tile's moves).
focus() {
    grep -a -o -E "(to \[[^]]*\]\. Notify|locusOfFocus: \[[^]]*\] activeScript)" "$log" |
        tail -1 | sed -E 's/^(to |locusOfFocus: )\[//; s/\](\. Notify| activeScript)$//'
}
# focus_on PATTERN WHAT: waits up to 120 s (the keys reach a loaded machine's game late) until
# Orca's focus matches PATTERN; fails the session with WHAT otherwise.
focus_on() {
    local end=$((SECONDS + 120))
    while [ $SECONDS -lt $end ]; do
        focus | grep -q -E -- "$1" && return 0
        sleep 0.2
    done
    echo "step failed: the focus never reached $2 (Orca's focus: $(focus))" >&2
    exit 4
}
# Keys Orca has been told of: the game asks it about each key before acting on it. Orca logs the
# release of every key, not always the press (not the arrows on the board).
keys_seen() { grep -a -c "vvvvv PROCESS ATSPI_KEY_RELEASED_EVENT" "$log" || true; }
# press KEY: presses KEY and waits until Orca has seen it go by.
press() {
    local before end
    before="$(keys_seen)"
    xdotool key "$1"
    end=$((SECONDS + 120))
    while [ "$(keys_seen)" -le "$before" ]; do
        [ $SECONDS -lt $end ] || {
            echo "step failed: Orca never saw the key $1" >&2
            exit 4
        }
        sleep 0.2
    done
}
# walk_to KEY PATTERN WHAT: presses KEY (Tab or shift+Tab), each time waiting for the focus to
# move, until it is on what PATTERN matches; at most 8 times.
walk_to() {
    local from
    for _ in $(seq 8); do
        from="$(focus)"
        press "$1"
        for _ in $(seq 300); do
            [ "$(focus)" != "$from" ] && break
            sleep 0.2
        done
        focus | grep -q -E -- "$2" && return 0
    done
    echo "step failed: $1 never reached $3 (Orca's focus: $(focus))" >&2
    exit 4
}
# heard MARK PATTERN SECONDS: waits until Orca has said PATTERN since MARK, at most SECONDS.
heard() {
    local end=$((SECONDS + $3))
    while [ $SECONDS -lt $end ]; do
        grep -a "SPEECH OUTPUT" "$log" | tail -n +"$(($1 + 1))" | grep -q -- "$2" && return 0
        sleep 0.2
    done
    return 1
}
# settle: Orca's log has not grown for a second, so what a key caused has been said.
settle() {
    local size=-1 now
    for _ in $(seq 60); do
        now="$(stat -c %s "$log")"
        [ "$now" -eq "$size" ] && return 0
        size="$now"
        sleep 1
    done
}

# The game opens on the settings, the focus on one of its buttons.
focus_on "^push button \| " "a button of the game at the start"
settle
step start
# The tile shape, reached by Tab, and its value changed from square to fit.
walk_to Tab "^combo box \| " "the tile shape"
settle
step "combo box changed"
mark="$(spoken)"
press Up
heard "$mark" "フィット" 10 || true
settle
# The tile moving speed, the next control: reached by Tab, which reads its name, and stepped up
# from 3 by a key.
step "speed changed"
walk_to Tab "^spin button \| " "the speed"
settle
mark="$(spoken)"
press Up
heard "$mark" "4" 10 || true
settle

# A new game from the keyboard: back to the button, Space, and the board takes the focus.
step "back to the new-game button"
walk_to shift+Tab "^push button \| ニューゲーム$" "the new-game button"
settle
step "new game"
mark="$(spoken)"
press space
focus_on "^push button \| [0-9]+番 " "a tile after the new game"
for _ in $(seq 100); do
    [ -s "$work/solution" ] && break
    sleep 0.1
done
[ -s "$work/solution" ] || {
    echo "step failed: the driver wrote no solution for the new game" >&2
    exit 4
}
heard "$mark" "空き" 10 || true
settle

# The gap's cell in the words of a tile's name, "R行目 C列目", for cell index $1.
cell() { echo "$(($1 / 4 + 1))行目 $(($1 % 4 + 1))列目"; }

gap="$(sed -n 's/^gap //p' "$work/solution")"
# A press on the focused tile, if it is not in line with the gap: refused. Return, which clicks as
# it goes down: Space clicks as it comes up, and with a busy Orca answering Qt late about each key
# (Qt warns of it) a Space went without its click in 1 session of 3.
cell_of_name='([0-9])行目 ([0-9])列目$'
if [[ "$(focus)" =~ $cell_of_name ]] && [ $((BASH_REMATCH[1] - 1)) -ne $((gap / 4)) ] &&
    [ $((BASH_REMATCH[2] - 1)) -ne $((gap % 4)) ]; then
    step "refused press"
    mark="$(spoken)"
    press Return
    heard "$mark" "動かせません" 10 || true
    settle
fi

# A move towards the border next to the gap, if there is one: refused.
wall=""
if [ $((gap % 4)) -eq 0 ]; then wall=Right; elif [ $((gap % 4)) -eq 3 ]; then wall=Left;
elif [ $((gap / 4)) -eq 0 ]; then wall=Down; elif [ $((gap / 4)) -eq 3 ]; then wall=Up; fi
if [ -n "$wall" ]; then
    step "refused $wall"
    mark="$(spoken)"
    press "$wall"
    heard "$mark" "動かせません" 10 || true
    settle
fi

# moved KEY: the gap's cell after the arrow KEY moved a tile into it.
moved() {
    case "$1" in
    Left) gap=$((gap + 1)) ;;
    Right) gap=$((gap - 1)) ;;
    Up) gap=$((gap + 4)) ;;
    Down) gap=$((gap - 4)) ;;
    esac
}
mapfile -t keys < <(grep -v '^gap ' "$work/solution")

# A move made on the tile the focus is on, which keeps the focus through it, as with a click:
# the first key of the solution moves a tile into the gap and takes the focus to it, and Return
# moves it back, the board as it was for the solution.
step "move there ${keys[0]}"
press "${keys[0]}"
focus_on "^push button \| [0-9]+番 $(cell "$gap")$" "the tile moved to $(cell "$gap")"
back_to=$gap
moved "${keys[0]}"
settle
step "move back by Return"
mark="$(spoken)"
press Return
heard "$mark" "番 $(cell "$back_to") 空き $(cell "$gap")" 10 || true
gap=$back_to
settle

# The game solved by arrow keys: the tile the key moves lands on the gap's cell, and the focus
# is on it, named by that cell, before the next key.
for ((i = 0; i < ${#keys[@]}; i++)); do
    step "move $((i + 1)) ${keys[i]}"
    mark="$(spoken)"
    press "${keys[i]}"
    focus_on "^push button \| [0-9]+番 $(cell "$gap")$" "the tile moved to $(cell "$gap")"
    moved "${keys[i]}"
    if [ $((i + 1)) -eq ${#keys[@]} ]; then
        heard "$mark" "完成" 10 || true
    fi
    settle
done
# Closed as a player closes it, by Alt+F4: the game ends.
step close
xdotool key alt+F4
for _ in $(seq 300); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$game" 2>/dev/null; then
    echo "step failed: the game still runs 60 s after Alt+F4" >&2
    exit 4
fi
status=0
wait "$game" || status=$?
echo "$status" >"$work/exit"
step end
SESSION
chmod +x "$session"

# A step that could not be played stops the session with its reason; what was said up to there
# is still reported.
played=0
xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- "$session" "$driver" "$work" ||
    played=$?

heard=0
python3 - "$work/orca.log" "$work/steps" <<'REPORT' || heard=$?
import re, sys

log, steps = sys.argv[1], sys.argv[2]
marks = [(int(n), name) for n, name in (l.rstrip("\n").split(" ", 1) for l in open(steps))]
# Each utterance with the number of keys Orca had been told of when it said it.
said, keys = [], 0
for line in open(log, encoding="utf-8", errors="replace"):
    if "vvvvv PROCESS ATSPI_KEY_RELEASED_EVENT" in line:
        keys += 1
    elif m := re.search(r"SPEECH OUTPUT: '(.*?)'(?:\{|$)", line):
        said.append((keys, m.group(1)))
faults = [] if marks else ["no step was played"]
# A step's key is released after its mark is taken, and what it makes Orca say comes after that.
for i, ((start, name), (end, _)) in enumerate(zip(marks, marks[1:] + [(keys, "")])):
    lo = 0 if i == 0 else start + 1
    lines = [text for at, text in said if lo <= at <= end and text]
    print(f"{name}:")
    for line in lines:
        print(f"    {line}")
    text = " ".join(lines)
    expected = []
    if name == "new game":
        expected = ["ポコリス", "空き"]
    elif name == "combo box changed":
        expected = ["フィット"]
    elif name == "speed changed":
        expected = ["タイル移動速度", r"\b4\b"]
    elif name.startswith("refused"):
        expected = ["動かせません"]
    elif name.startswith("move"):
        last = not marks[marks.index((start, name)) + 1][1].startswith("move")
        expected = [r"\d+番 \d行目 \d列目", "完成！おめでとうございます" if last else "空き \\d行目 \\d列目"]
    for pattern in expected:
        if not re.search(pattern, text):
            faults.append(f"{name}: nothing like {pattern!r}")
print("verdict:", "every step spoken" if not faults else "; ".join(faults))
sys.exit(1 if faults else 0)
REPORT
# The exit: status 0, and nothing from the sanitizers. The entry for the bridge's key events
# names the whole of libQt6Gui, and so kept out a leak of anything Qt's GUI library calls: what it
# kept must be copies of key events alone, 88 bytes each (a QKeyEvent here).
if [ "$played" -eq 0 ]; then
    status=$(cat "$work/exit")
    # "count bytes" of what the entry kept out, from the sanitizer's "Suppressions used:" table.
    kept=$(awk '$3 == "libQt6Gui.so" && $1 ~ /^[0-9]+$/ { print $1, $2 }' "$work/game.err")
    kept_count=${kept% *} kept_bytes=${kept#* }
    if [ -n "$kept" ] && [ "$kept_bytes" -ne $((88 * kept_count)) ]; then
        echo "the game's exit: the entry for Qt's key-event copies kept out $kept_count objects" \
            "of $kept_bytes bytes, which are not key events alone; its stderr:"
        cat "$work/game.err"
        heard=1
    elif [ "$status" -eq 0 ] &&
        ! grep -q -E "ERROR: [A-Za-z]+Sanitizer|runtime error" "$work/game.err"; then
        echo -n "the game's exit: status 0, nothing from the sanitizers"
        [ -z "$kept" ] || echo -n " (Qt's bridge kept $kept_count key event(s), $kept_bytes bytes)"
        echo
    else
        echo "the game's exit: status $status; its stderr:"
        cat "$work/game.err"
        heard=1
    fi
fi
echo "Orca's log: $work/orca.log"
[ "$played" -eq 0 ] || {
    echo "the session stopped before its end" >&2
    exit 1
}
exit "$heard"
