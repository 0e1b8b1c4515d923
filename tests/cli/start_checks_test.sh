#!/usr/bin/env bash
# What the program refuses before play: assets it cannot load (a clear message, a non-zero exit,
# and the saved game left as it was, the offline-earnings stamp included) and window sizes out of
# bounds.
set -euo pipefail
bin="$1"
assets="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
save="$dir/save"
stamp() { "$bin" --save-dir "$save" --dump-saves | awk -F'\t' '$1 == "GameSystem" && $2 == "TimeReward" { print $4 }'; }

"$bin" --no-tutorial --headless --scene game --save-dir "$save" --frames 5 --now 2026-12-22T10:00:00 --seed 1 ||
    fail "the first boot exited $?"
before=$(stamp)
[ -n "$before" ] || fail "no TimeReward after the first boot"
files_before=$(ls "$save" | sort)

# A folder that is not there is refused on the command line.
rc=0
err=$("$bin" --no-tutorial --headless --scene game --save-dir "$save" --assets "$dir/nowhere" --frames 5 2>&1) || rc=$?
[ "$rc" -eq 2 ] || fail "--assets naming a missing folder exited $rc"
grep -qF -- "--assets: there is no folder '$dir/nowhere'" <<<"$err" || fail "no clear message: $err"

# A folder whose data cannot be read: the game stops before play, an hour later.
mkdir -p "$dir/assets"
cp -r "$assets/Data" "$dir/assets/"
for sub in Sprites Sound Anim; do ln -s "$assets/$sub" "$dir/assets/$sub"; done
echo '{"broken":' >"$dir/assets/Data/TycoonData.json"
rc=0
err=$("$bin" --no-tutorial --headless --scene game --save-dir "$save" --assets "$dir/assets" --frames 5 \
    --now 2026-12-22T11:00:00 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "unreadable assets exited $rc"
grep -qF "eggfarm: cannot load the game's assets ($dir/assets/Data/TycoonData.json: " <<<"$err" ||
    fail "the message does not name the broken file: $err"
rm -rf "$dir/assets/Sound"
rc=0
err=$("$bin" --no-tutorial --headless --scene game --save-dir "$save" --assets "$dir/assets" --frames 5 2>&1) || rc=$?
[ "$rc" -eq 1 ] && grep -qF "no Sound folder in $dir/assets" <<<"$err" ||
    fail "a missing Sound folder: rc $rc, $err"
[ "$(stamp)" = "$before" ] || fail "the refused starts moved TimeReward from $before to $(stamp)"
[ "$(ls "$save" | sort)" = "$files_before" ] || fail "the refused starts changed the save files"

# Window (and so screenshot) sizes have bounds.
for size in 20000x20000 4097x960 540x63; do
    rc=0
    err=$("$bin" --no-tutorial --headless --scene game --save-dir "$save" --window "$size" --screenshot "$dir/x.png" 2>&1) || rc=$?
    [ "$rc" -eq 2 ] && grep -qF -- "--window: each side between 64 and 4096 pixels, not '$size'" <<<"$err" ||
        fail "--window $size: rc $rc, $err"
done
[ ! -e "$dir/x.png" ] || fail "a refused window size still wrote a screenshot"
echo "start checks test passed"
