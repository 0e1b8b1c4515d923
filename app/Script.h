#pragma once
// The automation language of `eggfarm --script`: one action a line, read without touching the
// game, so a whole file can be checked before its first frame. docs/automation.md lists the
// actions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app::script {

// The longest a single command may play: an hour of game time (216000 frames). A longer stretch
// is a typo (`wait 1e308`) that would otherwise run practically forever.
inline constexpr double kMaxSeconds = 3600;
inline constexpr long long kMaxFrames = 216000;

enum class Action {
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Press,
    Hold,
    Back,
    Wait,
    Frames,
    Screenshot,
    Dump,
    State,
    Sound,
    Type
};

struct Command {
    Action action = Action::Wait;
    engine::Vec2 at;       // down, move, up, tap: the point; drag: where it starts (logical px)
    engine::Vec2 to;       // drag: where it ends
    double seconds = 0;    // drag, hold, wait
    long long frames = 0;  // frames
    std::string text;      // press, hold, type: the object's name; screenshot: the file
    std::string typed;     // type: the text typed into the field
    bool operator==(const Command&) const = default;
};

struct ParsedLine {
    std::optional<Command> command;  // none for a blank line or a comment
    std::string error;               // set when the line cannot be read
};

ParsedLine parseLine(std::string_view line);

struct Script {
    struct Step {
        int line = 0;  // 1-based
        Command command;
    };
    std::vector<Step> steps;
    int errorLine = 0;  // the first line that cannot be read, 0 when none
    std::string error;
};

// Every line of a file; stops at the first line it cannot read.
Script parseScript(std::string_view text);

// The action's keyword, as written in scripts.
const char* actionName(Action a);

}  // namespace app::script
