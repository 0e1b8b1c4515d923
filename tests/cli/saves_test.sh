#!/usr/bin/env bash
# The saved game from the command line: --dump-schema, --set (checked against the schema, all or
# nothing), a save folder that cannot be written (the game refuses to start and touches
# nothing), an empty --save-dir, and a damaged database restored from its last-good copy.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
tab=$'\t'
NOW=2026-12-22T10:00:00

# Runs the program, keeping its exit code, stdout and stderr.
run() {
    rc=0
    "$@" >"$work/out" 2>"$work/err" || rc=$?
}
expect_rc() {  # CODE WHAT
    [ "$rc" -eq "$1" ] || fail "$2: exit $rc, not $1 (stderr: $(cat "$work/err"))"
}
err_has() { grep -qF -- "$1" "$work/err" || fail "stderr lacks '$1': $(cat "$work/err")"; }
out_has() { grep -qxF -- "$1" "$work/out" || fail "stdout lacks '$1'"; }
listing() { (cd "$1" && find . -printf '%p %s %m %T@\n' | sort); }

# --- the schema ---------------------------------------------------------------------------
run "$bin" --save-dir "$work/none" --dump-schema
expect_rc 0 "--dump-schema"
out_has "Cost${tab}CostGold${tab}long${tab}200${tab}0${tab}9223372036854775807"
out_has "Cost${tab}ChickenCreateCost${tab}long${tab}100${tab}100${tab}9223372036854775807"
out_has "ChickenSave${tab}*${tab}int${tab}0${tab}0${tab}1000"
out_has "GameSystem${tab}TimeReward${tab}datetime${tab}now${tab}2000-01-01T00:00:00${tab}2200-12-31T23:59:59"
out_has "GameSystem${tab}Tutorial${tab}bool${tab}true${tab}false${tab}true"
out_has "QuestList${tab}mergeLvTag${tab}int${tab}0${tab}0${tab}3"
awk -F'\t' 'NF != 6 { bad = 1 } END { exit bad }' "$work/out" || fail "a schema line without six fields"
[ ! -e "$work/none" ] || fail "--dump-schema made the save folder"

# --- --set ----------------------------------------------------------------------------------
save="$work/save"
run "$bin" --save-dir "$save" --set Cost CostGold long 10000 --set EggCounts Egg int 5 \
    --set GameSystem Tutorial bool false --dump-saves
expect_rc 0 "three --set and --dump-saves"
out_has "Cost${tab}CostGold${tab}long${tab}10000"
out_has "EggCounts${tab}Egg${tab}int${tab}5"
out_has "GameSystem${tab}Tutorial${tab}bool${tab}false"
[ "$(wc -l <"$work/out")" -eq 3 ] || fail "--set started the game: $(cat "$work/out")"
before=$("$bin" --save-dir "$save" --dump-saves)

# Refused: nothing of the call is written, the good --set before the bad one neither.
while IFS='|' read -r file key type value why; do
    run "$bin" --save-dir "$save" --set Cost CostRare long 7 --set "$file" "$key" "$type" "$value"
    expect_rc 2 "--set $file $key $type $value"
    err_has "$why"
    err_has "nothing written"
    [ "$("$bin" --save-dir "$save" --dump-saves)" = "$before" ] || fail "a refused --set wrote"
done <<'CASES'
Coast|CostGold|long|1|no save file 'Coast'
Cost|CostGld|long|1|no key 'CostGld' in the save file Cost
Cost|CostGold|int|1|Cost/CostGold is a long, not a int
Cost|CostGold|number|1|unknown type 'number'
Cost|CostGold|long|12abc|'12abc' is not a long
EggCounts|Egg|int|2147483648|'2147483648' is not a int
ChickenSave|Chicken01|int|100000|100000 is out of 0..1000 for ChickenSave/Chicken01
Cost|ChickenCreateCost|long|5|5 is out of 100..9223372036854775807
GameSystem|TimeReward|datetime|1999-12-31T23:59:59|is out of 2000-01-01T00:00:00..2200-12-31T23:59:59
GameSystem|AutoEggInputBuff|float|nan|'nan' is not a float
CASES
run "$bin" --save-dir "$save" --set Cost CostGold long
expect_rc 2 "--set with three words"
err_has "--set needs FILE KEY TYPE VALUE"

# --- an empty --save-dir ----------------------------------------------------------------------
run "$bin" --headless --frames 1 --save-dir ''
expect_rc 2 "--save-dir ''"
err_has "--save-dir wants a folder"

# --- a save folder that cannot be written -----------------------------------------------------
echo "not a folder" >"$work/file"
for dir in "$work/file" "$work/file/save"; do
    run "$bin" --headless --frames 1 --save-dir "$dir" --now "$NOW"
    expect_rc 3 "the game on $dir"
    err_has "eggfarm: cannot write saves in $dir: "
    [ "$(cat "$work/file")" = "not a folder" ] || fail "the file was touched"
    run "$bin" --save-dir "$dir" --set Cost CostGold long 1
    expect_rc 3 "--set on $dir"
