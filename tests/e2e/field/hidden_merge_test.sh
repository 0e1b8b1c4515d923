#!/usr/bin/env bash
# A merge in the real window, then the window hidden before the merge has played out, then the
# game killed with SIGKILL while hidden (no frame runs): the merge was booked when the chickens
# met, so the saves hold the new chicken and not the two it was made of.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
mouse_to() { xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"; }
saved_count() {  # TAG
    "$bin" --save-dir "$save" --dump-saves |
        awk -F'\t' -v k="$1" '$1 == "ChickenSave" && $2 == k { v = $4 } END { print v + 0 }'
}

start_xserver
mkdir -p "$save"
"$bin" --save-dir "$save" --set Cost CostGold long 100000 >/dev/null || fail "--set refused the gold"
start_game --save-dir "$save" --log --now 2026-12-22T10:00:00 --seed 5
wid=$(find_game_window) || fail "no eggfarm window"
settle

pair=""
for ((bought = 0; bought < 5; bought++)); do
    read_state
    pair=$(chicken_pair) && break
    at=$(on_state '$1 == "button" && $2 == "BuyChickenButton" && !f++ { print $3, $4 } END { exit !f }') ||
        fail "the buy button cannot be pressed"
    read -r x y <<<"$at"
    mouse_to "$x" "$y"
    xdotool click 1
    settle 10
done
[ -n "$pair" ] || fail "five chickens and no two of a level"
read -r level ax ay bx by <<<"$pair"
tag_a=$(printf 'Chicken%02d' "$level")
tag_b=$(printf 'Chicken%02d' $((level + 1)))

# Picked up at one chicken and dropped where the other stands now.
mouse_to "$ax" "$ay"
xdotool mousedown 1
settle
for i in 1 2 3 4 5 6 7 8; do
    mouse_to "$(awk -v a="$ax" -v b="$bx" -v i=$i 'BEGIN { printf "%.0f", a + (b - a) * i / 10 }')" \
        "$(awk -v a="$ay" -v b="$by" -v i=$i 'BEGIN { printf "%.0f", a + (b - a) * i / 10 }')"
    settle 1
done
read_state
target=$(on_state -v lv="$level" '$1 == "chicken" && $3 == lv && $4 != "Select" && !f++ { print $7, $8 } END { exit !f }') ||
    fail "the chicken to merge with is gone"
read -r bx by <<<"$target"
mouse_to "$bx" "$by"
settle 1
xdotool mouseup 1
settle 2
read_state
merging=$(on_state '$1 == "chicken" && $4 == "Merge" { n++ } END { print n + 0 }')
[ "$merging" -eq 2 ] || fail "the drop started no merge ($merging chickens merging)"

# Hidden mid-merge, then killed: no frame ran the merge's end.
xdotool windowunmap "$wid"
sleep 0.5
kill -9 "$gpid"
wait "$gpid" 2>/dev/null || true
gpid=""

[ "$(saved_count "$tag_b")" -ge 1 ] || fail "the merged $tag_b is not in the saves"
merges=$("$bin" --save-dir "$save" --dump-saves | awk -F'\t' '$1 == "LogData" && $2 == "mergeTag" { print $4 }')
[ "$merges" = 1 ] || fail "the merge log says '$merges', not 1"
total=$("$bin" --save-dir "$save" --dump-saves | awk -F'\t' '$1 == "ChickenSave" { n += $4 } END { print n + 0 }')
[ "$total" -eq $((bought - 1)) ] || fail "$total chickens saved after $bought bought and one merge (two became one)"
echo "hidden merge test passed"
