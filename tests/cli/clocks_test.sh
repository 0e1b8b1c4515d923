#!/usr/bin/env bash
# Saved times across restarts under wrong clocks, other time zones and daylight saving: offline
# earnings pay only for time that really passed, and the day's quests are wiped only on a later
# calendar date. Each start is a separate run of the game with --now and TZ.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$work/save"
fail() { echo "FAIL: $*"; "$bin" --save-dir "$dir" --dump-saves || true; exit 1; }
value() { "$bin" --save-dir "$dir" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1==f && $2==k {print $4}'; }
# play ZONE NOW SCRIPT: one run of the game; its state answers in $work/state.
play() {
    printf '%b' "$3" | TZ="$1" "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now "$2" --seed 3 --script - \
        >"$work/state" 2>"$work/err" || fail "the game at $2 ($1) exited $?: $(cat "$work/err")"
}
offered() { grep -q $'^button\tGiftBasicButton' "$work/state"; }
# A farm with 100,000 gold and three chickens, left at 10:00 UTC.
fresh() {
    rm -rf "$dir"
    "$bin" --save-dir "$dir" --set Cost CostGold long 100000 >/dev/null
    play UTC 2026-12-22T10:00:00 'press BuyChickenButton\nwait 0.2\npress BuyChickenButton\nwait 0.2\npress BuyChickenButton\nwait 0.2\n'
    gold=$(value Cost CostGold)
}

# --- a clock reset to 1970: no stamp, nothing paid, now and at the next right start -------------
fresh
play UTC 1970-01-01T00:00:00 'state\n'
offered && fail "a clock in 1970 was offered a gift"
play UTC 2026-12-22T10:05:00 'state\n'
offered && fail "the start after the 1970 clock was offered a gift"
[ "$(value Cost CostGold)" = "$gold" ] || fail "gold moved from $gold to $(value Cost CostGold)"
case "$(value GameSystem TimeReward)" in 2026-12-22T10:05:*) ;; *) fail "the stamp was not set to now: $(value GameSystem TimeReward)" ;; esac
# From the right clock on, time away pays again.
play UTC 2026-12-22T10:15:00 'state\npress GiftBasicButton\nframes 2\n'
offered || fail "ten minutes after the clock was right, no gift"
[ "$(value Cost CostGold)" -gt "$gold" ] || fail "the ten minutes paid nothing"

# --- a stamp in the future (clock set back): nothing paid, stamped now --------------------------
fresh
play UTC 2026-12-22T09:00:00 'state\n'
offered && fail "a clock set back an hour was offered a gift"
case "$(value GameSystem TimeReward)" in 2026-12-22T09:00:*) ;; *) fail "stamp $(value GameSystem TimeReward)" ;; esac

# --- another time zone: seconds later under UTC+14 pay nothing ---------------------------------
fresh
play Etc/GMT-14 2026-12-23T00:00:05 'state\n'
offered && fail "five seconds later in UTC+14 offered a gift"
[ "$(value Cost CostGold)" = "$gold" ] || fail "a zone change paid $(($(value Cost CostGold) - gold)) gold"

# --- daylight saving: the clock jumps an hour, twenty seconds pass ------------------------------
fresh
play America/New_York 2026-03-08T01:59:50 'state\n'
play America/New_York 2026-03-08T03:00:10 'state\n'
offered && fail "a daylight-saving jump was paid as an hour away"
[ "$(value Cost CostGold)" = "$gold" ] || fail "daylight saving paid gold"

# --- New Year: clocks alternating across midnight never wipe the day's quests -------------------
fresh
play UTC 2027-01-01T00:00:05 'press GiftBasicButton\nwait 0.5\npress BuyChickenButton\nwait 0.2\n'
bought=$(value QuestList chickenBuyCountTag)
[ "$bought" = 1 ] || fail "the new year's first purchase counted $bought"
for now in 2026-12-31T23:59:55 2027-01-01T00:00:10 2026-12-31T23:59:58 2027-01-01T00:01:00; do
    play UTC "$now" 'state\n'
    [ "$(value QuestList chickenBuyCountTag)" = 1 ] || fail "the start at $now wiped the quests"
done
case "$(value QuestList QuestDateTag)" in 2027-01-01T00:00:05*) ;; *) fail "quest stamp $(value QuestList QuestDateTag)" ;; esac
# The next real day wipes them.
play UTC 2027-01-02T08:00:00 'state\n'
[ "$(value QuestList chickenBuyCountTag)" = 0 ] || fail "the next day kept the quests"

# --- a quest stamp far ahead (a clock once set forward) moves back without a wipe ---------------
fresh
"$bin" --save-dir "$dir" --set QuestList QuestDateTag datetime 2027-06-01T10:00:00+00:00 \
    --set QuestList chickenBuyCountTag int 4 >/dev/null
play UTC 2026-12-22T12:00:00 'state\n'
[ "$(value QuestList chickenBuyCountTag)" = 4 ] || fail "a stamp ahead wiped the quests"
case "$(value QuestList QuestDateTag)" in 2026-12-22T12:00:*) ;; *) fail "the stamp ahead stayed: $(value QuestList QuestDateTag)" ;; esac
play UTC 2026-12-22T20:00:00 'state\n'
[ "$(value QuestList chickenBuyCountTag)" = 4 ] || fail "the same day wiped the quests"
echo "clocks test passed"