done

# Read-only files and a folder without permission, as a user the permissions apply to (root
# passes them by).
as_user=()
as_user_assets=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$work"
    # The checkout may sit in a folder only root can enter (a mktemp -d clone): that user gets
    # a copy of the assets it can read.
    cp -r "${EGGFARM_ASSETS:-$(dirname "$0")/../../assets}" "$work/assets"
    chmod -R a+rX "$work/assets"
    as_user_assets=(--assets "$work/assets")
fi
locked="$work/locked"
"$bin" --headless --frames 5 --save-dir "$locked" --now "$NOW" >/dev/null 2>&1 || fail "boot on $locked"
[ "$(id -u)" -eq 0 ] && chown -R nobody "$locked"
chmod 444 "$locked/saves.db"
snapshot=$(listing "$locked")
run "${as_user[@]}" "$bin" "${as_user_assets[@]}" --headless --frames 5 --save-dir "$locked" --now "$NOW"
expect_rc 3 "the game on read-only saves"
err_has "saves.db is read-only"
[ "$(listing "$locked")" = "$snapshot" ] || fail "read-only saves were touched"
chmod 644 "$locked/saves.db"
chmod 555 "$locked"
snapshot=$(listing "$locked")
[ "$(id -u)" -eq 0 ] && chown root "$locked"
run "${as_user[@]}" "$bin" "${as_user_assets[@]}" --headless --frames 5 --save-dir "$locked" --now "$NOW"
expect_rc 3 "the game in a folder without permission"
err_has "no permission to write in $locked"
[ "$(listing "$locked")" = "$snapshot" ] || fail "a folder without permission was touched"
chmod 755 "$locked"

# --- a damaged database, restored from its last-good copy ------------------------------------
farm="$work/farm"
"$bin" --headless --frames 5 --save-dir "$farm" --now "$NOW" >/dev/null 2>&1 || fail "first boot"
"$bin" --save-dir "$farm" --set Cost CostGold long 4321 >/dev/null || fail "--set before the copy"
# This start ends by quitting, which takes the copy; its play logs no repaired value.
run "$bin" --headless --frames 5 --save-dir "$farm" --now "$NOW" --log
expect_rc 0 "second boot"
if grep -E '^\[(warning|error)\] save: ' "$work/err"; then fail "the save logged a problem"; fi
[ -f "$farm/saves.db.last-good" ] || fail "quitting took no last-good copy"
python3 - "$farm/saves.db" <<'PY'
import sys
p = sys.argv[1]
b = bytearray(open(p, 'rb').read())
assert len(b) >= 3 * 4096, len(b)
b[4096:3 * 4096] = b'\xa5' * (2 * 4096)
open(p, 'wb').write(bytes(b))
PY
run "$bin" --headless --frames 5 --save-dir "$farm" --now "$NOW" --log
expect_rc 0 "the boot on a damaged database"
err_has "restored the last-good copy"
err_has "toast: 저장 파일이 손상되어 마지막 저장으로 되돌렸습니다."  # the player is told
ls "$farm" | grep -q '^saves\.db\.broken-' || fail "the damaged database was not kept"
gold=$("$bin" --save-dir "$farm" --dump-saves | awk -F'\t' '$1 == "Cost" && $2 == "CostGold" { print $4 }')
[ "$gold" = 4321 ] || fail "gold after the restore is '$gold', not 4321"

# --- no last-good copy can be taken (a nearly full disk): the player is told -------------------
blocked="$work/blocked"
"$bin" --save-dir "$blocked" --set Cost CostGold long 777 >/dev/null || fail "--set"
mkdir -p "$blocked/saves.db.last-good.tmp/full"  # stands where the copy is written first
run "$bin" --headless --frames 5 --save-dir "$blocked" --now "$NOW" --log
expect_rc 0 "a start that cannot take the copy"
err_has "could not take the last-good copy"
err_has "toast: 저장 파일의 백업을 만들지 못했습니다. 기기의 저장 공간을 확인해 주세요."
rm -r "$blocked/saves.db.last-good.tmp"
run "$bin" --headless --frames 5 --save-dir "$blocked" --now "$NOW" --log
if grep -F "백업" "$work/err"; then fail "told of a missing copy that was taken"; fi
[ -f "$blocked/saves.db.last-good" ] || fail "the start took no copy once it could"

# --- text where a number belongs: the default is used and the player is told ------------------
python3 - "$blocked/saves.db" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("UPDATE save_values SET value = 'lots' WHERE file = 'Cost' AND key = 'CostGold'")
c.commit()
PY
run "$bin" --headless --frames 5 --save-dir "$blocked" --now "$NOW" --log
expect_rc 0 "a start with text for the gold"
err_has "Cost/CostGold holds no valid long; read as 200"
err_has "toast: 저장된 값 일부가 손상되어 기본값으로 되돌렸습니다."

echo "saves command-line test passed"
