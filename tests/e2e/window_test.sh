#!/usr/bin/env bash
# Starts the real game window under a virtual X server, clicks and drags it with real mouse
# events, resizes it, and checks the log and the screenshot it writes on its last frame.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- log:"
    grep -v '퀘스트' "$dir/log" | tail -40 || true
    exit 1
}

# Our own X server on a free display number.
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x2000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$dir/display")"
# The X and GL libraries leak a little at exit; our own leaks are checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy

# 600 frames at 60 a second: about ten seconds of window to play with.
"$bin" --save-dir "$dir/save" --frames 600 --screenshot "$dir/shot.png" --log 2>"$dir/log" &
gpid=$!
# xdotool's name search cannot match Hangul here: find the window by class, then read its title.
source "$(dirname "$0")/find_window.sh"
# Found only once mapped and titled "달걀 농장" (see find_game_window).
wid=$(find_game_window) || fail "no eggfarm window titled 달걀 농장"
sleep 0.5

# The 540 x 960 window shows the 1080 x 1920 screen at half size.
xdotool mousemove --window "$wid" 270 600 click 1
sleep 0.2
xdotool mousemove --window "$wid" 90 37 click 1  # the gold counter in the top bar
sleep 0.2
xdotool mousemove --window "$wid" 200 500 mousedown 1
for y in 480 460 440 420 400; do xdotool mousemove --window "$wid" 200 "$y"; sleep 0.03; done
xdotool mouseup 1
sleep 0.2
# A square window: the screen is letterboxed with bars left and right; the window's centre is
# still the screen's centre.
xdotool windowsize "$wid" 800 800
sleep 0.5
xdotool mousemove --window "$wid" 400 400 click 1
sleep 0.2
xdotool windowsize "$wid" 540 960
sleep 0.3

wait "$gpid" || fail "eggfarm exited with $?"
gpid=""

grep -qF "sdl: window 540x960" "$dir/log" || fail "no window was opened"
grep -qF "pointer down at (540, 1200) on the field" "$dir/log" || fail "the field click did not arrive at (540, 1200)"
grep -qE "pointer down at \(180, 74\) on UI '" "$dir/log" || fail "the click on the gold counter did not reach the UI"
grep -qF "pointer down at (400, 1000) on the field" "$dir/log" || fail "the drag did not start at (400, 1000)"
grep -qF "pointer down at (540, 960)" "$dir/log" || fail "the letterboxed click did not map to the screen's centre"
downs=$(grep -c "pointer down at" "$dir/log" || true)
[ "$downs" -eq 4 ] || fail "4 presses made $downs pointer downs (a press counted twice or got lost)"
grep -qF "sdl: screenshot $dir/shot.png" "$dir/log" || fail "no screenshot was written"

# The picture: a 540 x 960 PNG with the cream top bar, the green field, and dark Korean labels in
# the counter slots.
python3 - "$dir/shot.png" <<'PY' || fail "the screenshot does not look like the farm"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, chunks = 8, {}
idat = b""
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR":
        w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
assert (w, h) == (540, 960), f"size {w}x{h}"
bpp = {2: 3, 6: 4}[ctype]
raw = zlib.decompress(idat)
stride = w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px = lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
r, g, b = px(270, 4)
assert r > 230 and g > 225 and b > 200, f"top bar is {r, g, b}"
r, g, b = px(150, 600)
assert g > r and g > b, f"field is {r, g, b}"
ink = sum(1 for y in range(18, 58) for x in range(55, 160) if sum(px(x, y)) < 450)
assert ink > 40, f"only {ink} dark pixels in the gold counter"
PY
echo "window test passed"
