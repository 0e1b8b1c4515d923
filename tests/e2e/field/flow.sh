# The farm played from a fresh save, the same way with script touches (headless) and with real
# mouse input (window). The test defines the input: input_press NAME, input_tap X Y,
# input_down/input_move/input_up X Y and input_swipe X1 Y1 X2 Y2, all in logical screen pixels;
# input_swipe sets SWIPE_CARRIED when a chicken that walked under its first touch was carried.
# Expects lib.sh, $save (the save folder) and start_farm ARGS... (start_game plus what the
# variant needs). Leaves FINAL_SAVES (lines --dump-saves must print after the game quit),
# MERGED_LEVEL and EGG_WORTH.

NOW1=2026-12-22T10:00:00
NOW2=2026-12-22T10:01:00  # a minute later: no offline earnings in between

has_chickens() { [ "$(count_chickens)" -eq "$1" ]; }
no_egg_flying() { on_state '$1 == "egg" && $4 == "Fly" { f = 1 } END { exit f }'; }

# The saved chickens of one kind, 0 when none.
saved_chickens() { save_value ChickenSave "$1" || printf 0; }
egg_stock() { save_value EggCounts Egg || printf 0; }

# Checks a purchase against the dump: the price paid and the next price 100 higher.
expect_bought() {  # GOLD_BEFORE PRICE_BEFORE BOUGHT_BEFORE
    read_dump
    expect_save Cost CostGold $(($1 - $2))
    expect_save Cost ChickenCreateCost $(($2 + 100))
    expect_save QuestList chickenBuyCountTag $(($3 + 1))
}

# First start: one chicken from the buy button.
play_first_purchase() {
    start_farm --now "$NOW1" --seed 2
    read_state
    has_chickens 0 || fail "a fresh farm has chickens"
    [ "$(state_text goldText)" = 200 ] || fail "a fresh farm does not show 200 gold"
    has_button BuyChickenButton || fail "the buy button cannot be pressed"
    input_press BuyChickenButton
    poll 20 0.25 has_chickens 1 || fail "the buy button made no chicken"
    expect_bought 200 100 0
    # ChickenSave holds the one chicken, whatever kind it came out as.
    local kinds
    kinds=$(awk -F'\t' '$1 == "ChickenSave" { n++; s += $4 } END { print n + 0, s + 0 }' <<<"$(printf '%s\n' "${SAVES[@]}")")
    [ "$kinds" = "1 1" ] || fail "ChickenSave should hold one chicken (kinds, count: $kinds)"
    [ "$(state_text goldText)" = 100 ] || fail "the gold counter does not show 100"
    [ "$(state_text chickenCountText)" = "01/05" ] || fail "the chicken counter is not 01/05"
    finish_game
}

