#!/usr/bin/env bash
# Starts the real game window under a virtual X server, clicks and drags it with real mouse
# events, resizes it, and checks the log and a screenshot of the window. The game runs
# `--script -`: after every mouse event the driver lets it run a frame or two (settle) and reads
# its answer, so no step waits on the clock. Then a plain run of the window (no script) writes its
# screenshot on its last frame.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
xpid=""
cleanup() {
    stop_game
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' TERM INT
source "$here/field/lib.sh"

start_xserver

start_game --save-dir "$dir/save" --log
# xdotool's name search cannot match Hangul here: find the window by class, then read its title.
# Found only once mapped and titled "달걀 농장" (see find_game_window).
wid=$(find_game_window) || fail "no eggfarm window titled 달걀 농장"
settle

# The 540 x 960 window shows the 1080 x 1920 screen at half size.
xdotool mousemove --window "$wid" 270 600 click 1
settle
xdotool mousemove --window "$wid" 90 37 click 1  # the gold counter in the top bar
settle
xdotool mousemove --window "$wid" 200 500 mousedown 1
settle
for y in 480 460 440 420 400; do
    xdotool mousemove --window "$wid" 200 "$y"
    settle 1
done
xdotool mouseup 1
settle
# A square window: the screen is letterboxed with bars left and right; the window's centre is
# still the screen's centre.
xdotool windowsize "$wid" 800 800
wait_window_size "$wid" 800 800
settle
xdotool mousemove --window "$wid" 400 400 click 1
settle
xdotool windowsize "$wid" 540 960
wait_window_size "$wid" 540 960
settle
send "screenshot $dir/shot.png"
read_state  # answered once the screenshot frame is done
finish_game

grep -qF "sdl: window 540x960" "$log_file" || fail "no window was opened"
grep -qF "pointer down at (540, 1200) on the field" "$log_file" || fail "the field click did not arrive at (540, 1200)"
grep -qE "pointer down at \(180, 74\) on UI '" "$log_file" || fail "the click on the gold counter did not reach the UI"
grep -qF "pointer down at (400, 1000) on the field" "$log_file" || fail "the drag did not start at (400, 1000)"
grep -qF "pointer down at (540, 960)" "$log_file" || fail "the letterboxed click did not map to the screen's centre"
downs=$(grep -c "pointer down at" "$log_file" || true)
[ "$downs" -eq 4 ] || fail "4 presses made $downs pointer downs (a press counted twice or got lost)"
grep -qF "sdl: screenshot $dir/shot.png" "$log_file" || fail "no screenshot was written"

# The picture: a 540 x 960 PNG with the cream top bar, the green field, and dark Korean labels in
# the counter slots.
check_farm_picture() {  # FILE
    PYTHONPATH="$here" python3 - "$1" <<'PY'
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
}
check_farm_picture "$dir/shot.png" || fail "the screenshot does not look like the farm"

# The plain window run: a fixed number of frames, the screenshot on the last one, then it quits.
log_file="$dir/plain.log"
"$bin" --no-tutorial --scene game --save-dir "$dir/save" --frames 30 --screenshot "$dir/plain.png" --log 2>"$log_file" ||
    fail "the plain window run exited with $?"
grep -qF "sdl: window 540x960" "$log_file" || fail "the plain run opened no window"
grep -qF "sdl: screenshot $dir/plain.png" "$log_file" || fail "the plain run wrote no screenshot"
check_farm_picture "$dir/plain.png" || fail "the plain run's screenshot does not look like the farm"
echo "window test passed"
