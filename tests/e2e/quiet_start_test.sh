#!/usr/bin/env bash
# The game started in a real window the way a newcomer does, with the machine's own sound setup
# (no dummy driver forced) and a font that cannot draw Korean: stderr holds no noise of the sound
# library, at most one line about the sound device, and one warning naming the font it uses
# instead.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$dir/err" 2>/dev/null || true; exit 1; }
source "$here/x11.sh"
start_xserver
unset SDL_AUDIODRIVER  # as on a newcomer's machine

rc=0
timeout 60 "$bin" --no-tutorial --scene game --save-dir "$dir/save" --frames 30 --font NoSuchFont \
    --screenshot "$dir/shot.png" 2>"$dir/err" || rc=$?
[ "$rc" -eq 0 ] || fail "the game exited $rc"
if grep -q "ALSA lib" "$dir/err"; then fail "the sound library's noise reached the terminal"; fi
sound=$(grep -c "No sound device" "$dir/err" || true)
[ "$sound" -le 1 ] || fail "$sound lines about the sound device"
if ! grep -qs '^ *[0-9]' /proc/asound/cards; then
    [ "$sound" -eq 1 ] || fail "no sound card here, and no line says so"
fi
[ "$(grep -c "font 'NoSuchFont'.*; using .*" "$dir/err" || true)" -eq 1 ] ||
    fail "no single warning about the font"
# Nothing else: the start is quiet.
others=$(grep -v "No sound device\|font 'NoSuchFont'" "$dir/err" || true)
[ -z "$others" ] || fail "more on stderr than the two lines: $others"
echo "quiet start test passed"
