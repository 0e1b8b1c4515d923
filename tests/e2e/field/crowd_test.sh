#!/usr/bin/env bash
# The farm at its biggest stays playable, in the real window with real mouse input (xdotool):
# the egg field and the chicken field at their highest levels, 40 chickens (one of every level
# below the top and eleven of the top level, which cannot merge, so no drop joins two), a full egg
# field, five drop boxes and the drone (gift waits cut to a second or two). Every chicken is picked
# up by a click at a point of it that `state` says nothing drawn in front of it covers (lower on
# the screen is in front), then the drone is caught and every box opened the same way, which
# brings the field to 45 chickens. EGGFARM_SHOTS=DIR keeps a picture of the crowd.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test
source "$here/../gifts/lib.sh"

win() { awk -v v="$1" 'BEGIN { printf "%d", v / 2 + 0.5 }'; }
mouse_to() { xdotool mousemove --window "$wid" "$(win "$1")" "$(win "$2")"; }
click() {  # X Y
    mouse_to "$1" "$2"
    xdotool click 1
    settle 3
}
button_point() { on_state -v n="$1" '$1 == "button" && $2 == n { print $3, $4; f = 1 } END { exit !f }'; }

# The crowd's geometry, from the last state (logical pixels): each chicken's and box's touch
# circle and the ground height (world y) that orders drawing, lower in front.
#   free KIND N: a point of the actor's touch circle that nothing drawn in front of it (and not the
#                drone) covers, or exit 1;
#   next PICKED: "N X Y" for the first chicken not in PICKED (",1,4,") that has a free point;
#   unblock PICKED: for the first chicken not in PICKED, "N X Y DX DY": a chicken in front of it
#                with a free point, and the roomiest point of the field to take it to;
#   unblockbox N: the same for box N.
crowd() {  # MODE ARGS...
    on_state -v mode="$1" -v a1="${2:-}" -v a2="${3:-}" '
        # (The top kinds are drawn a third bigger, and so are their touch circles: 100 pixels.)
        $1 == "chicken" { n++; cx[n] = $7; cy[n] = $8 + 10; r[n] = 105; g[n] = $6 - 0.5; k[n] = "chicken"; i[n] = ++nc; at[nc] = n }
        $1 == "box" { n++; cx[n] = $5; cy[n] = $6; r[n] = 80; g[n] = 9.6 - $6 / 100 - 0.6; k[n] = "box"; i[n] = ++nb; bat[nb] = n }
        $1 == "drone" { dx = $6; dy = $7 + 20; drone = 1 }
        function near(px, py, j, r) { return (px - cx[j]) ^ 2 + (py - cy[j]) ^ 2 < r ^ 2 }
        # Boxes that landed on one spot (a crowded field leaves no free ground) do not hide each
        # other: a click there opens whichever is on top, and the next click the next one.
        function covered(px, py, t,   j) {
            if (drone && (px - dx) ^ 2 + (py - dy) ^ 2 < 105 ^ 2) return 1
            for (j = 1; j <= n; j++) if (j != t && !(k[j] == "box" && k[t] == "box") && g[j] <= g[t] + 0.02 && near(px, py, j, r[j])) return 1
            return 0
        }
        function free(t,   m) {
            split("0 0 0 35 -45 0 45 0 0 -45 -40 40 40 40 -50 -30 50 -30 0 60", o, " ")
            for (m = 1; m < 20; m += 2) {
                fx = cx[t] + o[m]; fy = cy[t] + o[m + 1]
                if (!covered(fx, fy, t)) return 1
            }
            return 0
        }
        # A chicken in front of actor t with a free point of its own, and where to take it.
        function unblock(t,   j, best) {
            if (!t) return 0
            best = 0
            for (j = 1; j <= n; j++)
                if (j != t && k[j] == "chicken" && g[j] <= g[t] + 0.02 && near(cx[t], cy[t], j, r[j]) && free(j))
                    if (!best || g[j] < g[best]) { best = j; bx = fx; by = fy }
            if (!best) return 0
            roomy()
            printf "%d %.0f %.0f %d %d\n", i[best], bx, by, rx, ry
            return 1
        }
        function roomy(   x, y, j, d, best) {
            best = -1
            for (x = 340; x <= 780; x += 40)
                for (y = 380; y <= 1420; y += 40) {
                    d = 1e9
                    for (j = 1; j <= n; j++) d = ((x - cx[j]) ^ 2 + (y - cy[j]) ^ 2 < d) ? (x - cx[j]) ^ 2 + (y - cy[j]) ^ 2 : d
                    if (d > best) { best = d; rx = x; ry = y }
                }
        }
        END {
            if (mode == "free") {
                t = a1 == "chicken" ? at[a2] : bat[a2]
                if (!t || !free(t)) exit 1
                printf "%.0f %.0f\n", fx, fy; exit 0
            }
            if (mode == "unblockbox") exit !unblock(bat[a1])
            for (c = 1; c <= nc; c++) if (index(a1, "," c ",") == 0) {
                if (mode == "next" && free(at[c])) { printf "%d %.0f %.0f\n", c, fx, fy; exit 0 }
                if (mode == "unblock") exit !unblock(at[c])
            }
            exit 1
        }'
}
free_point() { crowd free "$@"; }
chicken_state() { on_state -v want="$1" '$1 == "chicken" && ++n == want { print $4 }'; }

