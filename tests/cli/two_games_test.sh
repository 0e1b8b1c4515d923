#!/usr/bin/env bash
# Two copies of the game on one save folder: the second is refused (in Korean and in the log,
# exit 4) while the first plays, so no purchase is acknowledged that the saves do not hold.
# --dump-saves reads beside the running game; --set is refused. A killed game leaves no stale
# claim: the next start plays.
set -euo pipefail
bin="$1"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
dir="$work/save"
value() { "$bin" --save-dir "$dir" --dump-saves | awk -F'\t' -v f="$1" -v k="$2" '$1==f && $2==k {print $4}'; }
"$bin" --save-dir "$dir" --set Cost CostGold long 100000 >/dev/null

# The first game reads its commands from a pipe that stays open.
mkfifo "$work/a.in"
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now 2026-12-22T10:00:00 --seed 1 --script - \
    <"$work/a.in" >"$work/a.out" 2>"$work/a.err" &
pids+=($!)
exec 3>"$work/a.in"
# Answered once it plays, so it holds the folder (a minute: a sanitized build on a busy machine).
answered() {  # OUT
    for _ in $(seq 600); do grep -q '^end$' "$1" && return 0; sleep 0.1; done
    return 1
}
echo state >&3
answered "$work/a.out" || fail "the first game did not answer"

for round in 1 2 3; do
    printf 'press BuyChickenButton\nwait 0.2\n' >&3
    rc=0
    printf 'press BuyChickenButton\nwait 0.2\n' |
        "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --now 2026-12-22T10:00:00 --seed 2 --script - \
            >"$work/b.out" 2>"$work/b.err" || rc=$?
    [ "$rc" -eq 4 ] || fail "round $round: the second game exited $rc, not 4"
    grep -q '다른 게임이 쓰고 있습니다' "$work/b.err" || fail "no Korean notice: $(cat "$work/b.err")"
    grep -q 'another copy of the game is running' "$work/b.err" || fail "no log line: $(cat "$work/b.err")"
done
rc=0; "$bin" --save-dir "$dir" --set Cost CostGold long 5 2>"$work/set.err" || rc=$?
[ "$rc" -eq 4 ] || fail "--set beside a running game exited $rc"
[ -n "$(value Cost CostGold)" ] || fail "--dump-saves could not read beside the running game"

echo state >&3
exec 3>&-
wait "${pids[0]}" || fail "the first game exited $?"
chickens=$("$bin" --save-dir "$dir" --dump-saves | awk -F"\t" '$1=="ChickenSave" {n += $4} END {print n+0}')
[ "$chickens" = 3 ] || fail "chickens: $chickens, not 3"
[ "$(value Cost ChickenCreateCost)" = 400 ] || fail "price: $(value Cost ChickenCreateCost)"

# A game killed while it holds the folder leaves nothing that refuses the next start.
mkfifo "$work/c.in"
"$bin" --no-tutorial --headless --scene game --save-dir "$dir" --script - <"$work/c.in" >"$work/c.out" 2>&1 &
pids+=($!)
exec 4>"$work/c.in"
printf 'wait 0.1\nstate\n' >&4
answered "$work/c.out" || fail "the game to be killed did not answer"
kill -9 "${pids[1]}"
wait "${pids[1]}" 2>/dev/null || true
exec 4>&-
echo state | "$bin" --no-tutorial --headless --scene game --save-dir "$dir" --script - >/dev/null || fail "a start after a kill exited $?"
echo "two games test passed"
