#!/usr/bin/env bash
# The real game's boot scene headless against a version sheet served by Python's http.server on
# 127.0.0.1 (a port the system picks): a sheet without the running version shows the update
# offer and "later" goes on into the farm; one that lists it fades into the farm by itself; no
# sheet at all skips the check. `state` shows the scene and the boot's step.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME="$dir/config"
version=$("$bin" --version)

# The server answers every POST with the file sheet.csv; it writes its port first.
cat >"$dir/serve.py" <<'PY'
import http.server, pathlib, sys
root = pathlib.Path(sys.argv[1])
class Sheet(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = (root / "sheet.csv").read_bytes()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass  # the game quit before reading it
    def log_message(self, *a):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Sheet)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
python3 "$dir/serve.py" "$dir" >"$dir/port" &
server_pid=$!
for _ in $(seq 50); do [ -s "$dir/port" ] && break; sleep 0.1; done
port=$(cat "$dir/port")
[ -n "$port" ] || fail "the sheet server did not start"
link="http://127.0.0.1:$port/spreadsheets/d/Key_1/edit#gid=0"
# The export host is the same server: a settings file over the shipped one.
printf '{"exportHost": "http://127.0.0.1:%s"}\n' "$port" >"$dir/settings.json"

# The game from its boot scene as a coprocess: `ask` sends a command and, for `state`, reads the
# block up to its `end` into $answer.
start() {
    coproc GAME { exec "$bin" --headless --now 2026-12-22T10:00:00 --seed 1 --log --script - "$@" \
        2>>"$dir/log"; }
}
ask() {
    echo "$1" >&"${GAME[1]}"
    answer=
    [ "$1" = state ] || return 0
    local line
    while IFS= read -r -t 30 line <&"${GAME[0]}"; do
        [ "$line" = end ] && return 0
        answer+="$line"$'\n'
    done
    fail "no answer to state"
}
finish() { exec {GAME[1]}>&-; wait "$GAME_PID" || fail "the game exited $?"; }
# The download runs in real time while headless frames fly: a few frames at a time until the
# boot has left the check (at most 10 s of real time).
until_checked() {
    for _ in $(seq 200); do
        ask state
        grep -qP '^boot\tchecking\t' <<<"$answer" || return 0
        ask "frames 3"
        sleep 0.05
    done
    fail "the check never ended"
}
has() { grep -qxP "$1" <<<"$answer"; }
settings=(--settings "$dir/settings.json" --version-sheet "$link")

# A sheet without the running version: the logo's wait, the offer, then "later" and the farm.
printf 'version\n0.0.1\n%s0\n' "$version" >"$dir/sheet.csv"
start --save-dir "$dir/save" "${settings[@]}"
ask state
has 'scene\tBoot' || fail "the game did not start in the boot scene"
has 'boot\twaiting\t0' || fail "the boot did not wait first: $answer"
ask "wait 1.4"
ask state
has 'boot\twaiting\t0' || fail "a check started before 1.5 s"
ask "wait 0.2"
until_checked
has 'boot\toffer\t1' || fail "no update offer: $answer"
has 'button\tNotUpdateButton\t.*' || fail "the offer's later button is not pressable"
has 'button\tUpdateButton\t.*' || fail "the offer's update button is not pressable"
ask "press NotUpdateButton"
ask "wait 3"
ask state
has 'scene\tGame' || fail "later did not lead into the farm"
finish

# A sheet that lists it: into the farm without a press.
printf '"1.0.0", "%s"\n' "$version" >"$dir/sheet.csv"
start --save-dir "$dir/save" "${settings[@]}"
ask "wait 1.6"
until_checked
ask "wait 3"
ask state
has 'scene\tGame' || fail "a sheet listing $version did not lead into the farm: $answer"
finish

# No sheet set: the check is skipped with one log line, and the farm follows.
: >"$dir/log"
start --save-dir "$dir/save2"
ask "wait 4"
ask state
has 'scene\tGame' || fail "without a sheet the game stayed in the boot scene"
finish
[ "$(grep -c 'boot: no version sheet is set; the version check is skipped' "$dir/log")" -eq 1 ] ||
    fail "no single log line for the skipped check"
echo "boot scene: ok"
