#!/usr/bin/env bash
# A full farm under its panels: a field as full of chickens and eggs as the upgrades allow and a
# buyer list at its most, played headless for a minute and a half through `--script -`. At every
# second (and while a chicken is dragged towards the list) no chicken and no egg reaches under a
# panel that is not a popup: the top bar with the gauges, the bottom bar on the banner, the buyer
# list down the left side, the menu and buff buttons down the right side. The last picture is kept in $EGGFARM_SHOTS, if set, to be looked at.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test

# The panels in logical pixels (farm/field/FieldLayout.h) and how far an actor reaches from the
# point `state` gives for it (chickens: the middle of the body).
TOP=234 BOTTOM=1530 LIST_RIGHT=206 RIGHT=920
CHICKEN_HALF_WIDTH=110 CHICKEN_BELOW=100 CHICKEN_ABOVE=135 EGG_HALF=35

# Prints the actors that reach under a panel; none: prints nothing.
under_panels() {
    on_state -v top=$TOP -v bottom=$BOTTOM -v left=$LIST_RIGHT -v right=$RIGHT \
        -v hw=$CHICKEN_HALF_WIDTH -v below=$CHICKEN_BELOW -v above=$CHICKEN_ABOVE -v e=$EGG_HALF '
        $1 == "chicken" && ($7 - hw < left || $7 + hw > right || $8 - above < top || $8 + below > bottom) { print }
        $1 == "egg" && $5 == "Lie" && ($7 - e < left || $7 + e > right || $8 - e < top || $8 + e > bottom) { print }'
}
check_field() {  # WHEN
    local bad
    bad=$(under_panels)
    [ -z "$bad" ] || fail "$1: under a panel: $bad"
}
count() { on_state -v k="$1" '$1 == k { n++ } END { print n + 0 }'; }

set_saved() {  # FILE KEY TYPE VALUE
    "$bin" --save-dir "$save" --set "$1" "$2" "$3" "$4" || fail "cannot set $1/$2 to $4"
}

mkdir -p "$save"
"$bin" --no-tutorial --headless --scene game --save-dir "$save" --frames 5 --now 2026-12-22T10:00:00 --seed 7 >/dev/null ||
    fail "the first boot exited $?"
set_saved Cost CostGold long 100000000
set_saved SkillUpgradeLv MaxChickenFieldLvPassive int 20
set_saved SkillUpgradeLv MaxEggFieldLvPassive int 4

start_game --headless --scene game --save-dir "$save" --now 2026-12-22T10:01:00 --seed 7
for ((i = 0; i < 25; i++)); do
    send "press BuyChickenButton"
    send "wait 0.2"
done
read_state
check_field "after the purchases"
chickens=$(count chicken)
[ "$chickens" -ge 15 ] || fail "only $chickens chickens on a field for 25"

most_eggs=0
for ((s = 0; s < 90; s++)); do
    send "wait 1"
    read_state
    check_field "after $((s + 1)) s"
    eggs=$(count egg)
    [ "$eggs" -gt "$most_eggs" ] && most_eggs=$eggs
done
[ "$most_eggs" -ge 10 ] || fail "the field never held more than $most_eggs eggs"
has_button BuyerDetailButton || fail "no buyer came in 90 s"

# A chicken held and dragged over the buyer list, then the top bar, stays on the field.
read -r cx cy < <(on_state '$1 == "chicken" && $4 !~ /Merge|OutEgg/ { print $7, $8; exit }')
[ -n "${cx:-}" ] || fail "no chicken to pick up"
send "down $cx $cy"
for p in "$cx 900" "300 900" "120 900" "60 900" "60 600" "60 100" "540 60"; do send "move $p"; done
send "wait 0.5"
read_state
held=$(on_state '$1 == "chicken" && $4 == "Select"')
[ -n "$held" ] || fail "no chicken is held after the drag"
check_field "while a chicken is held over the list and the top bar"
send "up 540 60"
send "wait 1"
read_state
check_field "after the held chicken was let go"

send "screenshot $dir/full.png"
read_state
finish_game
[ -s "$dir/full.png" ] || fail "no picture of the full farm"
if [ -n "${EGGFARM_SHOTS:-}" ]; then mkdir -p "$EGGFARM_SHOTS" && cp "$dir/full.png" "$EGGFARM_SHOTS/"; fi
echo "panels test passed ($chickens chickens, up to $most_eggs eggs)"
