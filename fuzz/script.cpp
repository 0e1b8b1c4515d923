// The script language (`--script FILE`, or lines from a driver on standard input): any text is
// read or refused line by line, and what is read stays within the language's limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/Script.h"
#include "engine/render/Screen.h"

namespace {

bool onScreen(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::kScreenSize.x && p.y <= engine::kScreenSize.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::script::Action;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::script::Script s = app::script::parseScript(text);
    FUZZ_CHECK((s.errorLine == 0) == s.error.empty(), "an error has its line");
    int last = 0;
    for (const auto& step : s.steps) {
        FUZZ_CHECK(step.line > last, "steps keep their line order");
        last = step.line;
        const app::script::Command& c = step.command;
        FUZZ_CHECK(
            std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= app::script::kMaxSeconds,
            "seconds within an hour");
        FUZZ_CHECK(c.frames >= 0 && c.frames <= app::script::kMaxFrames, "frames within an hour");
        switch (c.action) {
            case Action::Down:
            case Action::Move:
            case Action::Up:
            case Action::Tap:
                FUZZ_CHECK(onScreen(c.at), "a touch on the screen");
                break;
            case Action::Drag:
                FUZZ_CHECK(onScreen(c.at) && onScreen(c.to), "a drag on the screen");
                break;
            case Action::Press:
            case Action::Hold:
            case Action::Screenshot:
                FUZZ_CHECK(!c.text.empty() || c.action == Action::Hold, "a name to act on");
                break;
            default:
                break;
        }
    }
    if (s.errorLine != 0) FUZZ_CHECK(s.errorLine > last, "reading stops at the first bad line");
    // One line through the reader a driver's standard input goes through.
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    (void)app::script::parseLine(firstLine);
    return 0;
}
