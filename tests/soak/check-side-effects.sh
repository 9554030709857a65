#!/usr/bin/env bash
# Plays a short scripted session of the real game on a virtual X display, under strace, and
# reports what it did to the world outside its window: every file it opened for writing, every
# directory it made or file it removed, and every socket other than the display server's.
#
#   tests/soak/check-side-effects.sh [path/to/tile-puzzle]     (default: build/release/tile-puzzle)
#   tests/soak/check-side-effects.sh --no-trace build/asan/tile-puzzle
#   SHOT_DIR=/tmp/shots tests/soak/check-side-effects.sh      (pictures of the session as well)
#
# --no-trace plays the same session without strace and exits with the game's own status: with
# the sanitizer build that is a leak check of the real program (LeakSanitizer cannot run under
# ptrace).
#
# Needs xvfb-run, xdotool, strace and python3. Exits 1 when the game wrote anything or opened a
# socket to anything but the display. The raw trace is kept in $TRACE_DIR (default: a temporary
# directory) for a closer look.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
trace_it=1
if [ "${1:-}" = "--no-trace" ]; then
    trace_it=0
    shift
fi
game="$(realpath "${1:-$here/../../build/release/tile-puzzle}")"
trace_dir="${TRACE_DIR:-$(mktemp -d)}"
mkdir -p "$trace_dir"
trace="$trace_dir/strace.log"

for tool in xvfb-run xdotool strace python3; do
    command -v "$tool" >/dev/null || {
        echo "missing: $tool" >&2
        exit 2
    }
done
[ -x "$game" ] || {
    echo "no game at $game" >&2
    exit 2
}

# The session runs inside the virtual display: start the game, wait for its window, play.
session="$trace_dir/session.sh"
cat >"$session" <<'SESSION'
#!/usr/bin/env bash
set -euo pipefail
game="$1"
trace="$2"
if [ "$3" = 1 ]; then
    strace -f -qq -s 256 -o "$trace" \
        -e trace=open,openat,openat2,creat,mkdir,mkdirat,unlink,unlinkat,rename,renameat,renameat2,truncate,socket,connect,bind,execve \
        "$game" &
else
    "$game" &
fi
strace_pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Tile$' | head -1)"
sleep 2

at() { # x y: a left click at a place in the main window
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
key() {
    xdotool key --window "$window" "$1"
    sleep 0.2
}
shot() { # a picture of the screen into $SHOT_DIR, when set, to see that the session plays
    if [ -n "${SHOT_DIR:-}" ]; then
        import -window root "$SHOT_DIR/$1.png"
    fi
}

# The main window keeps its designed 411x464: the settings list starts at 10,58 and the board,
# square, covers 26,96 to 385,455 in cells about 90 wide.
tile_centres=()
for row in 0 1 2 3; do
    for column in 0 1 2 3; do
        tile_centres+=("$((26 + 45 + 90 * column)) $((96 + 45 + 90 * row))")
    done
done

for game_round in 1 2 3; do
    at 205 134 # new game
    sleep 0.5
    for sweep in 1 2; do
        for centre in "${tile_centres[@]}"; do
            at $centre
        done
    done
    shot "game-$game_round"
    key Left
    key Tab
    key space
    at 24 22 # back to the settings
    sleep 0.5
done
at 205 360      # the style switch row
at 350 330      # the speed box
at 24 22        # the drawer
sleep 0.5
shot drawer
at 380 300      # the shade closes it
sleep 0.5
at 205 408      # the footer: the about window
sleep 1
shot about
about="$(xdotool search --onlyvisible --name 'ルミナーク' | head -1 || true)"
if [ -n "$about" ]; then
    xdotool mousemove --window "$about" 205 232 click 1 # its banner closes it
    sleep 0.5
fi

# Quit as a window manager asks a window to close: WM_DELETE_WINDOW.
python3 - "$window" <<'CLOSE'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = ClientMessage()
event.type = 33  # ClientMessage
event.window = window
event.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.format = 32
event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.data[1] = 0  # CurrentTime
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
CLOSE

for _ in $(seq 50); do
    kill -0 "$strace_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$strace_pid" 2>/dev/null; then
    echo "the game did not quit when its window was closed" >&2
    kill "$strace_pid"
    exit 3
fi
wait "$strace_pid"
SESSION
chmod +x "$session"

if [ "$trace_it" = 0 ]; then
    status=0
    xvfb-run -a -s "-screen 0 1600x1200x24" "$session" "$game" "$trace" 0 || status=$?
    echo "the game exited with status $status"
    exit "$status"
fi
xvfb-run -a -s "-screen 0 1600x1200x24" "$session" "$game" "$trace" 1

python3 - "$trace" "$game" <<'REPORT'
import re, sys

trace, game = sys.argv[1], sys.argv[2]
writes, made, removed, sockets, programs, reads = [], [], [], [], [], []
write_flags = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
# Read by every program that links these libraries; anything else read is listed.
system = re.compile(r"^(/usr/|/lib|/etc/ld\.so|/etc/fonts/|/proc/|/sys/|/dev/|/var/cache/fontconfig/)")
for line in open(trace, encoding="utf-8", errors="replace"):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(.*)$", line.strip())
    if not m:
        continue
    call, args, result = m.groups()
    ok = not result.startswith("-1")
    outcome = "done" if ok else "failed: " + result.split("(")[0].replace("-1 ", "").strip()
    paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
    path = paths[0] if paths else args
    if call in ("open", "openat", "openat2", "creat"):
        if call == "creat" or any(f in args for f in write_flags):
            writes.append((path, ok, outcome))
        elif ok and not system.match(path) and path != game:
            reads.append((path, True, outcome))
    elif call in ("mkdir", "mkdirat"):
        made.append((path, ok, outcome))
    elif call in ("unlink", "unlinkat", "rename", "renameat", "renameat2", "truncate"):
        removed.append((f"{call} {' -> '.join(paths)}", ok, outcome))
    elif call == "connect":
        where = re.search(r'sun_path=(@?"[^"]*")|sin6?_addr=inet_(?:pton|addr)\(([^)]*)\)', args)
        sockets.append((where.group(0) if where else args, ok, outcome))
    elif call == "execve" and path != game:
        programs.append((path, ok, outcome))

def show(title, items):
    print(f"{title}: {len(set(items))}")
    for path, _, outcome in sorted(set(items)):
        print(f"    {path}  [{outcome}]")

show("other programs run", programs)
show("files opened for writing", writes)
show("directories made", made)
show("files removed or renamed", removed)
show("socket connections", sockets)
show("files read outside the system's directories", reads)

# /dev/null takes a child's output; the display server is the game's own window.
display = re.compile(r"/tmp/\.X11-unix/X\d+")
bad = [i for i in programs + made + removed if i[1]]
bad += [i for i in writes if i[1] and i[0] != "/dev/null"]
bad += [i for i in sockets if i[1] and not display.search(i[0])]
print("verdict:", "nothing outside the window" if not bad else f"{len(bad)} side effects")
sys.exit(1 if bad else 0)
REPORT
