// The window's events as the game hears them: it is in front while its window is shown, whether
// or not another window has the keyboard. Minimised or hidden, it pauses and hears that it lost
// the focus; shown again, it hears the focus come back, with the device clock moved on by the
// time away.
#include <SDL.h>
#include <gtest/gtest.h>
#include "support/TempPath.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using namespace engine;

class FocusNotes : public Component {
  public:
    std::vector<std::string>* notes = nullptr;
    void onApplicationFocus(bool focused) override {
        notes->push_back(focused ? "focus" : "unfocus");
    }
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlWindowEventsTest : public ::testing::Test {
  protected:
    SdlWindowEventsTest() : eng(options()) {
        eng.scenes().registerScene(0, "Test", [](Scene&) {});
        eng.scenes().loadSceneNow(0);
        GameObject::create("Notes")->addComponent<FocusNotes>()->notes = &notes;
        sdl::BackendOptions bo;
        bo.offscreen = true;
        backend = std::make_unique<sdl::SdlBackend>(eng, bo);
    }
    ~SdlWindowEventsTest() override {
        eng.quit();
        backend.reset();
        std::filesystem::remove_all(dir);
    }
    static EngineOptions options() {
        EngineOptions o;
        o.saveDir = eggtest::tempPath("eggfarm-sdl-window-events");
        return o;
    }
    void send(Uint8 what) { backend->handleEvent(windowEvent(what)); }

    std::filesystem::path dir = eggtest::tempPath("eggfarm-sdl-window-events");
    Engine eng;
    std::unique_ptr<sdl::SdlBackend> backend;
    std::vector<std::string> notes;
};

TEST_F(SdlWindowEventsTest, AnotherWindowTakingTheKeyboardIsNoFocusLoss) {
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(backend->focused());  // fewer frames a second
    EXPECT_FALSE(backend->hidden());   // but frames all the same
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(backend->focused());
    EXPECT_TRUE(notes.empty());
}

struct HideCase {
    const char* name;
    Uint8 hide, show;
};

class HideTest : public SdlWindowEventsTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideTest, PausesWithAFocusLossAndComesBackWithTheTimeAway) {
    const HideCase& c = GetParam();
    eng.clock().set(DateTime::fromCivil(2026, 12, 22, 10, 0, 0));
    send(c.hide);
    EXPECT_TRUE(backend->hidden());
    send(c.hide);  // said twice (hidden and minimised): one notice
    EXPECT_EQ(notes, std::vector<std::string>{"unfocus"});

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    send(c.show);
    send(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_FALSE(backend->hidden());
    EXPECT_EQ(notes, (std::vector<std::string>{"unfocus", "focus"}));
    const double away = eng.clock().now().secondsSince(DateTime::fromCivil(2026, 12, 22, 10, 0, 0));
    EXPECT_GE(away, 0.05);  // at least the time slept
}

INSTANTIATE_TEST_SUITE_P(
    Window, HideTest,
    ::testing::Values(HideCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                      HideCase{"Hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
