#!/usr/bin/env bash
# The tutorial played through on fresh saves, headless through `--script -`, doing what the hand
# points at (buy, tap the chicken, swipe, collect all, sell, merge, take the buff) up to the
# closing gift: once taking the basic gift, once the gift after a video. Checks on the way:
#   - every step the player acts in points at something that stands;
#   - four eggs on the field do not end the laying step, the fifth does;
#   - the merge step ends only once the new-level popup is closed;
#   - the buff popup's video button grants the buff at once;
#   - the basic gift adds 100 gems, the video's 500; either saves Tutorial false, and the next
#     start shows no tutorial.
set -euo pipefail
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_test

T1=2026-12-22T10:00:00

eggs_lying() { on_state '$1 == "egg" && $4 == "Lie" { n++ } END { print n + 0 }'; }
gems() { state_text rareText; }

# With EGGFARM_SHOTS=DIR, a picture of the step's first turn is kept there (once per step).
shot() {  # NAME
    [ -n "${EGGFARM_SHOTS:-}" ] && [ ! -e "$EGGFARM_SHOTS/tutorial-$1.png" ] || return 0
    mkdir -p "$EGGFARM_SHOTS"
    send "screenshot $EGGFARM_SHOTS/tutorial-$1.png"
}

play_through() {  # basic|ad
    local how="$1" steps="" step i gems_before
    start_game --headless --save-dir "$save" --now "$T1" --seed 5 --ads-video-length=1
    read_state
    [ "$(tutorial_field 2)" = Start ] || fail "a fresh save does not start in the tutorial"
    has_button BuyChickenButton && fail "the buy button is pressable before the president has spoken"
    for i in $(seq 200); do
        wait_turn
        tutorial_field 2 >/dev/null || break
        step=$(tutorial_field 2)
        shot "$step"
        case " $steps " in *" $step "*) ;; *) steps="$steps $step" ;; esac
        case "$step" in
            EggOut)
                # Four eggs keep the step; the fifth ends it.
                if [ "$(eggs_lying)" -eq 4 ]; then
                    send "wait 1"
                    read_state
                    [ "$(tutorial_field 2)" = EggOut ] || fail "four eggs ended the laying step"
                fi
                act
                ;;
            Merge)
                if has_button ChickenOpenOkButton; then
                    send "wait 1"
                    read_state
                    [ "$(tutorial_field 2)" = Merge ] || fail "the merge step ended under the new-level popup"
                    IFS=$'\t' read -r kind name _ <<<"$(pointer_line)"
                    [ "$kind $name" = "button ChickenOpenOkButton" ] || fail "the hand is not on the popup's button"
                fi
                act
                ;;
            Buff)
                act
                read_state
                if [ "$(on_state '$1 == "buff" && $2 == "fast_laying" { print $3 }')" = running ]; then
                    has_button AdCloseButton && fail "the tutorial's buff played a video"
                fi
                ;;
            *) act ;;
        esac
    done
    [ "$steps" = " Start EggOut EggIn EggInAll Buyer Merge Buff" ] || fail "the steps came as:$steps"
    read_state
    shot gift
    has_button GiftBasicButton || fail "no closing gift after the tutorial"
    on_state '$1 == "label" && $3 == "꼬꼬회사에서 선물이 도착했습니다." { f = 1 } END { exit !f }' ||
        fail "the closing gift says something else"
    read_dump
    # Not finished until the gift is taken: a kill now plays the tutorial again.
    [ "$(save_value GameSystem Tutorial || printf unsaved)" != false ] ||
        fail "the tutorial was saved as finished before its gift was taken"
    gems_before=$(gems)
    if [ "$how" = basic ]; then
        send "press GiftBasicButton"
        send "wait 1"
        read_state
        [ "$(gems)" = $((gems_before + 100)) ] || fail "the basic gift left $(gems) gems (from $gems_before)"
    else
        take_gift_after_video
        read_state
        [ "$(gems)" = $((gems_before + 500)) ] || fail "the video's gift left $(gems) gems (from $gems_before)"
    fi
    read_dump
    expect_save GameSystem Tutorial false
    has_button BuyChickenButton || fail "input stays locked after the closing gift"
    finish_game

    start_game --headless --save-dir "$save" --now "$T1" --seed 5
    read_state
    tutorial_field 2 >/dev/null && fail "the tutorial shows again after it was finished"
    has_button BuyChickenButton || fail "the farm after the tutorial cannot buy"
    finish_game
}

play_through basic
rm -rf "$save"
play_through ad
echo "PASS tutorial headless"
