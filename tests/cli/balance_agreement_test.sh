#!/usr/bin/env bash
# The balance simulator plays the game's own farm: for a few seeds, a sequence of purchases,
# merges, upgrades, quest claims and a gem reward is played through the simulator and, as the
# script it writes, through the headless game, from the same saved start; both must leave the
# same books, value for value.
set -euo pipefail
game="$1"
balance="$2"
assets="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A purchase draws its kind from the odds, on each side from its own random source; with every
# chance at 0 both buy the first kind, so the books compare exactly.
mkdir "$work/assets"
for f in "$assets"/*; do
    [ "$(basename "$f")" = Data ] || ln -s "$f" "$work/assets/"
done
cp -r "$assets/Data" "$work/assets/Data"
python3 - "$work/assets/Data/SkillData.json" <<'EOF'
import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    skills = json.load(f)
skills["chickenUpgradePercentDic"] = {
    tag: [0.0] * len(chances) for tag, chances in skills["chickenUpgradePercentDic"].items()}
with open(path, "w", encoding="utf-8") as f:
    json.dump(skills, f, ensure_ascii=False)
EOF
export EGGFARM_ASSETS="$work/assets"

# The farm's books: the files the model keeps, without the day stamp and the seconds of play
# (the simulator's frames are not the game's).
books() {
    awk -F'\t' '$1 ~ /^(Cost|EggCounts|ChickenSave|ChickenCreateCounts|ChickenRewardLv|LogData|ChickenData|SkillUpgradeLv|ChickenUpgradeLv|QuestList)$/ &&
                !($1 == "QuestList" && ($2 == "QuestDateTag" || $2 == "playTimeCountTag"))' | sort
}
value() { awk -F'\t' -v f="$1" -v k="$2" '$1 == f && $2 == k { print $4 }' "$3"; }

for seed in 1 2 3; do
    sim="$work/sim$seed"
    save="$work/game$seed"
    "$balance" --agree --seed "$seed" --steps 40 --out "$sim" >/dev/null ||
        fail "seed $seed: the simulator exited $?"
    books < "$sim/books.txt" > "$sim/sim.txt"
    # The sequence did something worth comparing.
    [ "$(value LogData AddChickenBtnTag "$sim/sim.txt")" -gt 0 ] || fail "seed $seed: no purchase"
    [ "$(value LogData mergeTag "$sim/sim.txt")" -gt 0 ] || fail "seed $seed: no merge"
    grep -qP '^SkillUpgradeLv\t[A-Za-z]+Passive\tint\t[1-9]' "$sim/sim.txt" ||
        fail "seed $seed: no upgrade"

    args=()
    while read -r file key type v; do args+=(--set "$file" "$key" "$type" "$v"); done < "$sim/start.txt"
    "$game" --save-dir "$save" "${args[@]}" >/dev/null || fail "seed $seed: --set exited $?"
    "$game" --headless --scene game --save-dir "$save" --now 2027-01-04T10:00:00 --seed "$seed" \
        --script "$sim/script.txt" >/dev/null 2>"$work/err" ||
        fail "seed $seed: the game exited $? on the simulator's script: $(cat "$work/err")"
    "$game" --save-dir "$save" --dump-saves | books > "$sim/game.txt"
    diff "$sim/sim.txt" "$sim/game.txt" > "$work/diff" ||
        fail "seed $seed: the books differ (< simulator, > game):
$(cat "$work/diff")"
done
# A run of the simulator is its seed's: the same arguments give the same farms.
"$balance" --days 2 --players idle,casual --seed 5 --out "$work/run1" >/dev/null
"$balance" --days 2 --players idle,casual --seed 5 --out "$work/run2" >/dev/null
for f in run-idle.csv run-casual.csv levels.csv quests.csv upgrades.csv; do
    cmp -s "$work/run1/$f" "$work/run2/$f" || fail "two runs with seed 5 differ in $f"
done
[ "$(wc -l < "$work/run1/run-casual.csv")" -gt 20 ] || fail "the casual run has too few samples"
echo "balance agreement test passed: 3 seeded sequences leave the same books; runs repeat"