# The drone flies on between a look at the state and the press that follows it: a press meant for
# a chicken may meet the drone and open its popup, and the next press may land on the popup's
# video button. A player closes what opened and goes on: this takes the drone's or a box's basic
# gift and closes a finished video, then reads a fresh state. True if something was closed.
close_popups() {
    local point px py n closed=1
    for ((n = 0; n < 20; n++)); do
        read_state
        if point=$(button_point AdCloseButton) || point=$(button_point DroneBasicButton) ||
            point=$(button_point BoxBasicButton); then
            read -r px py <<<"$point"
            click "$px" "$py"
            closed=0
        elif on_state '$1 == "label" && $2 ~ /^AdOverlayPanel\// { f = 1 } END { exit !f }'; then
            send "wait 0.5"  # the video plays to its end before it can be closed
        else
            return "$closed"
        fi
    done
    fail "a popup stayed open through 20 tries to close it"
}
drone_gifts() {  # the drone gifts the last dump books, of every kind
    echo $(($(save_value LogData droneGoldTag || printf 0) + $(save_value LogData droneRareTag || printf 0) +
        $(save_value LogData droneEggTag || printf 0)))
}

make_quick_gifts "$dir/assets"
mkdir -p "$save"
sets=(--set SkillUpgradeLv MaxEggFieldLvPassive int 10000
      --set SkillUpgradeLv MaxChickenFieldLvPassive int 10000
      --set SkillUpgradeLv OutEggSpeedPassive int 50
      --set Cost CostGold long 100000)
for lv in $(seq 1 29); do sets+=(--set ChickenSave "$(printf 'Chicken%02d' "$lv")" int 1); done
sets+=(--set ChickenSave Chicken30 int 11)
"$bin" --save-dir "$save" "${sets[@]}" >/dev/null || fail "--set refused the crowded farm"

start_xserver
start_game --save-dir "$save" --log --now 2026-12-22T10:00:00 --seed 11 --assets "$assets"
wid=$(find_game_window) || fail "no eggfarm window"
settle

# The crowd builds up: a full egg field, five boxes and the drone.
full() {
    [ "$(state_text eggCountText)" = "$(state_text eggCountText | awk -F/ '{ print $2 "/" $2 }')" ] &&
        [ "$(on_state '$1 == "box" { n++ } END { print n + 0 }')" = 5 ] && drone_line >/dev/null
}
poll 120 1 full || fail "no full field with five boxes and the drone after two minutes"
chickens=$(count_chickens)
[ "$chickens" = 40 ] || fail "the crowded farm has $chickens chickens, not 40"
eggs=$(state_text eggCountText)
[ -n "${EGGFARM_SHOTS:-}" ] && { mkdir -p "$EGGFARM_SHOTS"; send "screenshot $EGGFARM_SHOTS/crowd.png"; settle; }

