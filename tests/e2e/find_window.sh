# The game's window id, once it is mapped and titled (SDL may make and drop a window of the same
# class while it starts; a window found too early is gone by the first command). xdotool's name
# search cannot match Hangul here, so windows are found by class and their titles compared.
find_game_window() {
    local w
    for _ in $(seq 100); do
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
