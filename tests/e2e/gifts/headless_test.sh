#!/usr/bin/env bash
# The buffs, the chicken shop and the gifts played headless through `--script -`, each on a save
# set up with `--set`:
#   1. the fast-laying buff paid with gems, run until 50 s are left, quit, and run on after a
#      restart;
#   2. a shop button held for exactly three odds levels, then a fresh press;
#   3. a drone caught and paid, a basic box and a rare box opened (the rare one through a video).
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../field/lib.sh"
begin_test
source "$here/lib.sh"

T1=2026-12-22T10:00:00
T2=2026-12-22T10:02:00  # under two minutes after the first run quit: no offline earnings

# ---- 1. The fast-laying buff with 100 gems saved

set_saved Cost CostRare long 100
set_saved ChickenSave Chicken01 int 1
start_game --headless --scene game --save-dir "$save" --now "$T1" --seed 3
read_state
[ "$(buff_line fast_laying)" = "off 0.0" ] || fail "a fresh farm has a buff running"
send "press FastLayingBuffButton"
read_state
has_button BuffGemButton || fail "the fast-laying offer did not open"
send "press BuffGemButton"
read_state
has_button BuffGemButton && fail "the offer stayed open after paying"
[ "$(state_text rareText)" = 80 ] || fail "paying with gems left $(state_text rareText) gems"
read -r running left <<<"$(buff_line fast_laying)"
[ "$running" = running ] || fail "the fast-laying buff does not run"
awk -v l="$left" 'BEGIN { exit !(l > 119.5 && l <= 120) }' || fail "the buff runs for $left s, not 120"
read_dump
expect_save Cost CostRare 80
expect_save SkillUpgradeLv OutEggSpeedDuobleBuff 1
expect_save QuestList sunpungtimeBuffCountTag 1
expect_save LogData sunpungBuffTag 1
expect_save GameSystem OutEggSpeedDuobleBuff 120

# Ten times as fast: a level-1 hen lays every 11 s, so eight seconds bring one egg at most; under
# the buff (1.1 s and the one-second laying) they bring several (the buff collects them too).
send "wait 8"
read_state
read_dump
laid=$(($(save_value QuestList eggInputCountTag || printf 0) + $(on_state '$1 == "egg" { n++ } END { print n + 0 }')))
[ "$laid" -ge 3 ] || fail "the hen laid $laid eggs in 8 s of the fast-laying buff"

# Run on until 50 s are left, quit (the exit stamps the time left), start again.
read -r _ left <<<"$(buff_line fast_laying)"
send "wait $(awk -v l="$left" 'BEGIN { printf "%.3f", l - 50 }')"
read_state
read -r _ left <<<"$(buff_line fast_laying)"
finish_game
saved=$("$bin" --save-dir "$save" --dump-saves | awk -F'\t' '$1 == "GameSystem" && $2 == "OutEggSpeedDuobleBuff" { print $4 }')
awk -v s="$saved" -v l="$left" 'BEGIN { exit !(s > 49.8 && s < 50.2 && s - l < 0.05 && l - s < 0.05) }' ||
    fail "quitting with $left s left saved $saved"

start_game --headless --scene game --save-dir "$save" --now "$T2" --seed 3
read_state
read -r running again <<<"$(buff_line fast_laying)"
[ "$running" = running ] || fail "the saved buff did not resume"
awk -v a="$again" -v s="$saved" 'BEGIN { exit !(a - s < 0.1 && s - a < 0.1) }' || fail "it resumed with $again s, saved $saved"
read_dump
expect_save SkillUpgradeLv OutEggSpeedDuobleBuff 1
expect_save QuestList sunpungtimeBuffCountTag 1
send "wait 49.5"
read_state
[ "$(buff_line fast_laying | cut -d' ' -f1)" = running ] || fail "the resumed buff ended early"
send "wait 1"
read_state
[ "$(buff_line fast_laying)" = "off 0.0" ] || fail "the resumed buff ran past its 50 s"
finish_game

# ---- 2. Holding a shop button for exactly three odds levels

