#!/usr/bin/env bash
# The farm in the real window under a virtual X server, played with real mouse input (xdotool):
# the game runs `--script -` and answers `state`; the driver clicks and drags at the window points
# of what it reports (the 540 x 960 window shows the 1080 x 1920 screen at half size). Then the
# saves it leaves and a screenshot of the window.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test
source "$here/flow.sh"

start_xserver

wid=""
start_farm() {
    start_game --save-dir "$save" --log "$@"
    wid=$(find_game_window) || fail "no eggfarm window"
    settle  # the game has drawn into the window it shows
}

# Logical screen pixels to window pixels. After each mouse event the driver lets the game run a
# frame or two (settle), so every down, move and up is seen in a frame of its own.
win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
mouse_to() { xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"; }

input_press() {
    read_state
    local at
    at=$(on_state -v n="$1" '$1 == "button" && $2 == n && !f++ { print $3, $4 } END { exit !f }') ||
        fail "button $1 cannot be pressed"
    read -r x y <<<"$at"
    mouse_to "$x" "$y"
    xdotool click 1
}
input_tap() {
    mouse_to "$1" "$2"
    xdotool click 1
}
input_down() {
    mouse_to "$1" "$2"
    xdotool mousedown 1
    settle
}
input_move() {
    mouse_to "$1" "$2"
    settle 1
}
input_up() {
    mouse_to "$1" "$2"
    settle 1
    xdotool mouseup 1
    settle
}
# The chickens walk on while the driver works: one may have come under the swipe's first touch,
# and then the swipe carries it instead. SWIPE_CARRIED says whether a chicken was held on the way.
input_swipe() {
    SWIPE_CARRIED=""
    input_down "$1" "$2"
    local i
    for i in $(seq 1 15); do
        input_move "$(awk -v a="$1" -v b="$3" -v i="$i" 'BEGIN { printf "%.0f", a + (b - a) * i / 15 }')" \
            "$(awk -v a="$2" -v b="$4" -v i="$i" 'BEGIN { printf "%.0f", a + (b - a) * i / 15 }')"
        if [ "$i" = 3 ]; then
            read_state
            on_state '$1 == "chicken" && $4 == "Select" { f = 1 } END { exit !f }' && SWIPE_CARRIED=yes
        fi
    done
    input_up "$3" "$4"
}

play_first_purchase
play_merge_and_egg
send "screenshot $dir/window.png"
read_state  # answered once the screenshot frame is done
finish_game

grep -qF "sdl: window 540x960" "$log_file" || fail "the game did not run in a 540x960 window"
grep -qF "sdl: screenshot $dir/window.png" "$log_file" || fail "no screenshot was written"
dumped=$("$bin" --save-dir "$save" --dump-saves)
for want in "${FINAL_SAVES[@]}"; do
    grep -qxF "$want" <<<"$dumped" || fail "the saves lack '$want'"
done

# The picture: the window's size, not one flat colour, the field green in the middle.
PYTHONPATH="$here/.." python3 - "$dir/window.png" <<'PY' || fail "the screenshot does not show the farm"
import sys
import eggpng
pic = eggpng.load(sys.argv[1])
assert (pic.width, pic.height) == (540, 960), f"size {pic.width}x{pic.height}"
colours = pic.colours(range(0, pic.width, 4), range(0, pic.height, 4))
assert len(colours) > 200, f"only {len(colours)} colours: a blank picture"
green = sum(1 for y in range(200, 760, 8) for x in range(20, 520, 8)
            if (lambda r, g, b: g > r and g > b)(*pic.px(x, y)))
assert green > 1500, f"only {green} green samples on the field"
PY
echo "field window test passed"
