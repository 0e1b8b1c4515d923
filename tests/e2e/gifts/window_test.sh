#!/usr/bin/env bash
# A drone caught and a box opened in the real window under a virtual X server, with real mouse
# input (xdotool): the game reads its gift waits from a copy of the design data cut to a second
# or two, answers `state` through `--script -`, and the driver clicks the flying drone, the
# popup's button, then a box, at half their logical points (the 540 x 960 window shows the
# 1080 x 1920 screen). The saves show what each click paid or hatched.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../field/lib.sh"
begin_test
source "$here/../x11.sh"
source "$here/lib.sh"

make_quick_gifts "$dir/assets"
set_saved ChickenData ChickenLv int 10  # boxes hatch levels 1 to 3
start_xserver
start_game --save-dir "$save" --log --now 2026-12-22T10:00:00 --seed 8 --assets "$assets"
wid=$(find_game_window) || fail "no eggfarm window"

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
click() {  # X Y: a real click at the logical point
    xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"
    xdotool click 1
    settle 3
}
button_point() { on_state -v n="$1" '$1 == "button" && $2 == n { print $3, $4; f = 1 } END { exit !f }'; }

# 1. The drone: clicked where the state says it flies; its popup opens and pays the gift.
poll 60 0.25 drone_line >/dev/null || fail "no drone came"
read -r kind basic _ _ dx dy <<<"$(drone_line)"
read_dump
gold=$(save_value Cost CostGold)
gems=$(save_value Cost CostRare || printf 0)
eggs=$(save_value EggCounts Egg || printf 0)
click "$dx" "$dy"
read_state
point=$(button_point DroneBasicButton) || fail "the click on the drone at $dx $dy opened no popup"
read -r px py <<<"$point"
click "$px" "$py"
read_dump
case "$kind" in
    gold) expect_save Cost CostGold $((gold + basic)); expect_save LogData droneGoldTag 1 ;;
    gems) expect_save Cost CostRare $((gems + basic)); expect_save LogData droneRareTag 1 ;;
    eggs) expect_save EggCounts Egg $((eggs + basic)); expect_save LogData droneEggTag 1 ;;
esac
read_state
has_button DroneBasicButton && fail "the drone's popup stayed open"

# 2. A basic box, away from the drone: one click hatches a chicken of level 1 to 3.
poll 60 0.25 box_line basic >/dev/null || fail "no basic box came"
read -r _ _ bx by <<<"$(box_line basic)"
chickens=$(on_state '$1 == "chicken" { n++ } END { print n + 0 }')
click "$bx" "$by"
read_state
read_dump
expect_save LogData basicBoxOpenTag 1
[ "$(on_state '$1 == "chicken" && $3 <= 3 { n++ } END { print n + 0 }')" = $((chickens + 1)) ] ||
    fail "the click on the box at $bx $by hatched no chicken of level 1 to 3"
grep -qF "on the field" "$log_file" || fail "no click reached the field"

send "screenshot $dir/window.png"
finish_game
python3 "$here/../sale/png_check.py" "$dir/window.png" 540 960 || fail "the screenshot does not show the farm"
echo "gifts window test: drone ($kind $basic) caught, box opened"