# 1. Every chicken picked up: held (Select) while the button is down and moves a little, then
# put down. One hidden behind others waits until a chicken in front of it has been carried off
# to the roomiest part of the field, as a player would clear the way.
lift() {  # N X Y [DX DY]: press on chicken N, move, release; ok if it was held
    local held=""
    mouse_to "$2" "$3"
    xdotool mousedown 1
    settle 1
    # Lifted once the finger moves past the drag threshold.
    mouse_to "$(($2 + 30))" "$3"
    settle 1
    mouse_to "$(($2 + 40))" "$3"
    settle 2
    read_state
    [ "$(chicken_state "$1")" = Select ] && held=yes
    if [ -n "${4:-}" ]; then
        local s
        for s in 1 2 3 4 5 6 7 8; do
            mouse_to "$(($2 + ($4 - $2) * s / 8))" "$(($3 + ($5 - $3) * s / 8))"
            settle 1
        done
        settle 6
    fi
    xdotool mouseup 1
    settle 2
    [ -n "$held" ]
}
picked=","
count=0
met=0
for ((round = 0; round < 400 && count < chickens; round++)); do
    if close_popups; then met=$((met + 1)); fi
    if next=$(crowd next "$picked"); then
        read -r c x y <<<"$next"
        if lift "$c" "$x" "$y"; then
            picked="$picked$c,"
            count=$((count + 1))
        fi
    elif move=$(crowd unblock "$picked"); then
        read -r c x y tx ty <<<"$move"
        if lift "$c" "$x" "$y" "$tx" "$ty" && [ "${picked/,$c,/}" = "$picked" ]; then
            picked="$picked$c,"
            count=$((count + 1))
        fi
    else
        send "wait 0.5"  # the chickens walk on and uncover it
    fi
done
[ "$count" = "$chickens" ] ||
    fail "$count of $chickens chickens could be picked up ($eggs eggs on the field; picked: $picked)"
read_state
[ "$(count_chickens)" = "$chickens" ] || fail "picking the chickens up changed their number"

# 2. The drone caught: its popup, and the gift taken. (One met on the way above has flown off
# faster; the next comes a second or two after, each flies for 14 s.)
read_dump
gifts_before=$(drone_gifts)
caught=""
for ((try = 0; try < 80; try++)); do
    read_state
    if line=$(drone_line); then
        read -r _ _ _ flying dx dy <<<"$line"
        if [ "$flying" = flying ]; then
            click "$dx" "$((${dy%.*} + 20))"
            read_state
            if point=$(button_point DroneBasicButton); then
                read -r px py <<<"$point"
                click "$px" "$py"
                caught=yes
                break
            fi
        fi
    fi
    send "wait 0.5"
done
[ -n "$caught" ] || fail "the drone could not be caught"
read_dump
[ "$(drone_gifts)" -gt "$gifts_before" ] || fail "the drone's gift was not booked"

# 3. Every box opened (a rare one through its popup's basic button): each hatches a chicken. The
# next drone may fly into the way between a look and a click: its popup is taken (a video it
# started closed) and the box tried again. A box hidden behind chickens waits until one in front
# of it has been carried off.
opened=0
for ((try = 0; try < 100 && opened < 5; try++)); do
    if close_popups; then continue; fi
    boxes=$(on_state '$1 == "box" { n++ } END { print n + 0 }')
    clicked=""
    for ((b = 1; b <= boxes; b++)); do
        point=$(free_point box "$b") || continue
        read -r x y <<<"$point"
        click "$x" "$y"
        clicked=yes
        break
    done
    if [ -z "$clicked" ]; then
        # Every box is behind chickens: one in front of the first is carried off.
        if move=$(crowd unblockbox 1); then
            read -r c x y tx ty <<<"$move"
            lift "$c" "$x" "$y" "$tx" "$ty" || true
        else
            send "wait 0.5"
        fi
        continue
    fi
    read_state
    if point=$(button_point BoxBasicButton); then
        read -r px py <<<"$point"
        click "$px" "$py"
    fi
    settle 30
    read_state
    # Counted by the chickens hatched (a box's chicken may come a frame late; more boxes land).
    opened=$(($(count_chickens) - chickens))
done
[ "$opened" = 5 ] || fail "only $opened of the five boxes could be opened"
[ "$(count_chickens)" = 45 ] || fail "five boxes on 40 chickens left $(count_chickens)"
read_dump
opens=$(( $(save_value LogData basicBoxOpenTag || printf 0) + $(save_value LogData rareBoxOpenTag || printf 0) ))
[ "$opens" = 5 ] || fail "the saves count $opens boxes opened, not 5"
[ -n "${EGGFARM_SHOTS:-}" ] && { send "screenshot $EGGFARM_SHOTS/crowd-after.png"; settle; }
finish_game
echo "crowd test passed: $chickens chickens picked up (popups of a drone met on the way closed: $met), the drone caught, five boxes opened"
