#!/usr/bin/env bash
# Takes the README's two pictures from the real game, headless and seeded, so they come out the
# same each time: a farm in play with its buyers waiting, and the moment of a sale.
# Usage: docs/images/make_shots.sh [path/to/eggfarm]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../../build/app/eggfarm}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
save="$dir/save"
set_saved() {  # FILE KEY TYPE VALUE
    "$bin" --save-dir "$save" --set "$1" "$2" "$3" "$4"
}
mkdir -p "$save"
"$bin" --no-tutorial --headless --save-dir "$save" --frames 5 --now 2026-12-22T10:00:00 --seed 11 >/dev/null
set_saved Cost CostGold long 250000
set_saved EggCounts Egg int 60
set_saved SkillUpgradeLv MaxChickenFieldLvPassive int 4
# Seven chickens bought a moment apart, the field left to play for 50 s, then a sale.
{
    for i in 1 2 3 4 5 6 7; do
        echo "press BuyChickenButton"
        [ "$i" -lt 7 ] && echo "wait 0.3"
    done
    echo "wait 50"
    echo "screenshot $here/farm.png"
    echo "press BuyerSellButton"
    echo "wait 0.2"
    echo "screenshot $here/sale.png"
} >"$dir/play.txt"
"$bin" --no-tutorial --scene game --headless --save-dir "$save" --now 2026-12-22T10:01:00 --seed 11 --window 540x960 \
    --script "$dir/play.txt"
echo "wrote $here/farm.png and $here/sale.png"
