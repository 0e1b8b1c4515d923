#!/usr/bin/env bash
# The balance simulator's first start is the game's tutorial: the headless game plays it on a
# fresh save doing what the hand points at, takes the closing gift after a video, and its books
# must equal what the simulator's active player leaves after the same tutorial. Left out: the
# egg stock and the eggs collected (after the boost step the farm runs and the boost collects
# what the hens lay, on the scene's own timers), the seconds of play, the time stamps and the
# boost's seconds left.
set -euo pipefail
bin="$1"
balance="$2"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/tutorial/lib.sh"
begin_test

books() {
    awk -F'\t' '$1 ~ /^(Cost|ChickenSave|ChickenCreateCounts|ChickenRewardLv|LogData|ChickenData|SkillUpgradeLv|ChickenUpgradeLv|QuestList)$/ &&
                !($1 == "QuestList" && ($2 == "QuestDateTag" || $2 == "playTimeCountTag" || $2 == "eggInputCountTag"))' | sort
}
"$balance" --tutorial --players active --out "$dir/sim" >/dev/null || fail "the simulator exited $?"
books < "$dir/sim/active-books.txt" > "$dir/sim.txt"
[ "$(awk -F'\t' '$1 == "ChickenData" && $2 == "ChickenLv" { print $4 }' "$dir/sim.txt")" = 2 ] ||
    fail "the simulator's tutorial did not reach level 2"

start_game --headless --save-dir "$save" --now 2027-01-04T10:00:00 --seed 1 --ads-video-length=1
for i in $(seq 200); do
    wait_turn
    tutorial_field 2 >/dev/null || break
    act
done
read_state
has_button GiftAdButton || fail "no closing gift after the tutorial"
take_gift_after_video
finish_game
"$bin" --save-dir "$save" --dump-saves | books > "$dir/game.txt"
diff "$dir/sim.txt" "$dir/game.txt" > "$dir/diff" ||
    fail "the tutorial's books differ (< simulator, > game):
$(cat "$dir/diff")"
echo "balance tutorial test passed: the simulator's tutorial leaves the game's books"
