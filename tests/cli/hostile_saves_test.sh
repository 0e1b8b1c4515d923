#!/usr/bin/env bash
# Saves that no game of ours leaves, within what --set accepts: a thousand chickens of every kind,
# a highest level past the chicken table, upgrade levels past their lists, a quest tier past the
# top. The game starts on them with a full field and every value in its range, says what it
# repaired, and a second start finds nothing left to repair.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
NOW=2026-12-22T10:00:00

args=(--save-dir "$dir")
for n in $(seq -w 1 30); do args+=(--set ChickenSave "Chicken$n" int 1000); done
args+=(--set ChickenData ChickenLv int 1000
       --set SkillUpgradeLv MaxEggFieldLvPassive int 10000
       --set SkillUpgradeLv MaxChickenFieldLvPassive int 10000
       --set ChickenUpgradeLv Chicken02 int 20
       --set QuestList QuestDateTag datetime "$NOW"
       --set QuestList mergeLvTag int 3)
"$bin" "${args[@]}" >/dev/null || fail "--set refused values in its ranges"

out=$(printf 'state\n' | "$bin" --no-tutorial --headless --scene game "${args[@]:0:2}" --now "$NOW" --seed 1 --log \
      --script - 2>"$dir/err") || fail "the start on hostile saves exited $?"
chickens=$(printf '%s\n' "$out" | awk -F'\t' '$1 == "chicken"' | wc -l)
count=$(printf '%s\n' "$out" | awk -F'\t' '$1 == "text" && $2 == "chickenCountText" { print $3 }')
eggs=$(printf '%s\n' "$out" | awk -F'\t' '$1 == "text" && $2 == "eggCountText" { print $3 }')
# The lists end at level 40 of the chicken field (5 + 40) and level 9 of the egg field (10 + 90).
[ "$count" = "45/45" ] || fail "the chicken counter shows '$count', not a full field of 45"
[ "$chickens" = 45 ] || fail "$chickens chickens on the field, not 45"
[ "$eggs" = "0/100" ] || fail "the egg counter shows '$eggs', not 0/100"
grep -q "chickens saved for a field of 45" "$dir/err" || fail "the cut to the field was not logged"
grep -q "SkillUpgradeLv/MaxChickenFieldLvPassive = 10000" "$dir/err" || fail "the level repair was not logged"

saved() { "$bin" --save-dir "$dir" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1 == f && $2 == k { print $4 }'; }
[ "$(saved ChickenData ChickenLv)" = 30 ] || fail "the highest level was not brought to the table's 30"
[ "$(saved SkillUpgradeLv MaxChickenFieldLvPassive)" = 40 ] || fail "the chicken field level was not kept at 40"

# Repaired for good: a second start has nothing to mend.
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$NOW" --frames 2 --log 2>"$dir/err2" ||
    fail "the second start exited $?"
if grep -E "out of|left out" "$dir/err2"; then fail "the second start repaired again"; fi
echo "hostile saves test passed"
