#!/usr/bin/env bash
# Plays a keyboard-only session of the real game under the Orca screen reader, on a virtual X
# display with the accessibility bus, and prints what Orca said at each step: the combo box
# changed, a new game started from the keyboard, a move refused at a border, and the game won
# by arrow keys, the solution coming from the driver's seeded generator (ScreenReaderDriver.cpp).
#
#   tests/screenreader/check-screen-reader.sh build/asan/tests/screenreader/screen_reader_driver
#
# Orca speaks to no speech server here ("speechServerFactory": ""); it writes every utterance as
# a SPEECH OUTPUT line into its debug log, kept in $WORK_DIR (default: a temporary directory).
# Needs xvfb-run, openbox, orca, dbus-run-session, xdotool and python3. Exits 1 when a step was
# not spoken as a blind player needs it: the page after the new game, the moved tile and the gap
# after every move, the refusal, the combo box's value after its change, the win after the last
# move.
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

# A private home for Orca, with no speech server: it then only logs what it would say.
rm -rf "$work/home" "$work/run"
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
orca -u "$HOME/orca" --debug-file="$log" &
pids+=($!)
for _ in $(seq 100); do
    grep -q "SPEECH OUTPUT" "$log" 2>/dev/null && break
    sleep 0.1
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$driver" "$work/solution" &
pids+=($!)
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
xdotool windowactivate --sync "$window"
sleep 2

spoken() { grep -c "SPEECH OUTPUT" "$log" || true; }
# step NAME: what is said from here on belongs to this step.
step() { echo "$(spoken) $1" >>"$steps"; }
# heard MARK PATTERN [SECONDS]: waits until Orca has said PATTERN since MARK.
heard() {
    local end=$((SECONDS + ${3:-6}))
    while [ $SECONDS -lt $end ]; do
        if grep "SPEECH OUTPUT" "$log" | tail -n +"$(($1 + 1))" | grep -q -- "$2"; then
            return 0
        fi
        sleep 0.1
    done
    echo "not heard: $2" >&2
    return 1
}
# quiet MARK: waits until Orca has said something since MARK and then nothing for a while.
quiet() {
    local end=$((SECONDS + 30)) last=-1 now
    while [ $SECONDS -lt $end ]; do
        now="$(spoken)"
        if [ "$now" -gt "$1" ] && [ "$now" -eq "$last" ]; then
            return 0
        fi
        last="$now"
        sleep 2
    done
}
# key_until KEY PATTERN: presses KEY until Orca names what PATTERN matches, at most 20 times.
key_until() {
    for _ in $(seq 20); do
        local mark
        mark="$(spoken)"
        xdotool key "$1"
        quiet "$mark"
        if grep "SPEECH OUTPUT" "$log" | tail -n +"$((mark + 1))" | grep -q -- "$2"; then
            return 0
        fi
    done
    echo "never heard: $2" >&2
    return 1
}

step start
# The settings: Tab to the tile shape and change it from square to fit.
key_until Tab "combo box" || true
step "combo box changed"
mark="$(spoken)"
xdotool key Up
heard "$mark" "フィット" 15 || true
quiet "$mark"
sleep 1

# A new game from the keyboard.
key_until Tab "ニューゲーム" || true
step "new game"
mark="$(spoken)"
xdotool key space
heard "$mark" "空き" 20 || true
quiet "$mark"
for _ in $(seq 50); do
    [ -s "$work/solution" ] && break
    sleep 0.1
done

# A move towards the border next to the gap, if there is one: refused.
gap="$(sed -n 's/^gap //p' "$work/solution")"
wall=""
if [ $((gap % 4)) -eq 0 ]; then wall=Right; elif [ $((gap % 4)) -eq 3 ]; then wall=Left;
elif [ $((gap / 4)) -eq 0 ]; then wall=Down; elif [ $((gap / 4)) -eq 3 ]; then wall=Up; fi
if [ -n "$wall" ]; then
    step "refused $wall"
    mark="$(spoken)"
    xdotool key "$wall"
    heard "$mark" "動かせません" 15 || true
    quiet "$mark"
fi

# The game solved by arrow keys: each move waits for Orca to tell the new gap, the last for the
# win.
mapfile -t keys < <(grep -v '^gap ' "$work/solution")
for ((i = 0; i < ${#keys[@]}; i++)); do
    step "move $((i + 1)) ${keys[i]}"
    mark="$(spoken)"
    xdotool key "${keys[i]}"
    if [ $((i + 1)) -eq ${#keys[@]} ]; then
        heard "$mark" "完成" 20 || true
    else
        heard "$mark" "空き" 20 || true
    fi
    quiet "$mark"
done
sleep 2
step end
SESSION
chmod +x "$session"

xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- "$session" "$driver" "$work" ||
    true

python3 - "$work/orca.log" "$work/steps" <<'REPORT'
import re, sys

log, steps = sys.argv[1], sys.argv[2]
said = [m.group(1) for line in open(log, encoding="utf-8", errors="replace")
        for m in [re.search(r"SPEECH OUTPUT: '(.*?)'(?:\{|$)", line)] if m]
marks = [(int(n), name) for n, name in (l.rstrip("\n").split(" ", 1) for l in open(steps))]
faults = []
for (start, name), (end, _) in zip(marks, marks[1:] + [(len(said), "")]):
    lines = said[start:end]
    print(f"{name}:")
    for line in lines:
        print(f"    {line}")
    text = " ".join(lines)
    expected = []
    if name == "new game":
        expected = ["ポコリス", "空き"]
    elif name == "combo box changed":
        expected = ["フィット"]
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
