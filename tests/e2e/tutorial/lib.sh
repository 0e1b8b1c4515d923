# Helpers for the tests that play the tutorial, on top of the field tests' (../field/lib.sh):
# the tutorial's line of `state`, where its hand points, and (headless) doing what it asks.
# Expects $bin; the test then calls begin_test.

source "$(dirname "${BASH_SOURCE[0]}")/../field/lib.sh"

# A fresh save's first start plays the tutorial.
tutorial_flags=()

tutorial_field() { on_state -v f="$1" '$1 == "tutorial" { print $f; n = 1 } END { exit !n }'; }
pointer_line() { on_state -v OFS='\t' '$1 == "pointer" { $1 = ""; print substr($0, 2); n = 1 } END { exit !n }'; }

# Headless: waits (in game time) until the player's turn comes, at most 40 s; returns at once when
# the tutorial is over.
wait_turn() {
    local i
    for i in $(seq 80); do
        read_state
        tutorial_field 2 >/dev/null || return 0
        [ "$(tutorial_field 4)" = waiting ] && return 0
        send "wait 0.5"
    done
    fail "the tutorial never gave the player a turn"
}

# Headless: does what the hand points at in the last state, once, through script commands.
act() {
    local kind name x y x2 y2
    IFS=$'\t' read -r kind name x y x2 y2 <<<"$(pointer_line)"
    case "$kind" in
        button) send "tap $x $y" ;;
        chicken) send "tap $x $y"; send "wait 0.8" ;;
        egg) send "drag $(awk -v x="$x" -v y="$y" 'BEGIN { print x - 70, y, x + 70, y }') 0.3" ;;
        pair) send "drag $x $y $x2 $y2 0.8"; send "wait 1.5" ;;
        *) fail "the player's turn at step $(tutorial_field 2) points at nothing" ;;
    esac
    send "wait 0.3"
}

# Headless: the closing gift taken after its video (the stand-in's video is a second long with
# --ads-video-length=1).
take_gift_after_video() {
    send "press GiftAdButton"
    send "wait 1.5"
    send "press AdCloseButton"
    send "wait 1"
}
