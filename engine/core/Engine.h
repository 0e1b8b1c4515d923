#pragma once
// The running engine: time, randomness, the device clock, the log, the save store and the
// scenes, and the frame loop that drives them. One Engine is current at a time; components reach
// it through Engine::current() (tests make their own).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class SaveStore;

// Where in the frame a module's work runs (see Engine::step).
enum class FramePhase { Input, AfterLateUpdate, Physics, Render };

struct EngineOptions {
    std::uint64_t seed = 1;
    std::optional<DateTime> now;  // pin the device clock; it then runs on with the frames
    std::filesystem::path saveDir;
    bool echoLog = false;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* tryCurrent();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    SaveStore& saves() { return *saves_; }
    SceneManager& scenes() { return *scenes_; }

    // One frame of dt real seconds:
    //   Input hooks; start + update; routines (next frame, time, until); lateUpdate;
    //   AfterLateUpdate hooks (animators, tweens); Physics hooks; Render hooks;
    //   end-of-frame routines; deferred destruction; pending scene switch (or the exit asked for
    //   during the frame). Not to be called from inside a frame.
    void step(float dt);
    void stepFrames(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            step(dt);
    }
    bool inFrame() const { return inFrame_; }

    void addHook(FramePhase phase, std::function<void()> fn);

    // Engine-wide services of the modules above the core (physics world, renderer, audio, input),
    // made on first use with a constructor taking the Engine, and kept until the engine ends,
    // after every scene has been torn down.
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        auto made = std::shared_ptr<T>(new T(*this));
        T& ref = *made;
        services_.emplace(std::type_index(typeid(T)), std::move(made));
        serviceOrder_.push_back(std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // App notices: focus loss and regain, and exit (quit notice, then every scene torn down).
    // An exit asked for inside a frame happens once that frame is over.
    void setFocus(bool focused);
    void quit();
    bool quitting() const { return quitting_; }

  private:
    Engine* previous_;
    Time time_;
    Random random_;
    Clock clock_;
    Log log_;
    std::unique_ptr<SaveStore> saves_;
    std::unique_ptr<SceneManager> scenes_;
    // A deque: hooks may add hooks while they run, and must not move while running.
    std::deque<std::pair<FramePhase, std::function<void()>>> hooks_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    bool inFrame_ = false;
    bool quitting_ = false;
    bool quitPending_ = false;
    void runHooks(FramePhase phase);
    void finishQuit();
};

// Short hands for the current engine.
inline Time& time() {
    return Engine::current().time();
}
inline Random& rng() {
    return Engine::current().random();
}
inline Log& log() {
    return Engine::current().log();
}
inline SaveStore& saves() {
    return Engine::current().saves();
}
// The device's local date and time.
inline DateTime now() {
    return Engine::current().clock().now();
}

}  // namespace engine
