#!/usr/bin/env bash
# The event menu played headless: the welcome gift taken twice pays once; offline, a
# cross-promotion pays nothing, says why and stays offered; online it pays, opens the store page
# (only logged) and is covered; the new-year row shows only before its cut-off; after a reset of
# the game every gift can be taken again.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$dir/config"
save="$dir/save"
run() { "$bin" --no-tutorial --scene game --headless --save-dir "$save" --seed 3 --log "$@"; }
block() { awk -v n="$1" 'n == 1 { print } /^end$/ { n-- }' "$dir/out.txt"; }  # the Nth state
row() { grep -P "^event\t$1\t" <<<"$2" | cut -f3; }

cat >"$dir/offline.txt" <<'SCRIPT'
press EventMenuButton
press EventTake_StartGift
state
press EventTake_QuillonDL
wait 0.3
state
SCRIPT
run --offline --now 2020-01-20T10:00:00 --script "$dir/offline.txt" >"$dir/out.txt" 2>"$dir/err.txt" ||
    fail "the offline script failed: $(cat "$dir/err.txt")"
first=$(block 1)
second=$(block 2)
[ "$(row StartGift "$first")" = taken ] || fail "the welcome gift was not covered"
grep -qxP 'text\trareText\t500' <<<"$first" || fail "the welcome gift did not pay 500 gems"
[ "$(row NewYearGift2020 "$first")" = open ] || fail "the new-year gift is not offered before February 2020"
# The taken button is gone: a second press is refused by the script, and pays nothing.
grep -qxP 'button\tEventTake_StartGift\t.*' <<<"$first" && fail "the taken welcome gift can be pressed again"
[ "$(row QuillonDL "$second")" = open ] || fail "the offline cross-promotion was covered"
grep -qxP 'text\trareText\t500' <<<"$second" || fail "the offline cross-promotion paid gems"
grep -qP '^label\t.*AlertMessage\t네트워크 상태를 확인해주세요$' <<<"$second" ||
    fail "no network toast offline"
grep -q "open link" "$dir/err.txt" && fail "a store page was opened offline"

cat >"$dir/online.txt" <<'SCRIPT'
press EventMenuButton
press EventTake_QuillonDL
state
dump
press EventCloseButton
press OptionMenuButton
press OptionResetButton
type ResetInput Llsrwj
press ResetConfirmButton
wait 0.2
state
SCRIPT
save="$dir/online"  # a farm of its own: the first one's time away would be paid in a popup
run --now 2026-12-22T10:00:00 --script "$dir/online.txt" >"$dir/out.txt" 2>"$dir/err.txt" ||
    fail "the online script failed: $(cat "$dir/err.txt")"
first=$(block 1)
# Whether the gift goes through depends on this machine having a way out; --offline above
# covered the refusal, so without a network only the refusal is seen here too.
if grep -q "network reachable: yes" "$dir/err.txt"; then
    [ "$(row QuillonDL "$first")" = taken ] || fail "the cross-promotion was not covered"
    grep -qxP 'text\trareText\t1000' <<<"$first" || fail "the cross-promotion did not pay 1000 gems"
    grep -q "open link: https://play.google.com/store/apps/details?id=com.example.quillon" "$dir/err.txt" ||
        fail "the promoted app's store page was not opened"
    grep -qxP 'EventTag\tquillonDL_Tag\tbool\ttrue' "$dir/out.txt" || fail "the taken gift was not saved"
else
    echo "no network on this machine: the online cross-promotion is not checked"
    [ "$(row QuillonDL "$first")" = open ] || fail "the cross-promotion was covered without a network"
fi
grep -qP '^event\tNewYearGift2020\t' <<<"$first" && fail "the new-year gift is offered after its day"
# (awk reads to the end: leaving early would end tac on a broken pipe, and pipefail this script)
last=$(tac "$dir/out.txt" | awk 'NR > 1 && /^end$/ { done = 1 } !done { print }' | tac)
for tag in QuillonDL FerrowDL StartGift; do
    [ "$(row "$tag" "$last")" = open ] || fail "after a reset the $tag gift is not offered again"
done
echo "event menu: ok"
