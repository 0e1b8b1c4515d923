#!/usr/bin/env bash
# The game built without its desktop parts (EGGFARM_DESKTOP=OFF): it plays headless, and a
# window or a picture is refused with a reason (exit 2) before any save is touched.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --no-tutorial --headless --scene game --save-dir "$dir/play" --frames 120 --seed 1 || fail "a headless run exited $?"
"$bin" --save-dir "$dir/play" --dump-saves | grep -xF "$(printf 'Cost\tCostGold\tlong\t200')" >/dev/null ||
  fail "the headless run left no first-start gold"

for args in "--frames 5" "--headless --scene game --screenshot $dir/shot.png"; do
  set +e
  # shellcheck disable=SC2086  # the cases are word lists
  "$bin" --no-tutorial --save-dir "$dir/refused" $args 2>"$dir/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'$args' exited $rc, not 2"
  grep -q "this build has no window" "$dir/err" || fail "'$args' gave no reason: $(cat "$dir/err")"
  [ ! -e "$dir/refused" ] || fail "'$args' touched the save folder"
  [ ! -e "$dir/shot.png" ] || fail "'$args' wrote a picture"
done
echo ok
