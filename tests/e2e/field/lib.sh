# Helpers for the field tests: the game as a coprocess driven through `--script -`, its `state`
# and `dump` blocks read into arrays, and every read bounded by a timeout.
# Expects $bin (the game) to be set by the test, which then calls begin_test.

gpid=""
log_file=""
xpid=""

# begin_test: a scratch folder $dir with the save folder $save in it, and at exit the game and
# the X server stopped and the folder removed.
begin_test() {
    dir=$(mktemp -d)
    save="$dir/save"
    trap end_test EXIT
    trap 'exit 1' TERM INT
}
end_test() {
    stop_game
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
}
# Seconds of the clock an answer may take: a sanitizer build on a busy machine is slow, and no
# test proves anything by how fast the game answers.
READ_TIMEOUT=${READ_TIMEOUT:-60}

fail() {
    echo "FAIL: $*"
    if [ -n "${STATE[*]:-}" ]; then
        echo "--- last state:"
        printf '%s\n' "${STATE[@]}"
    fi
    if [ -n "$log_file" ] && [ -s "$log_file" ]; then
        echo "--- game stderr (last lines):"
        grep -v '퀘스트' "$log_file" | tail -25
    fi
    exit 1
}

# The games play the farm after its tutorial; a test of the tutorial empties this.
tutorial_flags=(--no-tutorial)

# start_game ARGS...: the game reading commands from us; stderr goes to $dir/game.log.
start_game() {
    log_file="$dir/game.log"
    coproc GAME { exec "$bin" "${tutorial_flags[@]}" --scene game --script - "$@" 2>>"$log_file"; }
    gpid=$GAME_PID
    to_game=${GAME[1]}
    from_game=${GAME[0]}
}

send() { printf '%s\n' "$*" >&"$to_game" || fail "the game stopped reading (sent: $*)"; }

# Reads lines up to "end" into the named array.
read_block() {
    local -n into=$1
    into=()
    local line
    while IFS= read -r -t "$READ_TIMEOUT" line <&"$from_game"; do
        [ "$line" = end ] && return 0
        into+=("$line")
    done
    fail "no complete answer within ${READ_TIMEOUT}s"
}

# settle [FRAMES]: returns once the game has run FRAMES more frames (default 2) after this
# point, so what was sent to its window before (a click, a resize) has been seen by a frame. The
# answer is thrown away: STATE keeps the last read_state.
settle() {
    send "frames ${1:-2}"
    send state
    local answer
    read_block answer
}

# STATE: the lines of a fresh `state`, also in $dir/state for awk (no pipes: with pipefail an
# awk that stops reading early would fail the pipe).
read_state() {
    send state
    read_block STATE
    printf '%s\n' "${STATE[@]}" >"$dir/state"
}

# on_state AWK_ARGS...: awk over the last state's tab-separated lines.
on_state() { awk -F'\t' "$@" "$dir/state"; }

# SAVES: the lines of a `dump` (a `state` follows it so the block has an end).
read_dump() {
    send dump
    send state
    local block
    read_block block
    SAVES=()
    local l f k t v
    for l in "${block[@]}"; do
        # A saved value is "file key type value"; the state's lines are not.
        IFS=$'\t' read -r f k t v <<<"$l"
        case "$t" in int | long | float | bool | datetime) SAVES+=("$l") ;; esac
    done
}

# save_value FILE KEY: the value in SAVES, or empty.
save_value() {
    local l
    for l in "${SAVES[@]}"; do
        IFS=$'\t' read -r f k t v <<<"$l"
        if [ "$f" = "$1" ] && [ "$k" = "$2" ]; then
            printf '%s' "$v"
            return 0
        fi
    done
    return 1
}

expect_save() {  # FILE KEY VALUE
    local got
    got=$(save_value "$1" "$2") || fail "no saved $1/$2 (wanted $3)"
    [ "$got" = "$3" ] || fail "saved $1/$2 is $got, wanted $3"
}

state_text() {  # NAME: the counter's text
    on_state -v n="$1" '$1 == "text" && $2 == n { print $3; found = 1 } END { exit !found }'
}

