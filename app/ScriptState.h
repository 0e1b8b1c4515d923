#pragma once
// What a script can see of the running game: the buttons it may press, the field's actors, the
// head-up display's counters and the saved values, printed as tab-separated lines.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Engine;
class InputField;
class SaveStore;
struct SaveEntry;
}  // namespace engine

namespace app::script {

struct ButtonTarget {
    engine::Button* button = nullptr;
    engine::Vec2 point;  // a screen point where a touch reaches this button
    std::string why;     // when there is none: why no button of that name can be pressed
};

// The first button named so that a touch can reach now: active, interactable, and with a point
// of its rect where the top widget under the finger leads to it.
ButtonTarget findButton(engine::Engine& engine, std::string_view name);
// The text field of that name that a player could type in now (shown, interactable), or null.
engine::InputField* findTextField(engine::Engine& engine, std::string_view name);
struct PressableButton {
    std::string name;
    engine::Vec2 point;  // where a touch reaches it
};
// Every such button, each name once (the first of a name), in scene order.
std::vector<PressableButton> pressableButtons(engine::Engine& engine);

// file, key, type, value: the lines `eggfarm --dump-saves` prints.
void writeSaves(engine::SaveStore& saves, std::ostream& out);
// The same for values already read (--dump-saves), texts escaped as escapeField does.
void writeEntries(const std::vector<engine::SaveEntry>& entries, std::ostream& out);
// The field's actors, the counters, the pressable buttons, then "end".
void writeState(engine::Engine& engine, std::ostream& out);

// A text on one line: tabs, newlines and backslashes written as \t, \n and \\.
std::string escapeField(std::string_view text);

}  // namespace app::script
