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
source "$here/../e2e/field/lib.sh"
begin_test
tutorial_flags=()

books() {
    awk -F'\t' '$1 ~ /^(Cost|ChickenSave|ChickenCreateCounts|ChickenRewardLv|LogData|ChickenData|SkillUpgradeLv|ChickenUpgradeLv|QuestList)$/ &&
                !($1 == "QuestList" && ($2 == "QuestDateTag" || $2 == "playTimeCountTag" || $2 == "eggInputCountTag"))' | sort
}
tutorial_field() { on_state -v f="$1" '$1 == "tutorial" { print $f; n = 1 } END { exit !n }'; }
pointer_line() { on_state -v OFS='\t' '$1 == "pointer" { $1 = ""; print substr($0, 2); n = 1 } END { exit !n }'; }

"$balance" --tutorial --players active --out "$dir/sim" >/dev/null || fail "the simulator exited $?"
books < "$dir/sim/active-books.txt" > "$dir/sim.txt"
[ "$(awk -F'\t' '$1 == "ChickenData" && $2 == "ChickenLv" { print $4 }' "$dir/sim.txt")" = 2 ] ||
    fail "the simulator's tutorial did not reach level 2"

start_game --headless --save-dir "$save" --now 2027-01-04T10:00:00 --seed 1 --ads-video-length=1
for i in $(seq 400); do
    read_state
    tutorial_field 2 >/dev/null || break
    if [ "$(tutorial_field 4)" != waiting ]; then
        send "wait 0.5"
        continue
    fi
    IFS=$'\t' read -r kind name x y x2 y2 <<<"$(pointer_line)"
    case "$kind" in
        button) send "tap $x $y" ;;
        chicken) send "tap $x $y"; send "wait 0.8" ;;
        egg) send "drag $(awk -v x="$x" -v y="$y" 'BEGIN { print x - 70, y, x + 70, y }') 0.3" ;;
        pair) send "drag $x $y $x2 $y2 0.8"; send "wait 1.5" ;;
        *) fail "the player's turn at step $(tutorial_field 2) points at nothing" ;;
    esac
    send "wait 0.3"
done
read_state
has_button GiftAdButton || fail "no closing gift after the tutorial"
send "press GiftAdButton"
send "wait 1.5"
send "press AdCloseButton"
send "wait 1"
finish_game
"$bin" --save-dir "$save" --dump-saves | books > "$dir/game.txt"
diff "$dir/sim.txt" "$dir/game.txt" > "$dir/diff" ||
    fail "the tutorial's books differ (< simulator, > game):
$(cat "$dir/diff")"
echo "balance tutorial test passed: the simulator's tutorial leaves the game's books"