has_button() { on_state -v n="$1" '$1 == "button" && $2 == n { f = 1 } END { exit !f }'; }

# Ends the game by closing its input; it must quit on its own with code 0.
finish_game() {
    eval "exec $to_game>&-"
    local i
    for i in $(seq 600); do
        kill -0 "$gpid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$gpid" 2>/dev/null; then
        kill "$gpid" 2>/dev/null
        fail "the game did not quit within 60 s of its input closing"
    fi
    local rc=0
    wait "$gpid" || rc=$?
    gpid=""
    [ "$rc" -eq 0 ] || fail "the game exited with $rc at the end of its script"
}

stop_game() {
    if [ -n "$gpid" ]; then
        kill "$gpid" 2>/dev/null || true
        wait "$gpid" 2>/dev/null || true
        gpid=""
    fi
}

# Sets a saved long while the game is not running (there is no way to earn gold yet besides
# buyers, which the field tests do not play).
set_saved_long() {  # FILE KEY VALUE
    "$bin" --save-dir "$save" --set "$1" "$2" long "$3" || fail "cannot set $1/$2 to $3"
}

# A pair of chickens of one level from the last state, as "level ax ay bx by" (screen points).
chicken_pair() {
    on_state '$1 == "chicken" {
            if ($3 in first) { if (!found) print $3, first[$3], $7, $8; found = 1 }
            else first[$3] = $7 " " $8 }
        END { exit !found }'
}

count_chickens() {  # [LEVEL]
    on_state -v lv="${1:-}" '$1 == "chicken" && (lv == "" || $3 == lv) { n++ } END { print n + 0 }'
}

count_eggs() { on_state '$1 == "egg" { n++ } END { print n + 0 }'; }

# A swipe through the egg at the screen point that starts and ends on bare ground (away from
# every chicken, inside the field between the bars) and passes no other egg. Prints
# "x1 y1 x2 y2".
swipe_through() {  # X Y
    on_state -v ex="$1" -v ey="$2" '
        $1 == "chicken" { cx[++nc] = $7; cy[nc] = $8 }
        $1 == "egg" && ($7 - ex) ^ 2 + ($8 - ey) ^ 2 > 1 { ox[++no] = $7; oy[no] = $8 }
        function ground(x, y,   i) {
            if (x < 60 || x > 1020 || y < 260 || y > 1620) return 0
            for (i = 1; i <= nc; i++) if ((x - cx[i]) ^ 2 + (y - cy[i]) ^ 2 < 160 ^ 2) return 0
            return 1
        }
        function nearPath(px, py, x1, y1, x2, y2,   t, dx, dy) {
            dx = x2 - x1; dy = y2 - y1
            t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)
            t = t < 0 ? 0 : t > 1 ? 1 : t
            return (px - x1 - t * dx) ^ 2 + (py - y1 - t * dy) ^ 2 < 80 ^ 2
        }
        END {
            split("1 0 0 1 0.7 0.7 0.7 -0.7", d, " ")
            for (len = 220; len <= 420; len += 100)
                for (k = 1; k <= 8; k += 2) {
                    x1 = ex - d[k] * len; y1 = ey - d[k + 1] * len
                    x2 = ex + d[k] * len; y2 = ey + d[k + 1] * len
                    if (!ground(x1, y1) || !ground(x2, y2)) continue
                    ok = 1
                    for (i = 1; i <= no; i++) if (nearPath(ox[i], oy[i], x1, y1, x2, y2)) ok = 0
                    if (ok) { printf "%.0f %.0f %.0f %.0f\n", x1, y1, x2, y2; exit 0 }
                }
            exit 1
        }'
}

# poll TRIES SECONDS CHECK...: lets SECONDS of game pass and reads `state` until CHECK (a
# command) succeeds, at most TRIES times. In the window the frames run on between lines anyway.
poll() {
    local tries=$1 secs=$2
    shift 2
    local i
    for ((i = 0; i < tries; i++)); do
        send "wait $secs"
        read_state
        "$@" && return 0
    done
    return 1
}


# start_xserver and find_game_window.
source "$(dirname "${BASH_SOURCE[0]}")/../x11.sh"
