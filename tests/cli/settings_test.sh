#!/usr/bin/env bash
# The settings of a run: the shipped file, a user file over it, the command line over both;
# --version; a bad value stops the program with the file and the key, before any save is touched.
set -euo pipefail
bin="$1"
assets="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# No user file of the person running the tests.
export XDG_CONFIG_HOME="$dir/config"
save="$dir/save"

shipped=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' \
    "$assets/Data/Settings.json")
[ "$("$bin" --version)" = "$shipped" ] || fail "--version does not print $shipped"

# The user's own file is read over the shipped one; --settings names another instead.
mkdir -p "$XDG_CONFIG_HOME/eggfarm"
echo '{"version": "7.0.0"}' >"$XDG_CONFIG_HOME/eggfarm/Settings.json"
[ "$("$bin" --version)" = "7.0.0" ] || fail "the user file's version is not used"
echo '{"version": "8.1"}' >"$dir/mine.json"
[ "$("$bin" --settings "$dir/mine.json" --version)" = "8.1" ] || fail "--settings is not used"
rm "$XDG_CONFIG_HOME/eggfarm/Settings.json"

# The run logs what it was given; --offline and --no-links reach the device.
link="http://127.0.0.1:9/spreadsheets/d/Key_1/edit#gid=3"
out=$("$bin" --headless --scene game --save-dir "$save" --frames 2 --log --version-sheet "$link" --offline \
    --no-links 2>&1)
grep -qF "eggfarm: version $shipped, version sheet $link" <<<"$out" || fail "no settings line: $out"
grep -qF "eggfarm: network reachable: no" <<<"$out" || fail "--offline not applied: $out"
grep -qF "eggfarm: links are only logged" <<<"$out" || fail "--no-links not applied: $out"
files_before=$(ls "$save" | sort)

# Refused: each names the file (or flag) and the key, exit code 2, saves untouched.
refused() {
    local want="$1"
    shift
    local rc=0 err
    err=$("$bin" --no-tutorial --headless --scene game --save-dir "$save" --frames 2 "$@" 2>&1) || rc=$?
    [ "$rc" -eq 2 ] || fail "$* exited $rc: $err"
    grep -qF -- "$want" <<<"$err" || fail "$*: the message does not say '$want': $err"
}
echo '{"supportMail": 5}' >"$dir/bad.json"
refused "eggfarm: settings: $dir/bad.json: supportMail: wants a text" --settings "$dir/bad.json"
echo '{"version": "1.0.1",' >"$dir/broken.json"
refused "eggfarm: settings: $dir/broken.json: (whole file): not a JSON object" \
    --settings "$dir/broken.json"
refused "eggfarm: settings: $dir/none.json: cannot be read" --settings "$dir/none.json"
refused "eggfarm: settings: --version-sheet: the link has no #gid= part" \
    --version-sheet "https://example.org/sheet"
refused "eggfarm: settings: $dir/bad.json: supportMail" --settings "$dir/bad.json" --version
echo '{"version": "x"}' >"$XDG_CONFIG_HOME/eggfarm/Settings.json"
refused "eggfarm: settings: $XDG_CONFIG_HOME/eggfarm/Settings.json: version: a version is"
rm "$XDG_CONFIG_HOME/eggfarm/Settings.json"

# A shipped file with a key left out is refused too.
mkdir -p "$dir/assets"
cp -r "$assets/Data" "$dir/assets/"
for sub in Sprites Sound Anim; do ln -s "$assets/$sub" "$dir/assets/$sub"; done
python3 - "$dir/assets/Data/Settings.json" <<'PY'
import json, sys
p = sys.argv[1]
s = json.load(open(p))
del s["exportHost"]
json.dump(s, open(p, "w"))
PY
refused "eggfarm: settings: $dir/assets/Data/Settings.json: exportHost: missing" \
    --assets "$dir/assets"
[ "$(ls "$save" | sort)" = "$files_before" ] || fail "a refused start changed the save files"

help=$("$bin" --help)
for flag in --settings --version-sheet --version --no-links --offline; do
    grep -qF -- "  $flag " <<<"$help" || fail "--help does not list $flag"
done
echo "settings: ok"
