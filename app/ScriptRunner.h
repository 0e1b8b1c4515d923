#pragma once
// Carries out script commands on a running game, one frame at a time. The frames come from a
// host (the window, or fixed steps without one), so the same commands drive both.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/Script.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
}

namespace app::script {

class FrameHost {
  public:
    virtual ~FrameHost() = default;
    // Runs one frame; false once the game has to stop (window closed, a signal, the game quit).
    virtual bool frame() = 0;
    // The next frame is also written to this PNG; false, with why, when nothing can draw it.
    virtual bool requestScreenshot(const std::filesystem::path& file, std::string& why) = 0;
};

enum class Outcome { Done, Failed, Ended };

struct Result {
    Outcome outcome = Outcome::Done;
    std::string error;  // Failed: why
};

class ScriptRunner {
  public:
    // A nominal frame: drags spread their moves over frames of this length.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    ScriptRunner(engine::Engine& engine, FrameHost& host, std::ostream& out);

    Result run(const Command& c);
    bool fingerDown() const { return fingerDown_; }

  private:
    bool frames(long long n);
    // Frames until their time adds up to the seconds (none for 0).
    bool seconds(double s);
    void touch(engine::TouchPhase phase, engine::Vec2 at);
    Result failed(std::string why) { return {Outcome::Failed, std::move(why)}; }

    engine::Engine& engine_;
    FrameHost& host_;
    std::ostream& out_;
    bool fingerDown_ = false;
};

}  // namespace app::script
