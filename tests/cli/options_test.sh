#!/usr/bin/env bash
# The options menu played headless: the music switch saved and drawn off, the problem report's
# mail link, and a reset typed and confirmed there that passes through the restart scene and
# leaves a fresh farm.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$dir/config"
save="$dir/save"
run() { "$bin" --no-tutorial --headless --scene game --save-dir "$save" --now 2026-12-22T10:00:00 --seed 3 --log "$@"; }

run --set Cost CostGold long 9000 --set EggCounts Egg int 50 >/dev/null

cat >"$dir/play.txt" <<'SCRIPT'
press OptionMenuButton
press OptionMusicButton
state
press OptionReportButton
press OptionResetButton
type ResetInput Llsrwj
press ResetConfirmButton
wait 0.2
state
dump
SCRIPT
run --script "$dir/play.txt" >"$dir/out.txt" 2>"$dir/err.txt" || fail "the script failed: $(cat "$dir/err.txt")"

# The first state: the menu open, its music switch drawn off, the saved farm's gold.
first=$(sed -n '1,/^end$/p' "$dir/out.txt")
grep -qxP 'option\tmusic\toff' <<<"$first" || fail "the music switch is not drawn off"
grep -qxP 'option\teffects\ton' <<<"$first" || fail "the effects switch is not drawn on"
grep -qxP 'label\tOptionMenu/VersionRow/OptionVersionText\t[0-9.]+' <<<"$first" ||
    fail "no version text on the open menu"
grep -qxP 'text\tgoldText\t9000' <<<"$first" || fail "the saved gold was not shown"

# The report: one mail link to the report address with the device in its body (only logged).
grep -qE 'open link: mailto:[^?]+\?subject=%ED%94%BC%EB%93%9C%EB%B0%B1 %EB%B3%B4%EB%82%B4%EA%B8%B0&body=.*App Ver %3A [0-9.]+' \
    "$dir/err.txt" || fail "no report mail link in the log"

# After the reset: a fresh farm (200 gold, no eggs, the music on again) in the game scene.
second=$(sed -n '/^end$/,$p' "$dir/out.txt" | sed '1d')
grep -qxP 'text\tgoldText\t200' <<<"$second" || fail "the farm was not reset: $(grep goldText <<<"$second")"
grep -qxP 'text\teggTotalAmount\t0' <<<"$second" || fail "the eggs were not reset"
grep -qxP 'option\tmusic\ton' <<<"$second" || fail "the music switch is not back on"
# A reset farm is a new farmer's: it starts in the tutorial (--no-tutorial acts only at start).
grep -qP '^tutorial\tStart\t' <<<"$second" || fail "the reset farm does not start in the tutorial"
grep -qxP 'Cost\tCostGold\tlong\t200' <<<"$second" || fail "the saved gold was not reset"
! grep -qP '^(EggCounts|GameSystem)\t' <<<"$second" || fail "old saves left after the reset"
grep -qF 'Llsrwj' "$dir/err.txt" || fail "the typed word was not logged"
echo "options: ok"
