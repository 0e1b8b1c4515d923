#!/usr/bin/env bash
# Ten minutes away from a farm with a chicken: the next start opens the gift popup with the
# offline earnings (minutes x egg output x 4 x egg price x 0.6), and its basic button pays them.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$work/save"
fail() { echo "FAIL: $*"; "$bin" --save-dir "$dir" --dump-saves || true; exit 1; }
value() { "$bin" --save-dir "$dir" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1==f && $2==k {print $4}'; }

# Buy one chicken, then leave.
printf 'frames 2\npress BuyChickenButton\nframes 10\n' > "$work/buy.txt"
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now 2026-12-22T10:00:00 --seed 3 --script "$work/buy.txt" >/dev/null ||
    fail "the first run exited $?"
left=$(value GameSystem TimeReward)
[ -n "$left" ] || fail "leaving did not stamp the time"
gold=$(value Cost CostGold)
[ "$gold" = 100 ] || fail "gold after the purchase is $gold"
tag=$("$bin" --save-dir "$dir" --dump-saves | awk -F'\t' '$1=="ChickenSave" && $4=="1" {print $2}')
worth=$(python3 -c "import json,sys
d=json.load(open(sys.argv[1]+'/Data/TycoonData.json'))
m=json.load(open(sys.argv[1]+'/Data/MergeDataChicken.json'))
egg=[k['eggTag'] for k in m['mergeList'] if k['mergeTag']==sys.argv[2]][0]
print([e['eggAmount'] for e in d['eggList'] if e['eggTag']==egg][0])" "${EGGFARM_ASSETS:-$(dirname "$0")/../../assets}" "$tag")
# Back exactly ten minutes after leaving.
back=$(python3 -c "import datetime,sys
t=datetime.datetime.fromisoformat(sys.argv[1])+datetime.timedelta(minutes=10)
print(t.isoformat(timespec='microseconds' if t.microsecond else 'seconds'))" "$left")
expected=$(python3 -c "import struct,sys
f=struct.unpack('f',struct.pack('f',0.6))[0]
print(int(10*int(sys.argv[1])*4*25*f))" "$worth")

out=$(printf 'state\npress GiftBasicButton\nframes 5\nstate\n' |
      "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$back" --seed 4 --script - ) || fail "the second run exited $?"
echo "$out" | grep -q $'^button\tGiftBasicButton' || fail "no gift popup with its basic button on return"
# What the player reads on it, as `state` lists it, and none of it once it has closed.
first=$(awk '/^end$/ { exit } { print }' <<<"$out")
grep -qxF $'label\tGiftPopup/Title\t선물 도착' <<<"$first" || fail "state lists no title of the open gift popup"
grep -qxF $'label\tGiftPopup/GiftBasicButton/Caption\t받기' <<<"$first" || fail "state lists no caption of its basic button"
grep -qF $'label\tGiftPopup/' <<<"$(awk 'f { print } /^end$/ { f = 1 }' <<<"$out")" && fail "the closed gift popup's texts are still listed"
gold=$(value Cost CostGold)
[ "$gold" = $((100 + expected)) ] || fail "gold is $gold, expected 100 + $expected for a chicken of worth $worth"
echo "offline gift test passed: $expected gold for ten minutes"
