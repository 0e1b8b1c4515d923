// Script commands on a small live scene: touches reach Input frame by frame, presses and holds
// go through the UI event path, covered or switched-off buttons are refused with the reason, and
// the printed blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/ScriptSession.h"
#include "app/ScriptState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempPath.h"
#include "toolkit/input/OnClickButtonSystem.h"

namespace {

using app::script::Action;
using app::script::Command;
using app::script::Outcome;

// Fixed steps; optionally ends the game after a number of frames.
class CountingHost : public app::script::FrameHost {
  public:
    explicit CountingHost(engine::Engine& e) : engine_(e) {}
    bool frame() override {
        // Checked before the step, so with a limit of 10 ten frames are played and the eleventh
        // call answers false without touching the engine or the count.
        if (limit >= 0 && frames >= limit) return false;
        engine_.step(1.0f / 60.0f);
        ++frames;
        return true;
    }
    bool requestScreenshot(const std::filesystem::path&, std::string& why) override {
        why = "no renderer in this test";
        return false;
    }
    long long frames = 0;
    // Negative means no limit. It is held against the frames played since the fixture was built,
    // not since the last command.
    long long limit = -1;

  private:
    engine::Engine& engine_;
};

// What the first touch looked like in each frame's update.
class TouchLog : public engine::Component {
  public:
    struct Seen {
        engine::TouchPhase phase;
        engine::Vec2 at;
    };
    void update() override {
        // Frames without a touch add nothing, so the length of the list is the number of frames in
        // which a finger was seen.
        if (auto t = engine::Input::get().firstTouch()) seen.push_back({t->phase, t->position});
    }
    std::vector<Seen> seen;
};

// Counts the frames in which a button is held.
class HeldFrames : public engine::Component {
  public:
    engine::Button* button = nullptr;
    int frames = 0;
    // The button is set after the component is created, hence the test for null.
    void update() override { frames += button && button->held() ? 1 : 0; }
};

// A live engine with an empty scene, a camera, one canvas and a touch log. Tests put widgets on
// the canvas, send script lines through run or runOk, then read the clicks, the logged touches,
// the frame count and the printed text.
class ScriptRunTest : public ::testing::Test {
  protected:
    ScriptRunTest()
        : dir_(makeDir()), eng_(options(dir_)), host_(eng_), runner_(eng_, host_, out_) {
        // The state test expects this name in the first line of its output.
        eng_.scenes().registerScene(0, "Test", [](engine::Scene&) {});
        eng_.scenes().loadSceneNow(0);
        engine::GameObject::create("Camera")->addComponent<engine::Camera>();
        canvas_ = engine::Canvas::create("HUD");
        log_ = engine::GameObject::create("TouchLog")->addComponent<TouchLog>();
    }
    ~ScriptRunTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The folder is named after the running test, so two tests of this fixture do not share saves.
    // It is emptied first, in case an earlier run was cut short and left files there.
    static std::filesystem::path makeDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto d = eggtest::tempPath(std::string("eggfarm-script-") + info->name());
        std::filesystem::remove_all(d);
        return d;
    }
    static engine::EngineOptions options(const std::filesystem::path& d) {
        engine::EngineOptions o;
        o.saveDir = d;
        return o;
    }

    // A widget centred at a screen point (canvas units are screen pixels here).
    engine::Image* image(const char* name, engine::Vec2 centre, engine::Vec2 size) {
        auto* rt = engine::RectTransform::create(name, &canvas_->transform());
        rt->setSizeDelta(size);
        // The tests think in screen pixels while the transform is placed in the world, so the
        // point goes through the canvas. Only x and y are taken; z is put at 0.
        const engine::Vec3 w = canvas_->screenToWorld(centre);
        rt->transform().setPosition({w.x, w.y, 0});
        return rt->gameObject().addComponent<engine::Image>();
    }
    engine::Button* button(const char* name, engine::Vec2 centre, engine::Vec2 size = {200, 100}) {
        auto* b = image(name, centre, size)->gameObject().addComponent<engine::Button>();
        // The lambda keeps the pointer, not a copy of the text, so the name must live as long as
        // the button. The tests pass string literals.
        b->onClick.add([this, name] { clicks_.push_back(name); });
        return b;
    }

