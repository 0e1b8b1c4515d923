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
    python3 - "$save/$1.sav" "$2" "$3" "$4" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS save_values(seq INTEGER PRIMARY KEY, "
           "key TEXT NOT NULL UNIQUE, type TEXT NOT NULL, value NOT NULL)")
db.execute("INSERT INTO save_values(key, type, value) VALUES(?, ?, ?) ON CONFLICT(key) "
           "DO UPDATE SET type = excluded.type, value = excluded.value",
           (sys.argv[2], sys.argv[3], int(sys.argv[4])))
db.commit()
PY
}
mkdir -p "$save"
"$bin" --headless --save-dir "$save" --frames 5 --now 2026-12-22T10:00:00 --seed 11 >/dev/null
set_saved Cost CostGold long 250000
set_saved EggCounts Egg int 60
set_saved SkillUpgradeLv MaxChickenFieldLvPassive int 4
cat >"$dir/play.txt" <<'PLAY'
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 0.3
press BuyChickenButton
wait 50
screenshot SHOT1
press BuyerSellButton
wait 0.2
screenshot SHOT2
PLAY
sed -i "s|SHOT1|$here/farm.png|; s|SHOT2|$here/sale.png|" "$dir/play.txt"
"$bin" --headless --save-dir "$save" --now 2026-12-22T10:01:00 --seed 11 --window 540x960 \
    --script "$dir/play.txt"
echo "wrote $here/farm.png and $here/sale.png"
