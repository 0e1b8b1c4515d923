#!/usr/bin/env bash
# The upgrade menu and the quest menu in the real window under a virtual X server, with real
# mouse input (xdotool): a farm given 1500 gold, 15 gems and thirty-two sales today (with --set)
# opens the upgrade menu from the head-up display, buys an egg-field level (the gold falls by the
# price, the gold-spent quest counts it, the field's egg maximum rises at once), is refused the
# next level for want of gold (nothing changes), then opens the quest menu and claims the first
# tier of the sale quest (30/80/150 for 5/10/20 gems). Every click lands at half the logical point
# `state` reports (the 540 x 960 window shows the 1080 x 1920 screen). Then the saves and a
# screenshot of each menu.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../field/lib.sh"
begin_test

NOW1=2026-12-22T10:00:00
NOW2=2026-12-22T10:01:00  # a minute later, the same day: no offline earnings, no new quests
FIELD_PRICE=1000          # the first egg-field level; the second costs 3000

dumped_value() {  # FILE KEY: a value of the stopped game's saves, or empty
    "$bin" --save-dir "$save" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1 == f && $2 == k { print $4 }'
}
line_of() {  # KIND NAME: the last state's line of that kind and name, fields after the name
    on_state -v k="$1" -v n="$2" '$1 == k && $2 == n { sub(/^[^\t]*\t[^\t]*\t/, ""); print; f = 1 } END { exit !f }'
}
expect_line() {  # KIND NAME WANT
    local got
    got=$(line_of "$1" "$2") || fail "no $1 line for $2"
    [ "$got" = "$3" ] || fail "$1 $2: '$got', wanted '$3'"
}

# 1. A farm that has run once, then given its gold, gems and the day's sales.
mkdir -p "$save"
"$bin" --no-tutorial --headless --scene game --save-dir "$save" --frames 5 --now "$NOW1" --seed 4 >/dev/null 2>&1 ||
    fail "the headless boot exited $?"
"$bin" --save-dir "$save" --set Cost CostGold long 1500 --set Cost CostRare long 15 \
    --set QuestList buyerSaleCountTag int 32 >/dev/null || fail "--set refused the farm's values"
[ "$(dumped_value QuestList buyerSaleCountTag)" = 32 ] || fail "the save does not hold 32 sales"

# 2. The window on its own X server.
start_xserver
start_game --save-dir "$save" --log --now "$NOW2" --seed 4
wid=$(find_game_window) || fail "no eggfarm window"
sleep 0.3

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
click() {  # BUTTON: a real click at the point the last state gives for it
    local at x y
    at=$(on_state -v n="$1" '$1 == "button" && $2 == n && !f++ { print $3, $4 } END { exit !f }') ||
        fail "button $1 cannot be pressed"
    read -r x y <<<"$at"
    xdotool mousemove --window "$wid" "$(win "$x")" "$(win "$y")"
    xdotool click 1
    send "wait 0.5"
}

read_state
expect_line upgrade EggFieldMax $'0\t1000\tyes'
expect_line alert quest on  # thirty-two sales wait for their reward
[ "$(state_text eggCountText)" = "0/10" ] || fail "the egg gauge shows $(state_text eggCountText)"

# 3. The upgrade menu: one level bought, the next refused.
click UpgradeMenuButton
read_state
has_button BuyUpgrade_EggFieldMax || fail "the upgrade menu did not open"
has_button BuyChickenButton && fail "the buy button is not covered by the open menu"
click BuyUpgrade_EggFieldMax
read_state
expect_line upgrade EggFieldMax $'1\t3000\tno'
[ "$(state_text goldText)" = "500" ] || fail "the gold counter shows $(state_text goldText)"
[ "$(state_text eggCountText)" = "0/20" ] || fail "the egg maximum did not rise at once: $(state_text eggCountText)"
expect_line quest UseGold $'1000\t20000\t0\tno'
click BuyUpgrade_EggFieldMax
read_state
expect_line upgrade EggFieldMax $'1\t3000\tno'
[ "$(state_text goldText)" = "500" ] || fail "a refused purchase changed the gold: $(state_text goldText)"
grep -qF "toast: 보유 골드가 부족합니다." "$log_file" || fail "no toast for the refused purchase"
send "screenshot $dir/upgrade.png"
read_state
click UpgradeCloseButton

# 4. The quest menu: the sale quest's first tier.
read_state
has_button QuestMenuButton || fail "the quest menu's button is covered after the upgrade menu closed"
expect_line quest BuyerSale $'32\t30\t0\tyes'
click QuestMenuButton
read_state
has_button ClaimQuest_BuyerSale || fail "the quest menu did not open"
click ClaimQuest_BuyerSale
read_state
expect_line quest BuyerSale $'32\t80\t1\tno'
expect_line alert quest off
[ "$(state_text rareText)" = "20" ] || fail "the gems show $(state_text rareText), wanted 15 + 5"
send "screenshot $dir/quest.png"
read_state
click QuestCloseButton

read_dump
expect_save SkillUpgradeLv MaxEggFieldLvPassive 1
expect_save Cost CostGold 500
expect_save Cost CostRare 20
expect_save QuestList useGoldCountTag 1000
expect_save QuestList buyerSaleLvTag 1
finish_game
grep -qF "sdl: window 540x960" "$log_file" || fail "the game did not run in a 540x960 window"
for shot in upgrade quest; do
    python3 "$here/menu_png_check.py" "$dir/$shot.png" || fail "the $shot screenshot does not show its menu"
done
[ -n "${MENU_SHOTS:-}" ] && cp "$dir/upgrade.png" "$dir/quest.png" "$MENU_SHOTS"/

# 5. After the game has quit, the saves still say so.
for want in "SkillUpgradeLv MaxEggFieldLvPassive 1" "Cost CostGold 500" "Cost CostRare 20" \
    "QuestList useGoldCountTag 1000" "QuestList buyerSaleLvTag 1"; do
    read -r f k v <<<"$want"
    [ "$(dumped_value "$f" "$k")" = "$v" ] || fail "the saves lack $f/$k = $v"
done
echo "menus window test passed"
