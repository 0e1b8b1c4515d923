#!/usr/bin/env bash
# A sale to a buyer in the real window under a virtual X server, with real mouse input (xdotool):
# a fresh farm is given a big egg stock in its save, the game runs `--script -` and answers
# `state`; once an ordinary buyer's sell button can be pressed, the driver clicks it at half its
# logical point (the 540 x 960 window shows the 1080 x 1920 screen). Then the saves the sale
# leaves (stock, gold, the lifetime and quest counters) and a screenshot of the window.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../field/lib.sh"
begin_test

STOCK=100000
EGG_PRICE=25  # gold per egg with no upgrades
NOW1=2026-12-22T10:00:00
NOW2=2026-12-22T10:01:00  # a minute later: no offline earnings in between

# Sets the saved egg stock while the game is not running.
set_saved_eggs() {  # COUNT
    "$bin" --save-dir "$save" --set EggCounts Egg int "$1" || fail "cannot set the egg stock to $1"
}

# A value from `--dump-saves` of the stopped game, or empty.
dumped_value() {  # FILE KEY
    "$bin" --save-dir "$save" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1 == f && $2 == k { print $4 }'
}

# 1. A fresh farm, booted once so its save files exist, then given the egg stock.
mkdir -p "$save"
"$bin" --no-tutorial --headless --scene game --save-dir "$save" --frames 5 --now "$NOW1" --seed 7 >/dev/null 2>&1 ||
    fail "the headless boot exited $?"
gold0=$(dumped_value Cost CostGold)
[ -n "$gold0" ] || fail "no saved gold after the first boot"
set_saved_eggs "$STOCK"
[ "$(dumped_value EggCounts Egg)" = "$STOCK" ] || fail "the save does not hold $STOCK eggs"

# 2. The window on its own X server.
start_xserver

start_game --save-dir "$save" --log --now "$NOW2" --seed 7
wid=$(find_game_window) || fail "no eggfarm window"

# Logical screen pixels to window pixels.
win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }

read_dump
expect_save EggCounts Egg "$STOCK"
expect_save Cost CostGold "$gold0"
[ "$(save_value LogData buyerSaleTag || printf 0)" = 0 ] || fail "a fresh farm has sold already"
[ "$(save_value QuestList buyerSaleCountTag || printf 0)" = 0 ] || fail "a fresh farm has a sale quest count"

# 3. Wait for an ordinary buyer whose request the stock covers. A VIP comes 60 s at the earliest,
# so within 50 s of play (100 waits of half a second) every sell button is an ordinary buyer's.
# The button's point must be the same in two states in a row: a row still sliding into place
# (the list re-stacks when a buyer arrives) is not clicked.
sell_point() { on_state '$1 == "button" && $2 == "BuyerSellButton" && !f++ { print $3, $4 } END { exit !f }'; }
point="" last=""
for ((i = 0; i < 100; i++)); do
    send "wait 0.5"
    read_state
    if point=$(sell_point); then
        [ "$point" = "$last" ] && break
        last=$point
    else
        last=""
    fi
    point=""
done
[ -n "$point" ] || fail "no buyer's sell button could be pressed in 50 s of play"
has_button BuyerDetailButton || fail "a buyer row with a sell button but no detail button"
read -r sx sy <<<"$point"

# 4. The click: real mouse input at the window point.
xdotool mousemove --window "$wid" "$(win "$sx")" "$(win "$sy")"
xdotool click 1
send "wait 2"
read_dump
stock=$(save_value EggCounts Egg) || fail "no saved egg stock after the click"
gold=$(save_value Cost CostGold) || fail "no saved gold after the click"
sold=$((STOCK - stock))
[ "$sold" -gt 0 ] || fail "the click on the sell button at $sx $sy sold nothing (stock $stock)"
[ $((gold - gold0)) -eq $((sold * EGG_PRICE)) ] ||
    fail "$sold eggs sold for $((gold - gold0)) gold, wanted $((sold * EGG_PRICE))"
expect_save LogData buyerSaleTag 1
expect_save QuestList buyerSaleCountTag 1
read_state
[ "$(state_text goldText)" = "$gold" ] || fail "the gold counter shows $(state_text goldText), saved $gold"
# No popup came up (a VIP's button opens one): the farm's own buttons are still reachable.
has_button BuyChickenButton || fail "the buy button is covered after the sale"

# 5. A picture of the window, then the end of the input: the game quits on its own.
send "screenshot $dir/window.png"
read_state  # answered once the screenshot frame is done
finish_game
grep -qF "sdl: window 540x960" "$log_file" || fail "the game did not run in a 540x960 window"
grep -qF "sdl: screenshot $dir/window.png" "$log_file" || fail "no screenshot was written"
python3 "$here/png_check.py" "$dir/window.png" 540 960 || fail "the screenshot does not show the farm"

# 6. After the game has quit, the saves still say so.
dumped=$("$bin" --save-dir "$save" --dump-saves)
for want in "$(printf 'EggCounts\tEgg\tint\t%s' "$stock")" "$(printf 'Cost\tCostGold\tlong\t%s' "$gold")" \
    "$(printf 'LogData\tbuyerSaleTag\tint\t1')" "$(printf 'QuestList\tbuyerSaleCountTag\tint\t1')"; do
    grep -qxF "$want" <<<"$dumped" || fail "the saves lack '$want'"
done
echo "sale window test passed: $sold eggs for $((gold - gold0)) gold"
