#!/usr/bin/env bash
# --dump-saves only reads and says when it cannot; --set refuses keys that could not be printed
# back; values too wide for their type are clamped, text where a number belongs is damage.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
dir="$work/save"
NOW=2026-12-22T10:00:00
listing() { (cd "$1" && find . -printf '%p %s\n' | sort); }
sql() { python3 -c 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(sys.argv[2], sys.argv[3:]); c.commit()' "$dir/saves.db" "$@"; }

"$bin" --save-dir "$dir" --set Cost CostGold long 100000 >/dev/null
printf 'press BuyChickenButton\nwait 0.2\n' |
    "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$NOW" --script - >/dev/null 2>&1 || fail "the game exited $?"

# --- --set refuses keys that are empty, hold control characters or are not UTF-8 ---------------
before=$("$bin" --save-dir "$dir" --dump-saves)
for key in "" $'Chick\ten' $'Chick\nen' $'Chick\x01' $'\xff\xfe' $'\xc0\xaf'; do
    rc=0; "$bin" --save-dir "$dir" --set ChickenSave "$key" int 1 2>"$work/err" || rc=$?
    [ "$rc" = 2 ] || fail "--set with the key $(printf %q "$key") exited $rc"
    grep -q "nothing written" "$work/err" || fail "no refusal for $(printf %q "$key"): $(cat "$work/err")"
done
[ "$("$bin" --save-dir "$dir" --dump-saves)" = "$before" ] || fail "a refused key was written"
"$bin" --save-dir "$dir" --set ChickenSave "닭01" int 1 >/dev/null || fail "a Korean key was refused"

# --- the dump escapes what it prints (a key written by hand) ------------------------------------
sql "INSERT INTO save_values(file, key, type, value) VALUES('ChickenSave', ?, 'int', 2)" $'two\tfields\nand\\more'
"$bin" --save-dir "$dir" --dump-saves >"$work/dump" || fail "--dump-saves exited $?"
awk -F'\t' 'NF != 4 { bad = 1 } END { exit bad }' "$work/dump" || fail "a dump line without four fields"
grep -qF 'two\tfields\nand\\more' "$work/dump" || fail "the key was not escaped: $(cat "$work/dump")"
sql "DELETE FROM save_values WHERE key = ?" $'two\tfields\nand\\more'

# --- values too wide for their type are clamped; text is damage to that value -------------------
sql "UPDATE save_values SET value = 2147483648 WHERE file = 'ChickenSave' AND key = ?" "$("$bin" --save-dir "$dir" --dump-saves | awk -F'\t' '$1=="ChickenSave" && $2 ~ /^Chicken/ {print $2; exit}')"
sql "INSERT INTO save_values(file, key, type, value) VALUES('EggCounts', ?, 'int', 9223372036854775807)
     ON CONFLICT(file, key) DO UPDATE SET value = excluded.value" Egg
sql "UPDATE save_values SET value = 'lots' WHERE file = 'Cost' AND key = ?" CostRare
printf 'state\n' | "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$NOW" --log --script - >"$work/state" 2>"$work/err" ||
    fail "the start on wide values exited $?"
[ "$(awk -F'\t' '$1 == "chicken"' "$work/state" | wc -l)" -ge 5 ] || fail "the chickens vanished"
grep -q "EggCounts/Egg = 9223372036854775807 out of" "$work/err" || fail "the wide egg count was not logged"
[ "$(awk -F'\t' '$1 == "text" && $2 == "eggTotalAmount" {print $3}' "$work/state")" != 0 ] || fail "the eggs read as 0"
grep -q "Cost/CostRare holds no valid long" "$work/err" || fail "the text in a number was not logged"

# --- --dump-saves only reads: a damaged database is an error, nothing is moved -------------------
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$NOW" --frames 2 >/dev/null 2>&1  # the last-good copy
python3 -c 'import sys; f=open(sys.argv[1],"r+b"); f.seek(4096); f.write(b"\xa5"*8192)' "$dir/saves.db"
before=$(listing "$dir")
rc=0; "$bin" --save-dir "$dir" --dump-saves >"$work/dump" 2>"$work/err" || rc=$?
[ "$rc" = 5 ] || fail "--dump-saves on a damaged database exited $rc"
grep -q "is damaged" "$work/err" || fail "no reason: $(cat "$work/err")"
grep -q "읽을 수 없습니다" "$work/err" || fail "no Korean line"
[ ! -s "$work/dump" ] || fail "--dump-saves printed values of a damaged database"
[ "$(listing "$dir")" = "$before" ] || fail "--dump-saves moved or repaired something"
# The next start still finds the damage and says so.
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$NOW" --frames 2 2>"$work/err" >/dev/null || fail "start exited $?"
grep -q "restored the last-good copy" "$work/err" || fail "the start after the dump found no damage"

# A database that is a link is not read through.
mv "$dir/saves.db" "$work/elsewhere.db"; ln -s "$work/elsewhere.db" "$dir/saves.db"
rc=0; "$bin" --save-dir "$dir" --dump-saves >/dev/null 2>"$work/err" || rc=$?
[ "$rc" = 5 ] && grep -q "is a link" "$work/err" || fail "a linked database was dumped (exit $rc)"
echo "save commands test passed"
