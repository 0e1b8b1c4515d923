/*
 * Feeds a script to the runner, from a file or from standard input, and turns the way it went into
 * an exit code. A file is parsed in full before the first frame, a stream line by line as it
 * arrives. Two hosts supply the frames: the headless one steps a fixed 1/60 s, the window one
 * handles events, measures real time and paces itself. `runScript` picks the host, `playOn` runs
 * the opening frames, the script and the closing screenshot in that order, and the engine is told
 * to quit whichever way it went.
 */
#include "app/ScriptSession.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Window.h"
#if EGGFARM_DESKTOP
#include "engine/backend/sdl/SdlBackend.h"
#endif
#include "engine/core/Engine.h"

namespace app {

namespace script {

// Cuts one line off the front of the buffer. Text without a newline is held back until the input
// has ended, as the rest of it may still come: `tap 1` could yet become `tap 10 20`.
bool LineReader::takeLine(std::string& line) {
    const std::size_t nl = buffer_.find('\n');
    if (nl == std::string::npos) {
        if (!eof_ || buffer_.empty()) return false;
        line = std::move(buffer_);
        // A moved-from string may hold anything, so it is emptied by hand; otherwise the last line
        // could come out twice.
        buffer_.clear();
        return true;
    }
    line = buffer_.substr(0, nl);
    buffer_.erase(0, nl + 1);
    return true;
}

// Serves buffered lines before touching the descriptor, so several lines from one read come out
// one a call. A call makes at most one poll and one read, and a piece of a line gives Waiting.
LineReader::Status LineReader::next(std::string& line, int timeoutMs) {
    if (takeLine(line)) return Status::Line;
    if (eof_) return Status::End;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    // An interrupted wait is not the end of the input: Waiting lets the caller look at its stop
    // flag.
    if (ready < 0) return errno == EINTR ? Status::Waiting : (eof_ = true, Status::End);
    if (ready == 0) return Status::Waiting;
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0)
        buffer_.append(chunk, std::size_t(n));
    else if (n == 0 || errno != EINTR)
        eof_ = true;
    // Tried again before the end is reported, so a last line without a newline comes out as Line
    // and End follows on the next call.
    if (takeLine(line)) return Status::Line;
    return eof_ ? Status::End : Status::Waiting;
}

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Fixed 1/60 s steps as fast as they go. Pictures come from an offscreen renderer made at the
// first screenshot, so scripts without one do not pay for drawing.
class HeadlessHost : public FrameHost {
  public:
    HeadlessHost(engine::Engine& engine, const Options& o, const volatile std::sig_atomic_t* stop)
        : engine_(engine), options_(o), stop_(stop) {}
    ~HeadlessHost() override = default;

    bool frame() override {
        // Looked at before each step; a null pointer means there is no flag to watch.
        if (stop_ && *stop_) return false;
        engine_.step(kStep);
        return !engine_.quitting();
    }
    bool requestScreenshot(const std::filesystem::path& file, std::string& why) override {
#if !EGGFARM_DESKTOP
        (void)file;
        why = "this build draws no pictures (built without the desktop's parts)";
        return false;
#else
        // Made once and reused. One that failed to start is kept too, so later requests fail
        // without a new attempt.
        if (!backend_) {
            backend_ = std::make_unique<engine::sdl::SdlBackend>(
                engine_, windowOptions(options_, /*offscreen=*/true));
        }
        if (!backend_->ok()) {
            why = "cannot draw offscreen: " + backend_->error();
            return false;
        }
        backend_->requestScreenshot(file);
        return true;
#endif
    }

  private:
    engine::Engine& engine_;
    [[maybe_unused]] const Options& options_;
    const volatile std::sig_atomic_t* stop_;
#if EGGFARM_DESKTOP
    std::unique_ptr<engine::sdl::SdlBackend> backend_;
#endif
};

#if EGGFARM_DESKTOP

// The real window: its events, real frame times, the frame rate cap.
class WindowHost : public FrameHost {
  public:
    WindowHost(engine::Engine& engine, const Options& o, const volatile std::sig_atomic_t* stop)
        : engine_(engine), stop_(stop), backend_(engine, windowOptions(o, /*offscreen=*/false)) {}

    engine::sdl::SdlBackend& backend() { return backend_; }

    bool frame() override {
        using clock = std::chrono::steady_clock;
        if (stopped() || !backend_.pollEvents()) return false;
        // The game stands still while the window is hidden. The waits are short so that a raised
        // stop flag is noticed.
        while (backend_.hidden() && !backend_.closed() && !stopped()) {
            backend_.waitEvent(100);
            // Both times move along, so the hidden stretch neither reaches the game as one long
            // frame nor leaves missed frames to catch up on.
            last_ = next_ = clock::now();
        }
        if (backend_.closed() || stopped()) return false;
        const auto now = clock::now();
        // After a stall of 2 s the game advances by 0.1 s only. The first frame has no earlier
        // time to measure from and takes the nominal step.
        const float dt =
            started_ ? std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.1f)
                     : kStep;
        if (!started_) next_ = now;
        started_ = true;
        last_ = now;
        engine_.step(dt);
        if (engine_.quitting()) return false;
        // The rate is a divisor below, so it must be at least 1.
        const int fps = std::max(1, engine_.time().targetFrameRate);
        // Counted from the last due time, not from now, so small delays do not add up. At 60
        // frames a second this is 16666 microseconds.
        next_ += std::chrono::microseconds(1000000 / fps);
        const auto after = clock::now();
        // Early, it sleeps until the frame is due. Up to 100 ms late, it goes straight on and
        // catches up. Later than that the schedule restarts from now, or a long stall would be
        // followed by a burst of frames without a pause.
        if (next_ > after)
            std::this_thread::sleep_until(next_);
        else if (after - next_ > std::chrono::milliseconds(100))
            next_ = after;
        return true;
    }
    bool requestScreenshot(const std::filesystem::path& file, std::string&) override {
        backend_.requestScreenshot(file);
        return true;
    }