# Second start: buy until two chickens share a level, merge them, make the merged one lay, and
# swipe its egg into the basket.
play_merge_and_egg() {
    set_saved_long Cost CostGold 10000
    start_farm --now "$NOW2" --seed 5
    read_state
    has_chickens 1 || fail "the saved chicken did not come back"
    local gold=10000 price=200 bought=1 pair=""
    while ! pair=$(chicken_pair); do
        [ "$bought" -lt 5 ] || fail "five chickens and no two of a level"
        input_press BuyChickenButton
        poll 20 0.25 has_chickens $((bought + 1)) || fail "purchase $((bought + 1)) made no chicken"
        expect_bought $gold $price $bought
        gold=$((gold - price))
        price=$((price + 100))
        bought=$((bought + 1))
    done
    read -r level ax ay bx by <<<"$pair"
    local tag_a tag_b
    tag_a=$(printf 'Chicken%02d' "$level")
    tag_b=$(printf 'Chicken%02d' $((level + 1)))
    local lv_a lv_b
    lv_a=$(count_chickens "$level")
    lv_b=$(count_chickens $((level + 1)))
    read_dump
    local saved_a saved_b stock gems high
    saved_a=$(saved_chickens "$tag_a")
    saved_b=$(saved_chickens "$tag_b")
    gems=$(save_value Cost CostRare || printf 0)
    high=$(save_value ChickenData ChickenLv || printf 1)

    # The drag: picked up at one chicken, moved over, and dropped where the other one is now.
    input_down "$ax" "$ay"
    local i
    for i in 1 2 3 4 5 6 7 8; do
        input_move "$(awk -v a="$ax" -v b="$bx" -v i=$i 'BEGIN { printf "%.0f", a + (b - a) * i / 10 }')" \
            "$(awk -v a="$ay" -v b="$by" -v i=$i 'BEGIN { printf "%.0f", a + (b - a) * i / 10 }')"
    done
    read_state
    local target
    target=$(on_state -v lv="$level" -v x="$bx" -v y="$by" '
        $1 == "chicken" && $3 == lv && $4 != "Select" { d = ($7 - x) ^ 2 + ($8 - y) ^ 2; if (!n++ || d < best) { best = d; p = $7 " " $8 } }
        END { if (n) print p; exit !n }') || fail "the chicken to merge with is gone"
    read -r bx by <<<"$target"
    input_move "$bx" "$by"
    input_up "$bx" "$by"
    merged() { [ "$(count_chickens "$level")" -eq $((lv_a - 2)) ] && [ "$(count_chickens $((level + 1)))" -eq $((lv_b + 1)) ]; }
    poll 24 0.25 merged || fail "dropping a level-$level chicken on another made no level-$((level + 1)) chicken"
    read_dump
    # A level never reached before pays 100 gems.
    if [ $((level + 1)) -gt "$high" ]; then
        expect_save Cost CostRare $((gems + 100))
        expect_save ChickenData ChickenLv $((level + 1))
    else
        expect_save Cost CostRare "$gems"
    fi
    expect_save QuestList mergeCountTag 1
    expect_save ChickenSave "$tag_a" $((saved_a - 2))
    expect_save ChickenSave "$tag_b" $((saved_b + 1))
    # A level never reached before shows its popup over the field; its button closes it.
    if [ $((level + 1)) -gt "$high" ]; then
        read_state
        has_button ChickenOpenOkButton || fail "no popup for the new level $((level + 1))"
        input_press ChickenOpenOkButton
        popup_gone() { read_state && ! has_button ChickenOpenOkButton; }
        poll 12 0.25 popup_gone || fail "the new level's popup did not close"
    fi

    # A tap on the merged chicken lays an egg at once.
    local chick eggs_before
    read_state
    chick=$(on_state -v lv=$((level + 1)) '$1 == "chicken" && $3 == lv && !n++ { print $7, $8 }')
    [ -n "$chick" ] || fail "no level-$((level + 1)) chicken to tap"
    read -r cx cy <<<"$chick"
    on_state '$1 == "egg" { print $7, $8 }' >"$dir/eggs_before"
    input_tap "$cx" "$cy"
    laid() { [ "$(count_eggs)" -gt "$(wc -l <"$dir/eggs_before")" ]; }
    poll 20 0.25 laid || fail "tapping the chicken laid no egg"
    # Let it roll to rest, then take the new egg nearest the hen.
    poll 8 0.5 no_egg_flying || fail "eggs still flying"
    send "wait 1"
    read_state
    local egg
    egg=$(on_state -v cx="$cx" -v cy="$cy" -v before="$dir/eggs_before" '
        BEGIN { while ((getline l < before) > 0) { split(l, p, " "); old[++n] = p[1] " " p[2] } }
        $1 == "egg" && $4 == "Lie" {
            for (i = 1; i <= n; i++) { split(old[i], p, " "); if (($7 - p[1]) ^ 2 + ($8 - p[2]) ^ 2 < 4) next }
            d = ($7 - cx) ^ 2 + ($8 - cy) ^ 2
            if (!m++ || d < best) { best = d; pick = $7 " " $8 " " $3 }
        }
        END { if (m) print pick; exit !m }') || fail "no new egg lies on the field"
    read -r ex ey worth <<<"$egg"
    read_dump
    stock=$(egg_stock)
    local inputs
    inputs=$(save_value QuestList eggInputCountTag || printf 0)
    local path try
    egg_gone() {
        no_egg_flying &&
            on_state -v x="$ex" -v y="$ey" '$1 == "egg" && ($7 - x) ^ 2 + ($8 - y) ^ 2 < 4 { f = 1 } END { exit f }'
    }
    # A swipe that carried a chicken takes no egg, and the chicken put down may push the egg
    # aside: the egg is found again (the lying egg of its worth nearest to where it was) and the
    # swipe played again from a fresh look, as a player would. One over bare ground must take it.
    for try in 1 2 3; do
        path=$(swipe_through "$ex" "$ey") || fail "no clear swipe through the egg at $ex $ey"
        SWIPE_CARRIED=""
        input_swipe $path
        if [ -z "$SWIPE_CARRIED" ]; then
            poll 20 0.25 egg_gone || fail "the swipe over the egg at $ex $ey did not take it"
            break
        fi
        [ "$try" -lt 3 ] || fail "three swipes towards the egg at $ex $ey each carried a chicken"
        poll 8 0.5 no_egg_flying || fail "eggs still flying"
        read_dump
        [ "$(egg_stock)" = "$stock" ] || fail "a swipe that carried a chicken changed the egg stock"
        egg=$(on_state -v x="$ex" -v y="$ey" -v w="$worth" '
            $1 == "egg" && $4 == "Lie" && $3 == w { d = ($7 - x) ^ 2 + ($8 - y) ^ 2; if (!n++ || d < best) { best = d; p = $7 " " $8 } }
            END { if (n) print p; exit !n }') || fail "the egg at $ex $ey is gone after a swipe that carried a chicken"
        read -r ex ey <<<"$egg"
    done
    read_dump
    expect_save EggCounts Egg $((stock + worth))
    expect_save QuestList eggInputCountTag $((inputs + 1))
    # What the saves must still say after the game has quit.
    FINAL_SAVES=(
        "$(printf 'EggCounts\tEgg\tint\t%s' $((stock + worth)))"
        "$(printf 'QuestList\tmergeCountTag\tint\t1')"
        "$(printf 'ChickenSave\t%s\tint\t%s' "$tag_b" $((saved_b + 1)))"
        "$(printf 'Cost\tCostRare\tlong\t%s' "$(save_value Cost CostRare)")"
    )
    MERGED_LEVEL=$((level + 1))
    EGG_WORTH=$worth
}
