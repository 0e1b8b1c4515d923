#pragma once
// What a chicken is doing. The idle actions are negative, so the animator's "IdleKind" can carry
// the state's own value.
namespace farm {

enum class ChickenState : int {
    Idle_Jump = -7,
    Idle_Mirror = -6,
    Idle_Paint = -5,
    Idle_Newspaper = -4,
    Idle_Demo = -3,
    Idle_Song = -2,
    Idle_Phone = -1,
    Idle = 0,
    Move = 1,
    Run = 2,
    Select = 3,
    OutEgg = 4,
    Merge = 5,
};

constexpr bool isIdleAction(ChickenState s) {
    return static_cast<int>(s) < 0;
}

}  // namespace farm
