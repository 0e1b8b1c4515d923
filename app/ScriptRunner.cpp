/*
 * Turns one command at a time into injected touches, keys and text, then asks the host for the
 * frames in which the game can respond. Input goes in before the frame meant to see it, so a tap
 * takes two frames: one after Began, one after Ended. The only state kept between commands is
 * whether a `down` still holds the finger, and touch commands are checked against it before
 * anything is injected. A host frame that returns false breaks the command off with Ended; a
 * command that cannot be carried out gives Failed and a reason.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <system_error>

#include "app/ScriptState.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"

namespace app::script {

namespace {
// Added to the elapsed sum, so a total short by less than a microsecond counts as reached and does
// not cost one more frame.
constexpr double kSlack = 1e-6;  // float frame times never add up to round seconds exactly
}

// Engine, host and stream are kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(engine::Engine& engine, FrameHost& host, std::ostream& out)
    : engine_(engine), host_(host), out_(out) {
    engine_.service<engine::Input>();
}

void ScriptRunner::touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine_.service<engine::Input>().injectTouch(phase, at);
}

// Stops at the first frame the host refuses, so callers can tell a full count from a game that
// ended. A count of 0 succeeds without a frame.
bool ScriptRunner::frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!host_.frame()) return false;
    return true;
}

// Sums the frame lengths the engine reports: 0.5 s at 1/60 s a frame takes 30 frames. Zero or a
// negative length returns true at once, which a short `hold` relies on when the press frame has
// already used up its time.
bool ScriptRunner::seconds(double s) {
    for (double elapsed = 0; elapsed + kSlack < s;) {
        if (!host_.frame()) return false;
        // A host whose clock stands still must not hang the script.
        elapsed += std::max(double(engine_.time().unscaledDeltaTime), 1e-4);
    }
    return true;
}

Result ScriptRunner::run(const Command& c) {
    using engine::TouchPhase;
    const Result ended{Outcome::Ended, {}};
    const bool lone =
        c.action == Action::Down || c.action == Action::Move || c.action == Action::Up;
    const bool touches = lone || c.action == Action::Tap || c.action == Action::Drag ||
                         c.action == Action::Press || c.action == Action::Hold;
    // These commands send their own Began and Ended, so inside an open `down` they would start a
    // second touch on a finger that is already on the screen. The lone ones have their own checks
    // below.
    if (touches && !lone && fingerDown_)
        return failed(std::string(actionName(c.action)) + " while the finger is down (up first)");

    switch (c.action) {
        case Action::Down:
            if (fingerDown_) return failed("the finger is already down");
            touch(TouchPhase::Began, c.at);
            fingerDown_ = true;
            return frames(1) ? Result{} : ended;
        case Action::Move:
            if (!fingerDown_) return failed("move without a finger down");
            touch(TouchPhase::Moved, c.at);
            return frames(1) ? Result{} : ended;
        case Action::Up:
            if (!fingerDown_) return failed("up without a finger down");
            touch(TouchPhase::Ended, c.at);
            fingerDown_ = false;
            return frames(1) ? Result{} : ended;
        case Action::Tap:
            touch(TouchPhase::Began, c.at);
            if (!frames(1)) return ended;
            touch(TouchPhase::Ended, c.at);
            return frames(1) ? Result{} : ended;
        case Action::Drag: {
            touch(TouchPhase::Began, c.at);
            if (!frames(1)) return ended;
            // One move a frame, spread over the seconds; the last one lands on the end point.
            double elapsed = 0;
            for (bool last = false; !last;) {
                // The share of the drag reached once the coming frame is over. For 0.05 s at 1/60
                // s a frame it is 1/3, 2/3 and 1, so three moves; for 0 s it is 1 at once and a
                // single move jumps to the end.
                double f = c.seconds > 0 ? (elapsed + kFrameSeconds) / c.seconds : 1;
                last = f >= 1 - kSlack;
                f = std::min(f, 1.0);
                touch(TouchPhase::Moved, c.at + (c.to - c.at) * float(f));
                if (!frames(1)) return ended;
                // The frame's reported length, not the nominal one: slow frames give fewer, larger
                // moves and the drag keeps its duration.
                elapsed += engine_.time().unscaledDeltaTime;
            }
            touch(TouchPhase::Ended, c.to);
            return frames(1) ? Result{} : ended;
        }
        case Action::Press:
        case Action::Hold: {
            const ButtonTarget target = findButton(engine_, c.text);
            if (!target.button) return failed(target.why);
            touch(TouchPhase::Began, target.point);
            if (!frames(1)) return ended;
            // The frame of the press counts towards the hold.
            if (c.action == Action::Hold &&
                !seconds(c.seconds - double(engine_.time().unscaledDeltaTime)))
                return ended;
            // Lifts where the press began, even if the button has moved meanwhile.
            touch(TouchPhase::Ended, target.point);
            return frames(1) ? Result{} : ended;
        }
        case Action::Type: {
            engine::InputField* field = findTextField(engine_, c.text);
            if (!field) return failed("no text field '" + c.text + "' that can be typed in now");
            // Focused as a press on it would, then the text arrives as from the keyboard.
            field->activate();
            engine_.service<engine::Input>().injectText(c.typed);
            return frames(1) ? Result{} : ended;
        }
        case Action::Back:
            engine_.service<engine::Input>().injectKey(engine::Key::Back);
            return frames(1) ? Result{} : ended;
        case Action::Wait:
            return seconds(c.seconds) ? Result{} : ended;
        case Action::Frames:
            return frames(c.frames) ? Result{} : ended;
        case Action::Screenshot: {
            const std::filesystem::path file = c.text;
            // The backend's written flag stays set after the first picture: look at the file.
            std::error_code ec;
            // An older picture of this name would pass the existence check below, so it goes
            // first. That there was none is no failure, so `ec` is not looked at.
            std::filesystem::remove(file, ec);
            std::string why;
            if (!host_.requestScreenshot(file, why)) return failed(why);
            if (!frames(1)) return ended;
            if (!std::filesystem::exists(file, ec))
                return failed("the screenshot " + file.string() + " was not written");
            return {};
        }
        case Action::Dump:
            // Like `state` and `sound`, this runs no frame: it reports what the last frame left.
            // The flush lets a driver on a pipe read the answer before it sends its next line.
            writeSaves(engine_.saves(), out_);
            out_.flush();
            return {};
        case Action::State:
            writeState(engine_, out_);
            out_.flush();
            return {};
        case Action::Sound: {
            // Where the device's output has got to: a sound started from here on begins at
            // that sample frame or within one mix buffer after it.
            const engine::AudioBackend& b = engine::AudioService::get().backend();
            out_ << "sound\t" << b.name() << '\t' << b.sampleRate() << '\t' << b.mixedFrames()
                 << '\n';
            out_.flush();
            return {};
        }
    }
    return {};
}

}  // namespace app::script
