#!/usr/bin/env bash
# The whole tutorial in the real window under a virtual X server, with real mouse input
# (xdotool): the driver reads `state` and clicks, swipes and drags where the tutorial's hand
# points, at half its logical point (the 540 x 960 window shows the 1080 x 1920 screen), up to the
# closing gift, which it takes with a click; then the saves say the tutorial is finished.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test

start_xserver
start_game --save-dir "$save" --log --now 2026-12-22T10:00:00 --seed 5
wid=$(find_game_window) || fail "no eggfarm window"

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
mouse_to() { xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"; }
click_at() { mouse_to "$1" "$2"; settle 1; xdotool click 1; settle 3; }
drag_mouse() {  # X1 Y1 X2 Y2
    mouse_to "$1" "$2"
    settle 1
    xdotool mousedown 1
    settle 2
    local i
    for i in $(seq 1 12); do
        mouse_to "$(awk -v a="$1" -v b="$3" -v i="$i" 'BEGIN { print a + (b - a) * i / 12 }')" \
            "$(awk -v a="$2" -v b="$4" -v i="$i" 'BEGIN { print a + (b - a) * i / 12 }')"
        settle 1
    done
    xdotool mouseup 1
    settle 3
}

steps=""
for i in $(seq 600); do
    read_state
    tutorial_field 2 >/dev/null || break
    step=$(tutorial_field 2)
    if [ "$(tutorial_field 4)" != waiting ]; then
        send "frames 15"
        continue
    fi
    case " $steps " in *" $step "*) ;; *) steps="$steps $step" ;; esac
    IFS=$'\t' read -r kind name x y x2 y2 <<<"$(pointer_line)"
    case "$kind" in
        button | chicken) click_at "$x" "$y" ;;
        egg) drag_mouse "$(awk -v x="$x" 'BEGIN { print x - 70 }')" "$y" "$(awk -v x="$x" 'BEGIN { print x + 70 }')" "$y" ;;
        pair) drag_mouse "$x" "$y" "$x2" "$y2"; send "wait 1" ;;
        *) fail "the player's turn at step $step points at nothing" ;;
    esac
done
[ "$steps" = " Start EggOut EggIn EggInAll Buyer Merge Buff" ] || fail "the steps came as:$steps"
read_state
point=$(on_state '$1 == "button" && $2 == "GiftBasicButton" { print $3, $4; f = 1 } END { exit !f }') ||
    fail "no closing gift after the tutorial"
gems=$(state_text rareText)
read -r gx gy <<<"$point"
click_at "$gx" "$gy"
send "wait 1"
read_state
[ "$(state_text rareText)" = $((gems + 100)) ] || fail "the closing gift left $(state_text rareText) gems (from $gems)"
read_dump
expect_save GameSystem Tutorial false
[ -n "${EGGFARM_SHOTS:-}" ] && { mkdir -p "$EGGFARM_SHOTS"; send "screenshot $EGGFARM_SHOTS/tutorial-window-after.png"; settle; }
finish_game
echo "PASS tutorial window"
