# Helpers for the gift and buff tests, on top of the field tests' (tests/e2e/field/lib.sh).

# make_quick_gifts DIR: an assets folder that is the game's own but for the gift waits, which are
# cut to a second or two, so a drone and boxes come at once (the design data the game reads, not
# a switch in the game). Sets $assets.
make_quick_gifts() {
    assets="$1"
    # The variable would win over --assets.
    unset EGGFARM_ASSETS
    local src="$here/../../../assets"
    mkdir -p "$assets/Data"
    local f
    for f in "$src"/*; do
        [ "$(basename "$f")" = Data ] || ln -s "$(cd "$f" && pwd)" "$assets/$(basename "$f")"
    done
    for f in "$src"/Data/*; do
        [ "$(basename "$f")" = GiftData.json ] || ln -s "$(cd "$(dirname "$f")" && pwd)/$(basename "$f")" "$assets/Data/"
    done
    python3 - "$src/Data/GiftData.json" "$assets/Data/GiftData.json" <<'PY' || fail "cannot write the quick gift data"
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
data["droneDelayRange"] = [1.0, 2.0]
data["dropDelayRange"] = [1.0, 1.5]
json.dump(data, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}

set_saved() {  # FILE KEY TYPE VALUE
    "$bin" --save-dir "$save" --set "$1" "$2" "$3" "$4" || fail "cannot set $1/$2 to $4"
}

# The drone line of the last state, as "kind basic ad state x y", if the drone is out.
drone_line() { on_state '$1 == "drone" { print $2, $3, $4, $5, $6, $7; f = 1 } END { exit !f }'; }
# A box of the kind (basic or rare) away from the drone, as "top_level rare_level x y".
box_line() {  # KIND
    on_state -v k="$1" '
        $1 == "drone" { dx = $6; dy = $7; d = 1 }
        $1 == "box" && $2 == k { n++; lv[n] = $3; rl[n] = $4; x[n] = $5; y[n] = $6 }
        END {
            for (i = 1; i <= n; i++)
                if (!d || (x[i] - dx) ^ 2 + (y[i] - dy) ^ 2 > 250 ^ 2) {
                    sub(/^1-/, "", lv[i]); print lv[i], rl[i], x[i], y[i]; exit 0
                }
            exit 1
        }'
}
buff_line() {  # NAME: "running|off seconds"
    on_state -v n="$1" '$1 == "buff" && $2 == n { print $3, $4; f = 1 } END { exit !f }'
}
# Chickens of a level in the last state.
chickens_of() { on_state -v lv="$1" '$1 == "chicken" && $3 == lv { n++ } END { print n + 0 }'; }