  private:
    bool stopped() const { return stop_ && *stop_; }

    engine::Engine& engine_;
    const volatile std::sig_atomic_t* stop_;
    engine::sdl::SdlBackend backend_;
    std::chrono::steady_clock::time_point last_, next_;
    bool started_ = false;
};
#endif

// What both ways of playing share. `line` has to be set before `play`, because the messages name
// it.
struct Session {
    engine::Engine& engine;
    FrameHost& host;
    std::ostream& err;
    ScriptRunner runner;
    int line = 0;

    // False when the script has to stop; rc then says how.
    bool play(const Command& c, int& rc) {
        const Result r = runner.run(c);
        if (r.outcome == Outcome::Done) return true;
        if (r.outcome == Outcome::Failed) {
            err << "script: line " << line << ": " << r.error << "\n";
            rc = 2;
        } else {
            err << "script: line " << line << ": the game ended before the script did\n";
            rc = 1;
        }
        return false;
    }
};

// The whole file is read first: a typo far down stops it before anything is played.
bool loadFile(const std::string& path, Script& script, std::ostream& err) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // On some systems a directory opens like a file, so it is tested for separately; the overload
    // with `ec` does not throw.
    if (!in || std::filesystem::is_directory(path, ec)) {
        err << "script: cannot read " << path << "\n";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    script = parseScript(text);
    if (!script.errorLine) return true;
    err << "script: line " << script.errorLine << ": " << script.error << "\n";
    return false;
}

int playFile(Session& s, const Script& script) {
    int rc = 0;
    for (const Script::Step& step : script.steps) {
        s.line = step.line;
        if (!s.play(step.command, rc)) return rc;
    }
    return 0;
}

// Headless, nothing happens between lines; in the window the game plays on while it waits.
int playStream(Session& s, LineReader& reader, bool framesWhileWaiting,
               const volatile std::sig_atomic_t* stop) {
    int rc = 0;
    std::string text;
    for (;;) {
        // In the window the reader must not wait at all, or the picture would freeze. Headless,
        // 100 ms limits how long a stop signal goes unnoticed.
        const LineReader::Status st = reader.next(text, framesWhileWaiting ? 0 : 100);
        if (st == LineReader::Status::End) return 0;
        if (st == LineReader::Status::Waiting) {
            if (framesWhileWaiting && !s.host.frame()) {
                s.err << "script: line " << s.line + 1 << ": the game ended while waiting for it\n";
                return 1;
            }
            // No frame runs here, so the flag that the host's `frame` would look at is checked
            // directly.
            if (!framesWhileWaiting && stop && *stop) {
                s.err << "script: line " << s.line + 1
                      << ": stopped by a signal while waiting for it\n";
                return 1;
            }
            continue;
        }
        // Blank lines and comments count as well, so the number matches the input.
        ++s.line;
        const ParsedLine p = parseLine(text);
        // Unlike in a file, the lines before a bad one have already been played.
        if (!p.error.empty()) {
            s.err << "script: line " << s.line << ": " << p.error << "\n";
            return 2;
        }
        if (p.command && !s.play(*p.command, rc)) return rc;
    }
}

int playOn(FrameHost& host, const Options& o, engine::Engine& engine,
           const volatile std::sig_atomic_t* stop, std::ostream& out, std::ostream& err) {
    Script file;
    if (o.script != "-" && !loadFile(o.script, file, err)) return 2;
    Session s{engine, host, err, ScriptRunner(engine, host, out)};
    // The player never touches a screen that has not been shown: one frame (or --frames N)
    // runs first, so every actor has started when the first command comes.
    const long long before = o.frames ? *o.frames : 1;
    for (long long i = 0; i < before; ++i)
        if (!host.frame()) {
            err << "script: the game ended before the script started\n";
            return 1;
        }
    int rc = 0;
    if (o.script == "-") {
        LineReader reader(STDIN_FILENO);
        rc = playStream(s, reader, !o.headless, stop);
    } else {
        rc = playFile(s, file);
    }
    // --screenshot: the frame after the last command.
    if (rc == 0 && !o.screenshot.empty()) {
        // Goes through the runner like a scripted `screenshot`, so it gets the same check that the
        // file was written.
        Command shot;
        shot.action = Action::Screenshot;
        shot.text = o.screenshot.string();
        s.line = 0;
        const Result r = s.runner.run(shot);
        if (r.outcome != Outcome::Done) {
            err << "eggfarm: the screenshot was not written" << (r.error.empty() ? "" : ": ")
                << r.error << "\n";
            rc = 1;
        }
    }
    return rc;
}

}  // namespace
}  // namespace script

int runScript(const Options& o, engine::Engine& engine, const volatile std::sig_atomic_t* stop,
              std::ostream& out, std::ostream& err) {
    int rc = 0;
    if (o.headless) {
        script::HeadlessHost host(engine, o, stop);
        rc = script::playOn(host, o, engine, stop, out, err);
        engine.quit();
    } else {
#if !EGGFARM_DESKTOP
        err << "eggfarm: this build has no window; run the script with --headless\n";
        engine.quit();
        return 2;
#else
        script::WindowHost host(engine, o, stop);
        if (!host.backend().ok()) {
            err << "eggfarm: cannot open the window: " << host.backend().error() << "\n";
            engine.quit();
            return 1;
        }
        rc = script::playOn(host, o, engine, stop, out, err);
        // Comes while the host, and with it the window's backend, still exists; both go at the end
        // of this block.
        engine.quit();
#endif
    }
    out.flush();
    return rc;
}

}  // namespace app
