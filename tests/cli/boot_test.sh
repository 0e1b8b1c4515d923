#!/usr/bin/env bash
# Boots the real program headless on a fresh save folder and checks what it leaves behind:
# first-start amounts, today's quest stamp, values kept by a second boot, quests wiped a day later.
set -euo pipefail
export TZ=UTC  # the stamps below are UTC times
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; echo "--- saves:"; "$bin" --save-dir "$dir" --dump-saves; exit 1; }
has() { "$bin" --save-dir "$dir" --dump-saves | grep -qxF "$(printf '%s\t%s\t%s\t%s' "$1" "$2" "$3" "$4")"; }

# 130 frames at 1/60 s: a little over two seconds of play (the counter drops fractions).
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --frames 130 --now 2026-12-22T10:00:00 --seed 3 || fail "first boot exited $?"
has Cost CostGold long 200 || fail "gold is not 200 after the first start"
has Cost CostRare long 0 || fail "gems are not 0"
has Cost ChickenCreateCost long 100 || fail "chicken price is not 100"
has QuestList QuestDateTag datetime 2026-12-22T10:00:00+00:00 || fail "quest stamp is not today's"
has QuestList mergeCountTag int 0 || fail "merge counter not zero"
has QuestList useGoldCountTag long 0 || fail "gold-spent counter not zero"
has QuestList playTimeCountTag int 2 || fail "two seconds of play were not counted"

# Same day, later: the counters carry on and the stamp stays.
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --frames 130 --now 2026-12-22T18:30:00 --seed 4 || fail "second boot exited $?"
has QuestList QuestDateTag datetime 2026-12-22T10:00:00+00:00 || fail "second boot moved the quest stamp"
has QuestList playTimeCountTag int 4 || fail "second boot lost the play time"
has Cost CostGold long 200 || fail "second boot changed gold"

# The next calendar day wipes the quests.
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --frames 70 --now 2026-12-23T00:00:05 --seed 5 || fail "third boot exited $?"
has QuestList QuestDateTag datetime 2026-12-23T00:00:05+00:00 || fail "a new day did not restamp the quests"
has QuestList playTimeCountTag int 1 || fail "a new day did not wipe the play time"
has Cost ChickenCreateCost long 100 || fail "a new day touched the chicken price"

# A bad flag is refused with a message.
if "$bin" --no-tutorial --frames lots >/dev/null 2>&1; then fail "a bad --frames value was accepted"; fi
echo "boot test passed"
