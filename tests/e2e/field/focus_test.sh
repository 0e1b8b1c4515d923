#!/usr/bin/env bash
# The farm in front of the player is the window shown, not the window with the keyboard, as a
# phone app is in front while on the screen. Two runs of a real window under a virtual X server,
# each away for a little over the two minutes that earn an offline gift:
#   unfocused: another window takes the keyboard; the farm plays on all the while (the play-time
#              quest counts it) and, back, offers no gift for a time it was never away;
#   hidden:    the window is unmapped (as a minimised one is); the farm pauses (the play-time
#              quest stands still) and, shown again, offers the gift for the time away, which
#              its basic button pays.
set -euo pipefail
bin="$1"
mode="$2"
away=${FOCUS_AWAY_SECONDS:-125}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
click() {  # X Y: a real click at the logical point
    xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"
    xdotool click 1
    settle 3
}
button_point() { on_state -v n="$1" '$1 == "button" && $2 == n { print $3, $4; f = 1 } END { exit !f }'; }
play_time() { on_state '$1 == "quest" && $2 == "PlayTime" { print $3 }'; }

start_xserver
mkdir -p "$save"
set_saved_long Cost CostGold 10000
start_game --save-dir "$save" --log --now 2026-12-22T10:00:00 --seed 5
wid=$(find_game_window) || fail "no eggfarm window"
settle
# A chicken, so the time away earns gold.
read_state
read -r x y <<<"$(button_point BuyChickenButton)" || fail "the buy button cannot be pressed"
click "$x" "$y"
read_state
[ "$(count_chickens)" = 1 ] || fail "the click on the buy button bought no chicken"
played=$(play_time)

case "$mode" in
    unfocused)
        # The keyboard goes to the root window: the game's window stays shown behind.
        xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n1)" 2>/dev/null ||
            fail "cannot move the keyboard focus away"
        [ "$(xdotool getwindowfocus 2>/dev/null)" != "$wid" ] || fail "the game kept the focus"
        sleep "$away"
        read_state
        now=$(play_time)
        [ "$now" -ge $((played + away - 10)) ] ||
            fail "unfocused for ${away}s the farm played $((now - played))s of it"
        xdotool windowfocus "$wid"
        settle 10
        read_state
        has_button GiftBasicButton && fail "a shown window was paid offline earnings on refocus"
        grep -q "offline earnings" "$log_file" && fail "offline earnings were reckoned"
        echo "focus test (unfocused): played on for $((now - played))s, no gift on refocus"
        ;;
    hidden)
        xdotool windowunmap "$wid"
        sleep "$away"
        xdotool windowmap "$wid"
        settle 10
        read_state
        now=$(play_time)
        [ "$now" -le $((played + 10)) ] ||
            fail "hidden for ${away}s the farm played $((now - played))s of it"
        point=$(button_point GiftBasicButton) || fail "no offline gift after ${away}s hidden"
        line=$(grep -o 'offline earnings: [0-9]* gold for [0-9.]* minutes' "$log_file" | tail -n1)
        read -r _ _ owed _ _ minutes _ <<<"$line"
        awk -v m="$minutes" -v a="$away" 'BEGIN { exit !(m * 60 >= a - 5 && m * 60 <= a + 30) }' ||
            fail "the gift reckons $minutes minutes for ${away}s away"
        [ "$owed" -gt 0 ] || fail "the gift for a chicken's ${minutes} minutes is $owed gold"
        read_dump
        gold=$(save_value Cost CostGold)
        read -r px py <<<"$point"
        click "$px" "$py"
        read_dump
        expect_save Cost CostGold $((gold + owed))
        echo "focus test (hidden): paused, then $owed gold for $minutes minutes away"
        ;;
    *) fail "unknown mode $mode (unfocused or hidden)" ;;
esac
finish_game
