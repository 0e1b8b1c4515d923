#!/usr/bin/env bash
# The farm played headless through `--script -`: a purchase on a fresh save, then more until two
# chickens share a level, the merge, a laid egg swiped into the basket, checked in `state` and
# `dump` at every step. Then file scripts: what they leave, and the lines they refuse.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test
source "$here/flow.sh"

start_farm() { start_game --headless --scene game --save-dir "$save" "$@"; }
input_press() { send "press $1"; }
input_tap() { send "tap $1 $2"; }
input_down() { send "down $1 $2"; }
input_move() { send "move $1 $2"; }
input_up() { send "up $1 $2"; }
input_swipe() { send "drag $1 $2 $3 $4 0.5"; }

play_first_purchase
play_merge_and_egg
send "screenshot $dir/field.png"
finish_game
[ -s "$dir/field.png" ] || fail "the offscreen screenshot was not written"

# With these seeds the farm plays the plain way: two level-1 chickens merge into a level-2 one
# (the first level 2: 100 gems), whose egg is worth 2.
[ "$MERGED_LEVEL" -eq 2 ] && [ "$EGG_WORTH" -eq 2 ] ||
    fail "the seeded farm merged into level $MERGED_LEVEL and laid an egg worth $EGG_WORTH"
# What the game left behind, read the usual way.
dumped=$("$bin" --save-dir "$save" --dump-saves)
for want in "${FINAL_SAVES[@]}" "$(printf 'Cost\tCostRare\tlong\t100')"; do
    grep -qxF "$want" <<<"$dumped" || fail "--dump-saves lacks '$want' after the game quit"
done

# ---- file scripts ----
saved_has() {  # FOLDER LINE: --dump-saves of the folder prints the line
    local dumped
    dumped=$("$bin" --save-dir "$1" --dump-saves)
    grep -qxF "$2" <<<"$dumped"
}
run() {  # SCRIPT_TEXT ARGS...: runs a file script on a fresh save; sets rc, out, err
    local text=$1
    shift
    rm -rf "$dir/s"
    printf '%s' "$text" >"$dir/script.txt"
    rc=0
    out=$(timeout 60 "$bin" --no-tutorial --headless --scene game --save-dir "$dir/s" --now 2026-12-22T10:00:00 --seed 2 \
        --script "$dir/script.txt" "$@" 2>"$dir/err") || rc=$?
    err=$(cat "$dir/err")
}

# A whole purchase from a file; the exit notices still write the saves.
run $'# buy one\npress BuyChickenButton\n\nwait 0.5\nstate\n'
[ "$rc" -eq 0 ] || fail "a good file script exited $rc: $err"
[ "$(grep -c $'^chicken\t' <<<"$out")" -eq 1 ] || fail "the file script's state shows no chicken: $out"
[ "$(tail -n1 <<<"$out")" = end ] || fail "state did not end with 'end'"
saved_has "$dir/s" "$(printf 'Cost\tCostGold\tlong\t100')" ||
    fail "the file script's purchase was not saved"

# --frames runs before the script: 90 frames and a 1 s wait are 2.5 s of play.
run $'wait 1\n' --frames 90
[ "$rc" -eq 0 ] || fail "--frames with --script exited $rc: $err"
saved_has "$dir/s" "$(printf 'QuestList\tplayTimeCountTag\tint\t2')" ||
    fail "--frames 90 and wait 1 did not add up to 2 s of play"

# A line it cannot read stops the script before anything is played.
run $'press BuyChickenButton\nwait 1\ntap 540\n'
[ "$rc" -eq 2 ] || fail "a bad line exited $rc, not 2"
[ "$err" = "script: line 3: tap wants 2 values, got 1" ] || fail "bad line message: $err"
dumped=$("$bin" --save-dir "$dir/s" --dump-saves)
if grep -q $'^ChickenSave\t' <<<"$dumped"; then
    fail "a script with a bad line still played its first lines"
fi

# A command that cannot be carried out stops there, and the game still quits normally.
run $'press BuyChickenButton\nwait 0.2\npress NoSuchButton\nstate\n'
[ "$rc" -eq 2 ] || fail "an unknown button exited $rc, not 2"
[ "$err" = "script: line 3: no object named 'NoSuchButton'" ] || fail "unknown button message: $err"
[ -z "$out" ] || fail "commands after the failing line ran: $out"
saved_has "$dir/s" "$(printf 'Cost\tCostGold\tlong\t100')" ||
    fail "the purchase before the failing line was not saved"

run $'up 10 10\n'
[ "$rc" -eq 2 ] && [ "$err" = "script: line 1: up without a finger down" ] ||
    fail "an up without a down: rc $rc, $err"

rm -f "$dir/missing.txt"
rc=0
timeout 60 "$bin" --no-tutorial --headless --scene game --save-dir "$dir/s" --script "$dir/missing.txt" 2>"$dir/err" || rc=$?
[ "$rc" -eq 2 ] && grep -qF "script: cannot read $dir/missing.txt" "$dir/err" ||
    fail "a missing script: rc $rc, $(cat "$dir/err")"

# Standard input: a bad line stops at its own line number (blank lines and comments count).
rc=0
printf 'state\n\n# next one is wrong\nwait soon\nstate\n' |
    timeout 60 "$bin" --no-tutorial --headless --scene game --save-dir "$dir/s" --script - >"$dir/out" 2>"$dir/err" || rc=$?
[ "$rc" -eq 2 ] && [ "$(cat "$dir/err")" = "script: line 4: 'soon' is not a number" ] ||
    fail "bad stdin line: rc $rc, $(cat "$dir/err")"
[ "$(grep -c '^end$' "$dir/out")" -eq 1 ] || fail "stdin lines before the bad one did not run once"

echo "field headless test passed"
