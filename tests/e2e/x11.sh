# Windowed runs of the game: our own X server, and the game's window once it is up.

# start_xserver: an X server on a free display number for this test alone (pid in $xpid, which the
# caller's cleanup kills; DISPLAY exported), plus what every windowed run of the game wants.
# Expects $dir (a scratch folder) and a fail function.
start_xserver() {
    # scripts/install-deps installs these; a missing one is a broken machine, not a skip.
    local tool
    for tool in Xvfb xdotool python3; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
    done
    exec 3>"$dir/display"
    # -noreset: by default the server starts over whenever its last client leaves, as each
    # xdotool call and each game that quits does; a game connecting meanwhile fails to reach it
    # and SDL falls back to its offscreen driver (no window), more often the slower it starts.
    Xvfb -displayfd 3 -screen 0 1280x2000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xpid=$!
    exec 3>&-
    # Generous waits for what a busy machine starts slowly; none of them is what a test proves.
    for _ in $(seq 300); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$dir/display")"
    # The X and GL libraries leak a little at exit; the headless tests check the game's own leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    export SDL_AUDIODRIVER=dummy
}

# The game's window id, once it is mapped and titled (SDL may make and drop a window of the same
# class while it starts; a window found too early is gone by the first command). xdotool's name
# search cannot match Hangul here, so windows are found by class and their titles compared. A
# sanitized build on a busy machine may take many seconds to open it: up to a minute.
find_game_window() {
    local w
    for _ in $(seq 300); do
        for w in $(xdotool search --onlyvisible --classname eggfarm 2>/dev/null); do
            if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "달걀 농장" ] &&
                xdotool getwindowgeometry "$w" >/dev/null 2>&1; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

# wait_window_size WID W H: returns once the window has that size (the window manager-less Xvfb
# applies a resize at once, but the request is asynchronous); fails after 30 s.
wait_window_size() {
    local geometry
    for _ in $(seq 300); do
        geometry=$(xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry:/ { print $2 }')
        [ "$geometry" = "$2x$3" ] && return 0
        sleep 0.1
    done
    fail "the window did not become $2x$3 (it is ${geometry:-gone})"
}
