#!/usr/bin/env bash
# What the player hears, in the real window under a virtual X server: SDL's disk driver writes
# everything the mixer plays to a file, and sound_cases.py plays each case through `--script -`
# and measures the loudness of that file around each action (docs/sounds.md says how).
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../field/lib.sh"
begin_test
source "$here/../x11.sh"
start_xserver
# The one window test with a sound device: the disk driver, one file per run.
export SDL_AUDIODRIVER=disk
python3 "$here/sound_cases.py" "$bin" "$dir" "$here/../../../assets" || fail "the sound cases above"