    // Parses and runs one line as a script would. A line that does not parse is reported as a test
    // failure and handed back as Failed with the parser's error, so the runner never gets a
    // missing command.
    app::script::Result run(const std::string& line) {
        const auto p = app::script::parseLine(line);
        EXPECT_TRUE(p.command) << line << ": " << p.error;
        return p.command ? runner_.run(*p.command) : app::script::Result{Outcome::Failed, p.error};
    }
    void runOk(const std::string& line) {
        const auto r = run(line);
        EXPECT_EQ(r.outcome, Outcome::Done) << line << ": " << r.error;
    }

    // The order of these members matters, as they are built from top to bottom: the engine needs
    // the folder, the host needs the engine, and the runner takes the engine, the host and the
    // output stream.
    std::filesystem::path dir_;
    engine::Engine eng_;
    CountingHost host_;
    std::ostringstream out_;
    app::script::ScriptRunner runner_;
    engine::Canvas* canvas_;
    TouchLog* log_;
    std::vector<std::string> clicks_;
};

TEST_F(ScriptRunTest, TouchesArriveOneStepAFrame) {
    runOk("down 100 200");
    runOk("move 150 250");
    runOk("up 160 260");
    ASSERT_EQ(log_->seen.size(), 3u);
    EXPECT_EQ(log_->seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(log_->seen[0].at, (engine::Vec2{100, 200}));
    EXPECT_EQ(log_->seen[1].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(log_->seen[1].at, (engine::Vec2{150, 250}));
    EXPECT_EQ(log_->seen[2].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(log_->seen[2].at, (engine::Vec2{160, 260}));
    // One frame for each of the three commands: a touch command plays the frame in which the game
    // sees it.
    EXPECT_EQ(host_.frames, 3);

    log_->seen.clear();
    runOk("tap 540 960");
    // A tap is a press in one frame and a release in the next.
    ASSERT_EQ(log_->seen.size(), 2u);
    EXPECT_EQ(log_->seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(log_->seen[1].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(log_->seen[1].at, (engine::Vec2{540, 960}));
}

TEST_F(ScriptRunTest, DragSpreadsItsMovesOverTheSeconds) {
    runOk("drag 100 100 400 700 0.5");
    // The press, 30 moves of a 60 Hz half second, the release.
    ASSERT_EQ(log_->seen.size(), 32u);
    EXPECT_EQ(log_->seen.front().phase, engine::TouchPhase::Began);
    EXPECT_EQ(log_->seen.front().at, (engine::Vec2{100, 100}));
    // 30 moves cover 300 pixels in x and 600 in y, so each adds 10 and 20. The first move is at x
    // = 110, and the fifteenth at y = 100 + 15 * 20 = 400.
    EXPECT_NEAR(log_->seen[1].at.x, 110, 0.01);
    EXPECT_NEAR(log_->seen[15].at.y, 400, 0.01);  // half way after half the moves
    EXPECT_EQ(log_->seen[30].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(log_->seen[30].at, (engine::Vec2{400, 700}));
    EXPECT_EQ(log_->seen.back().phase, engine::TouchPhase::Ended);
    // Entry 0 is the press and entry 31 the release, so 1 to 30 are the moves. The loop starts at
    // 2 to compare each move with the one before it.
    for (std::size_t i = 2; i < 31; ++i)
        EXPECT_GT(log_->seen[i].at.y, log_->seen[i - 1].at.y) << i;

    log_->seen.clear();
    runOk("drag 10 10 20 20 0");  // no time: one move straight to the end
    ASSERT_EQ(log_->seen.size(), 3u);
    EXPECT_EQ(log_->seen[1].at, (engine::Vec2{20, 20}));
}

TEST_F(ScriptRunTest, WaitAndFramesRunTheFramesAsked) {
    // Seconds become frames at 60 a second. 0.01 s is 0.6 of a frame and still plays one, while 0
    // plays none.
    const struct {
        const char* line;
        long long frames;
    } cases[] = {{"wait 1", 60},   {"wait 0", 0},   {"wait 0.01", 1},
                 {"wait 0.5", 30}, {"frames 7", 7}, {"frames 0", 0}};
    for (const auto& c : cases) {
        const long long before = host_.frames;
        runOk(c.line);
        EXPECT_EQ(host_.frames - before, c.frames) << c.line;
    }
}

// The runner remembers between commands whether the finger is down. A refused command must leave
// that as it was: after all the refusals below, "up 5 5" still finds the finger down, and the tap
// after it works again.
TEST_F(ScriptRunTest, FingerMisuseIsRefused) {
    EXPECT_EQ(run("up 1 1").error, "up without a finger down");
    EXPECT_EQ(run("move 1 1").error, "move without a finger down");
    runOk("down 5 5");
    EXPECT_EQ(run("down 6 6").error, "the finger is already down");
    for (const char* line : {"tap 1 1", "drag 1 1 2 2 0.1", "press Buy", "hold Buy 1"})
        EXPECT_EQ(run(line).outcome, Outcome::Failed) << line;
    EXPECT_EQ(run("tap 1 1").error, "tap while the finger is down (up first)");
    runOk("up 5 5");
    runOk("tap 1 1");
}

TEST_F(ScriptRunTest, PressClicksThroughTheEventSystem) {
    engine::Button* buy = button("Buy", {300, 1700});
    int downs = 0, ups = 0;
    buy->onPointerDown.add([&] { ++downs; });
    buy->onPointerUp.add([&] { ++ups; });
    button("Other", {800, 1700});
    runOk("press Buy");
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Buy"}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // One frame with the button down and one for the release, as with a tap.
    EXPECT_EQ(host_.frames, 2);
    ASSERT_FALSE(log_->seen.empty());
    EXPECT_EQ(log_->seen.front().at, (engine::Vec2{300, 1700}));  // its centre
}

TEST_F(ScriptRunTest, HoldKeepsTheButtonDownForTheSeconds) {
    engine::Button* b = button("Buy", {540, 1700});
    auto* held = engine::GameObject::create("Held")->addComponent<HeldFrames>();
    held->button = b;
    runOk("hold Buy 1");
    // 1 s at 60 frames a second. The release falls in a frame of its own that is not counted as
    // held, and the whole hold makes a single click.
    EXPECT_EQ(held->frames, 60);
    EXPECT_FALSE(b->held());
    EXPECT_EQ(clicks_.size(), 1u);
    held->frames = 0;
    runOk("press Buy");
    EXPECT_EQ(held->frames, 1);
}

// Counts the calls of btnAction, not clicks: a short press gives exactly one, a long hold gives
// several.
TEST_F(ScriptRunTest, AHoldButtonRepeatsOnlyWhileHeld) {
    engine::Button* b = button("Buy", {540, 1700});
    auto* repeat = b->gameObject().addComponent<toolkit::OnClickButtonSystem>();
    int actions = 0;
    repeat->btnAction = [&] { ++actions; };
    runOk("press Buy");
    EXPECT_EQ(actions, 1);
    runOk("hold Buy 2");
    // The press before already made one action, so the hold has to add at least three.
    EXPECT_GT(actions, 3);  // the press, then repeats every 0.6 s falling to 0.2 s
    const int afterHold = actions;
    runOk("wait 1");
    // Another second of frames with the finger up must add nothing, which shows that the release
    // ended the repeating.
    EXPECT_EQ(actions, afterHold);
}

TEST_F(ScriptRunTest, PressFindsAnUncoveredPartOfTheButton) {
    button("Buy", {540, 1000}, {400, 200});
    // It hides x 490 to 590 and y 950 to 1050 of a button that spans 340 to 740 and 900 to 1100,
    // so a wide rim is still free. The press has to land there, away from the centre.
    image("Badge", {540, 1000}, {100, 100});  // over the centre only
    runOk("press Buy");
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Buy"}));
    ASSERT_FALSE(log_->seen.empty());
    EXPECT_NE(log_->seen.front().at, (engine::Vec2{540, 1000}));
}

TEST_F(ScriptRunTest, ButtonsThatCannotBePressedSayWhy) {
    button("Covered", {200, 400});
    // Spans the full width and y from 300 to 700, so the button at y 350 to 450 has no free part
    // left. The other widgets lie below it and are refused for their own reasons.
    image("Popup", {540, 500}, {1080, 400});
    button("Off", {200, 1200})->gameObject().setActive(false);
    button("Disabled", {500, 1200})->setEnabled(false);
    button("Grey", {800, 1200})->setInteractable(false);
    image("Picture", {540, 1600}, {100, 100});
    button("Ok", {200, 1800});
    button("Ok", {800, 1800});  // a second of the name is listed once
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"Covered", "button 'Covered' is covered by 'Popup'"},
        {"Off", "button 'Off' is switched off"},
        {"Disabled", "button 'Disabled' is disabled"},
        {"Grey", "button 'Grey' is not interactable"},
        {"Picture", "'Picture' is not a button"},
        {"Nothing", "no object named 'Nothing'"},
    };
    for (const auto& c : cases) {
        const auto r = run(std::string("press ") + c.name);
        EXPECT_EQ(r.outcome, Outcome::Failed) << c.name;
        EXPECT_EQ(r.error, c.why) << c.name;
    }
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(host_.frames, 0);  // a refused press plays no frame
    // The list leaves out each button refused above. Of the two named Ok, the one kept is the one
    // created first, at x = 200.
    const auto pressable = app::script::pressableButtons(eng_);
    ASSERT_EQ(pressable.size(), 1u);
    EXPECT_EQ(pressable[0].name, "Ok");
    EXPECT_NEAR(pressable[0].point.x, 200, 0.01);
    EXPECT_NEAR(pressable[0].point.y, 1800, 0.01);
}

// The whole output is compared, so the switched-off button must be missing from it. Columns are
// split by tabs and positions have one decimal.
TEST_F(ScriptRunTest, StateEndsWithThePressableButtons) {
    button("Buy", {300, 1700});
    button("Hidden", {800, 1700})->gameObject().setActive(false);
    runOk("state");
    // The scene's name comes first, the buttons last.
    EXPECT_EQ(out_.str(), "scene\tTest\nbutton\tBuy\t300.0\t1700.0\nend\n");
}

// Headless there is no device: the silent backend has mixed nothing.
TEST_F(ScriptRunTest, SoundSaysWhereTheDevicesOutputIs) {
    runOk("sound");
    EXPECT_EQ(out_.str(), "sound\tsilent\t0\t0\n");
    EXPECT_EQ(host_.frames, 0);
}

TEST_F(ScriptRunTest, DumpPrintsWhatDumpSavesPrints) {
    eng_.saves().setLong("Cost", "CostGold", 100);
    // The file name holds a tab, the same sign that separates the printed columns, so both
    // printers have to treat it alike.
    eng_.saves().setFloat("Odd\tFile", "Key", 0.1f);
    eng_.saves().setDateTime("QuestList", "QuestDateTag",
                             engine::DateTime::fromCivil(2026, 12, 22, 10, 0, 0));
    runOk("dump");
    std::ostringstream cli;
    std::ostringstream err;
    // Reads the same folder on its own, without the running engine's store, so the values set
    // above must have reached the disk by now.
    EXPECT_EQ(app::dumpSaves(dir_, cli, err), 0) << err.str();
    EXPECT_EQ(out_.str(), cli.str());
    EXPECT_NE(out_.str().find("Cost\tCostGold\tlong\t100\n"), std::string::npos);
}

TEST_F(ScriptRunTest, AGameThatEndsStopsTheCommand) {
    host_.limit = 10;
    // The wait asks for 60 frames and the host stops after 10. That is Ended and not Failed: the
    // line was fine, the game was over. Later commands get the same answer.
    EXPECT_EQ(run("wait 1").outcome, Outcome::Ended);
    EXPECT_EQ(host_.frames, 10);
    EXPECT_EQ(run("tap 1 1").outcome, Outcome::Ended);
}

TEST_F(ScriptRunTest, ScreenshotWithoutARendererFails) {
    const auto r = run("screenshot " + (dir_ / "shot.png").string());
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.error, "no renderer in this test");
}

TEST(ScriptLineReader, HandsOutWholeLinesAsTheyArrive) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    app::script::LineReader reader(fds[0]);
    using S = app::script::LineReader::Status;
    std::string line;
    // With a timeout of 0 the call returns at once, so an empty pipe gives Waiting.
    EXPECT_EQ(reader.next(line, 0), S::Waiting);
    ASSERT_EQ(::write(fds[1], "sta", 3), 3);
    EXPECT_EQ(reader.next(line, 0), S::Waiting);  // half a line is no line
    // One write ends the first line, brings a whole second one and starts a third. The reader must
    // hand them out one a call and keep "tap" back until it is known to be complete.
    ASSERT_EQ(::write(fds[1], "te\nwait 1\ntap", 13), 13);
    EXPECT_EQ(reader.next(line, 0), S::Line);
    EXPECT_EQ(line, "state");
    EXPECT_EQ(reader.next(line, 0), S::Line);
    EXPECT_EQ(line, "wait 1");
    EXPECT_EQ(reader.next(line, 0), S::Waiting);
    ::close(fds[1]);
    // The writing end is closed by now, so the reader meets the end of the input and gives out
    // what it had kept. Only the call after that answers End.
    EXPECT_EQ(reader.next(line, -1), S::Line);  // the last line needs no newline
    EXPECT_EQ(line, "tap");
    EXPECT_EQ(reader.next(line, -1), S::End);
    ::close(fds[0]);
}

}  // namespace