rm -rf "$save"
three=$(python3 -c 'import json, sys
prices = json.load(open(sys.argv[1]))["chickenUpgradeCostDic"]["Chicken02"]
print(sum(prices[:3]))' "$here/../../../assets/Data/SkillData.json")
set_saved ChickenData ChickenLv int 2
set_saved Cost CostRare long "$three"
: >"$dir/game.log"
start_game --headless --scene game --save-dir "$save" --now "$T1" --seed 3 --log
send "press ShopMenuButton"
read_state
on_state '$1 == "shop" && $2 == "Chicken02" && $3 == "open" { f = 1 } END { exit !f }' ||
    fail "the level 2 row is not open with level 2 reached"
send "hold ShopBuy_Chicken02 3"
read_state
on_state '$1 == "shop" && $2 == "Chicken02" && $4 == 3 { f = 1 } END { exit !f }' ||
    fail "holding the button did not buy exactly three levels"
[ "$(state_text rareText)" = 0 ] || fail "three levels left $(state_text rareText) gems"
grep -q 'toast: ' "$dir/game.log" && fail "the repeats ended with a toast"
send "press ShopBuy_Chicken02"
read_state
grep -qF 'toast: 보유 보석이 부족합니다.' "$dir/game.log" || fail "a fresh press said nothing"
on_state '$1 == "shop" && $2 == "Chicken02" && $4 == 3 { f = 1 } END { exit !f }' ||
    fail "the fresh press with too few gems bought a level"
finish_game

# ---- 3. The drone and the boxes, on quick waits

rm -rf "$save"
make_quick_gifts "$dir/assets"
set_saved ChickenData ChickenLv int 10  # boxes hatch levels 1 to 3, rare ones level 5
start_game --headless --scene game --save-dir "$save" --now "$T1" --seed 8 --assets "$assets" --ads-video-length=1
poll 40 0.25 drone_line >/dev/null || fail "no drone came"
read -r kind basic ad dstate dx dy <<<"$(drone_line)"
[ "$dstate" = flying ] || fail "the drone is $dstate before any touch"
[ "$ad" -eq $((basic * 10)) ] || fail "the drone's video gift is $ad for a gift of $basic"
read_dump
before_gold=$(save_value Cost CostGold)
before_gems=$(save_value Cost CostRare || printf 0)
before_eggs=$(save_value EggCounts Egg || printf 0)
send "tap $dx $dy"
read_state
has_button DroneBasicButton || fail "tapping the drone at $dx $dy opened no popup"
[ "$(drone_line | cut -d' ' -f4)" = stopped ] || fail "the drone flies on under its popup"
send "press DroneBasicButton"
read_state
read_dump
case "$kind" in
    gold) expect_save Cost CostGold $((before_gold + basic)); expect_save LogData droneGoldTag 1 ;;
    gems) expect_save Cost CostRare $((before_gems + basic)); expect_save LogData droneRareTag 1 ;;
    eggs) expect_save EggCounts Egg $((before_eggs + basic)); expect_save LogData droneEggTag 1 ;;
esac
[ "$(drone_line | cut -d' ' -f4)" = emptied ] || fail "the paid drone is not flying off emptied"

poll 40 0.25 box_line basic >/dev/null || fail "no basic box came"
read -r top _ bx by <<<"$(box_line basic)"
[ "$top" = 3 ] || fail "a basic box at level 10 hatches up to $top, not 3"
chickens=$(on_state '$1 == "chicken" { n++ } END { print n + 0 }')
send "tap $bx $by"
read_state
read_dump
expect_save LogData basicBoxOpenTag 1
[ "$(on_state '$1 == "chicken" { n++ } END { print n + 0 }')" = $((chickens + 1)) ] ||
    fail "the basic box at $bx $by hatched no chicken"
hatched=$(on_state '$1 == "chicken" && $3 >= 1 && $3 <= 3 { n++ } END { print n + 0 }')
[ "$hatched" = $((chickens + 1)) ] || fail "the box hatched a chicken above level 3"

poll 80 0.25 box_line rare >/dev/null || fail "no rare box came"
read -r _ rare_lv rx ry <<<"$(box_line rare)"
[ "$rare_lv" = 5 ] || fail "a rare box at level 10 offers level $rare_lv, not 5"
fives=$(chickens_of 5)
send "tap $rx $ry"
read_state
has_button BoxRareButton || fail "tapping the rare box opened no popup"
send "press BoxRareButton"
send "wait 1.2"
read_state
has_button AdCloseButton || fail "no video to watch for the rare chicken"
send "press AdCloseButton"
send "wait 0.2"
read_state
has_button BoxRareButton && fail "the box popup stayed open after the watched video"
[ "$(chickens_of 5)" = $((fives + 1)) ] || fail "the watched video hatched no level 5 chicken"
read_dump
expect_save LogData rareBoxOpenTag 1
finish_game
echo "gifts headless: ok"
