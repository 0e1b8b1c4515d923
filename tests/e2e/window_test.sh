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

source "$(dirname "$0")/x11.sh"
start_xserver

# 600 frames at 60 a second: about ten seconds of window to play with.
"$bin" --save-dir "$dir/save" --frames 600 --screenshot "$dir/shot.png" --log 2>"$dir/log" &
gpid=$!
# xdotool's name search cannot match Hangul here: find the window by class, then read its title.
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
PYTHONPATH="$(dirname "$0")" python3 - "$dir/shot.png" <<'PY' || fail "the screenshot does not look like the farm"
import sys
import eggpng
pic = eggpng.load(sys.argv[1])
assert (pic.width, pic.height) == (540, 960), f"size {pic.width}x{pic.height}"
r, g, b = pic.px(270, 4)
assert r > 230 and g > 225 and b > 200, f"top bar is {r, g, b}"
r, g, b = pic.px(150, 600)
assert g > r and g > b, f"field is {r, g, b}"
ink = sum(1 for y in range(18, 58) for x in range(55, 160) if sum(pic.px(x, y)) < 450)
assert ink > 40, f"only {ink} dark pixels in the gold counter"
PY
echo "window test passed"
