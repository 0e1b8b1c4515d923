// The SDL backend drawing offscreen with the software renderer: real pixels, no window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

engine::EngineOptions options() {
    engine::EngineOptions o;
    o.saveDir = eggtest::tempPath("eggfarm-sdl-tests");
    return o;
}

class SdlOffscreenTest : public ::testing::Test {
  protected:
    SdlOffscreenTest() : eng(options()) {
        std::filesystem::create_directories(dir);
        eng.scenes().registerScene(0, "Test", [](Scene&) {});
        eng.scenes().loadSceneNow(0);
        auto* cam = GameObject::create("Camera")->addComponent<Camera>();
        cam->setBackgroundColor(Color::white());
        sdl::BackendOptions bo;
        bo.offscreen = true;  // 540 x 960: half the logical screen
        backend = std::make_unique<sdl::SdlBackend>(eng, bo);
        backend->setKeepFrames(true);
    }
    ~SdlOffscreenTest() override {
        eng.quit();
        backend.reset();
        std::filesystem::remove_all(dir);
    }

    // The output pixel under a logical screen point.
    std::uint32_t at(Vec2 screen) const {
        const Vec2 w = backend->letterbox().screenToWindow(screen);
        return backend->lastFrame()[std::size_t(int(w.y)) * std::size_t(backend->outputWidth()) +
                                    std::size_t(int(w.x))];
    }
    static int red(std::uint32_t p) { return int((p >> 16) & 0xff); }
    static int green(std::uint32_t p) { return int((p >> 8) & 0xff); }
    static int blue(std::uint32_t p) { return int(p & 0xff); }
    static bool dark(std::uint32_t p) { return red(p) + green(p) + blue(p) < 300; }
    // Dark pixels of the output inside a logical screen rect.
    int darkIn(float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2)
                n += dark(at({x, y}));
        return n;
    }

    SpritePtr redSquare() {
        const auto file = dir / "red.svg";
        std::ofstream(file)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
            << R"(<rect width="200" height="200" fill="#ff0000"/></svg>)";
        return Sprite::fromFile(file);
    }

    std::filesystem::path dir = eggtest::tempPath("eggfarm-sdl-test-files");
    Engine eng;
    std::unique_ptr<sdl::SdlBackend> backend;
};

TEST_F(SdlOffscreenTest, SpriteAndKoreanTextLandWhereTheyShould) {
    ASSERT_TRUE(backend->ok()) << backend->error();
    auto* sprite = GameObject::create("Square")->addComponent<SpriteRenderer>(redSquare());
    sprite->transform().setPosition({-2, 4, 0});  // centre at screen (340, 560), 200 px wide

    Canvas* canvas = Canvas::create();
    auto* rt = RectTransform::create("Title", &canvas->transform());
    rt->setSizeDelta({600, 140});
    rt->setAnchoredPosition({0, -440});  // centre at screen (540, 1400)
    auto* text = rt->gameObject().addComponent<Text>("달걀 농장", 80);
    text->setColor(Color::black());

    const auto png = dir / "shot.png";
    backend->requestScreenshot(png);
    eng.step(1.0f / 60);
    ASSERT_TRUE(backend->screenshotWritten());

    const std::uint32_t inside = at({340, 560});
    EXPECT_GT(red(inside), 240);
    EXPECT_LT(green(inside), 20);
    EXPECT_EQ(at({340, 700}) & 0xffffff, 0xffffffu);  // below the square: background
    EXPECT_EQ(at({470, 560}) & 0xffffff, 0xffffffu);

    // Hangul glyphs: plenty of ink inside the text's rect, none around it.
    EXPECT_GT(darkIn(240, 1330, 840, 1470), 300);
    EXPECT_EQ(darkIn(0, 1200, 1080, 1320), 0);
    EXPECT_EQ(darkIn(0, 1480, 1080, 1600), 0);

    // The PNG holds the same picture.
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 540);
    EXPECT_EQ(argb->h, 960);
    const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
    EXPECT_EQ(px[280 * (argb->pitch / 4) + 170] & 0xffffff, inside & 0xffffff);
    SDL_FreeSurface(argb);
}

TEST_F(SdlOffscreenTest, AlignmentAndWrapping) {
    Canvas* canvas = Canvas::create();
    auto make = [&](const char* text, Vec2 centre, TextAlign a) {
        auto* rt = RectTransform::create("t", &canvas->transform());
        rt->setSizeDelta({400, 200});
        rt->setAnchoredPosition({centre.x - 540, 960 - centre.y});
        auto* t = rt->gameObject().addComponent<Text>(text, 40);
        t->setAlignment(a);
        return t;
    };
    make("왼쪽", {300, 300}, TextAlign::UpperLeft);
    make("오른쪽", {300, 700}, TextAlign::LowerRight);
    // Wrapped at 400 px: several lines stacked down the rect.
    make("닭이 알을 낳으면 달걀을 모아 팔고 더 좋은 닭을 키웁니다", {300, 1200},
         TextAlign::UpperCenter);
    eng.step(1.0f / 60);
    EXPECT_GT(darkIn(100, 200, 200, 250), 20);  // top-left corner of the first rect
    EXPECT_EQ(darkIn(300, 250, 500, 400), 0);
    EXPECT_GT(darkIn(380, 750, 500, 800), 20);  // bottom-right corner of the second
    EXPECT_EQ(darkIn(100, 600, 300, 700), 0);
    EXPECT_GT(darkIn(100, 1100, 500, 1150), 20);  // first line
    EXPECT_GT(darkIn(100, 1150, 500, 1200), 20);  // a second line below it

    TextStyle style;
    style.size = 40;
    const Vec2 one = RenderService::get().measureText("달걀", style, 0);
    const Vec2 wrapped =
        RenderService::get().measureText("닭이 알을 낳으면 달걀을 모아 팔고", style, 200);
    EXPECT_NEAR(one.x, 80, 16);  // Hangul is about one em wide
    EXPECT_GT(wrapped.y, 2 * one.y);
    EXPECT_LE(wrapped.x, 200);
}

TEST_F(SdlOffscreenTest, OutlineAndShadowDrawAroundWhiteText) {
    Canvas* canvas = Canvas::create();
    auto make = [&](float y) {
        auto* rt = RectTransform::create("t", &canvas->transform());
        rt->setSizeDelta({600, 120});
        rt->setAnchoredPosition({0, 960 - y});
        auto* t = rt->gameObject().addComponent<Text>("보석 12", 60);
        t->setColor(Color::white());
        return t;
    };
    make(400);  // white on white: invisible
    make(800)->setOutline(Color::black(), 3);
    make(1200)->setShadow(Color::black(), {4, 4});
    eng.step(1.0f / 60);
    EXPECT_EQ(darkIn(240, 340, 840, 460), 0);
    EXPECT_GT(darkIn(240, 740, 840, 860), 100);
    EXPECT_GT(darkIn(240, 1140, 840, 1260), 100);
}

// The floating "+12" over a collected egg: one line, not wrapped. Its outline stays on that line
// (a wrap width of only the outline stood the glyphs in a column of dark bars).
TEST_F(SdlOffscreenTest, OutlineOfAnUnwrappedTextStaysOnItsLine) {
    Canvas* canvas = Canvas::create();
    auto* rt = RectTransform::create("t", &canvas->transform());
    rt->setSizeDelta({320, 90});
    rt->setAnchoredPosition({0, 160});  // centred on y 800
    auto* t = rt->gameObject().addComponent<Text>("+12", 52);
    t->setWrap(false);
    t->setColor(Color::white());
    t->setOutline(Color::black(), 4);
    eng.step(1.0f / 60);
    EXPECT_GT(darkIn(380, 760, 700, 840), 100);
    EXPECT_GT(darkIn(560, 760, 640, 840), 10);  // the "2", right of the middle
    EXPECT_EQ(darkIn(300, 860, 780, 1000), 0);  // nothing stacked below the line
    EXPECT_EQ(darkIn(300, 600, 780, 740), 0);   // nor above it
}

// A font setting that cannot draw Korean (not there, or not a font with Hangul) is named once in
// a warning, and the system's Korean face draws instead of boxes or nothing.
TEST_F(SdlOffscreenTest, UnusableFontWarnsOnceAndTheKoreanFontDraws) {
    const auto notAFont = dir / "NotAFont.ttf";
    std::ofstream(notAFont) << "plain text, no glyphs";
    struct Case {
        std::string setting;
        std::string warning;
    };
    std::vector<Case> cases = {
        {"/nonexistent/NoSuchFont.ttf", "font '/nonexistent/NoSuchFont.ttf' was not found; using "},
        {notAFont.string(), "'" + notAFont.string() + "' is not a font file ("},
        {"/etc/passwd", "'/etc/passwd' is not a font file ("},
    };
    // A real font without Hangul, where the system has one.
    const std::string latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(latinOnly))
        cases.push_back(
            {latinOnly, "font '" + latinOnly + "' (" + latinOnly + ") cannot draw Korean; using "});
    for (const auto& c : cases) {
        backend.reset();
        eng.log().clear();
        sdl::BackendOptions bo;
        bo.offscreen = true;
        bo.font = c.setting;
        backend = std::make_unique<sdl::SdlBackend>(eng, bo);
        backend->setKeepFrames(true);
        Canvas* canvas = Canvas::create();
        for (bool bold : {false, true}) {
            auto* rt = RectTransform::create("t", &canvas->transform());
            rt->setSizeDelta({600, 200});
            rt->setAnchoredPosition({0, bold ? -300.0f : 300.0f});
            rt->gameObject().addComponent<Text>("골드", 60)->setBold(bold);
        }
        eng.stepFrames(3);
        int warnings = 0;
        for (const LogLine& line : eng.log().lines())
            if (line.level == LogLevel::Warning && line.text.starts_with(c.warning)) ++warnings;
        EXPECT_EQ(warnings, 1) << c.setting;
        EXPECT_GT(darkIn(240, 560, 840, 760), 100) << c.setting;    // the regular face
        EXPECT_GT(darkIn(240, 1160, 840, 1360), 100) << c.setting;  // the bold one
        GameObject::destroy(&canvas->gameObject());
        eng.step(1.0f / 60);
    }
}

// A regular text drawn after a bold one of the same family still finds its face.
TEST_F(SdlOffscreenTest, RegularTextAfterBoldText) {
    Canvas* canvas = Canvas::create();
    auto make = [&](float y, bool bold) {
        auto* rt = RectTransform::create("t", &canvas->transform());
        rt->setSizeDelta({600, 120});
        rt->setAnchoredPosition({0, 960 - y});
        rt->gameObject().addComponent<Text>("광고", 60)->setBold(bold);
    };
    make(400, true);
    eng.step(1.0f / 60);
    make(800, false);
    eng.step(1.0f / 60);
    EXPECT_GT(darkIn(240, 340, 840, 460), 100);
    EXPECT_GT(darkIn(240, 740, 840, 860), 100);
}

TEST_F(SdlOffscreenTest, FilledImagesAndClipping) {
    Canvas* canvas = Canvas::create();
    auto* rt = RectTransform::create("gauge", &canvas->transform());
    rt->setSizeDelta({400, 100});
    auto* img = rt->gameObject().addComponent<Image>();
    img->setColor(Color::black());
    img->setType(Image::Type::Filled);
    img->setFillAmount(0.5f);
    eng.step(1.0f / 60);
    EXPECT_TRUE(dark(at({400, 960})));
    EXPECT_FALSE(dark(at({680, 960})));

    img->setFillMethod(Image::FillMethod::Radial360);
    img->setFillOrigin(2);  // from the top, clockwise: the right half
    eng.step(1.0f / 60);
    EXPECT_TRUE(dark(at({700, 960})));
    EXPECT_FALSE(dark(at({380, 960})));
}

TEST(FontLookupTest, FindsTheKoreanDefaultAndRefusesMissingFiles) {
    const auto file = sdl::findFontFile(sdl::kDefaultFontFamily);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_NE(file.filename().string().find("Nanum"), std::string::npos) << file;
    EXPECT_EQ(sdl::findFontFile(file.string()), file);
    EXPECT_TRUE(sdl::findFontFile("/no/such/font.ttf").empty());
    EXPECT_EQ(sdl::fontSetting("NanumSquareRound"), "NanumSquareRound");
}

// Looked up ahead or when asked, and asked again: always what fc-match answers for that name.
TEST(FontLookupTest, TheFinderAnswersWhatALookupAnswersPrefetchedOrNot) {
    const std::string bold = std::string(sdl::kDefaultFontFamily) + ":bold";
    const std::string names[] = {sdl::kDefaultFontFamily, bold, "/no/such/font.ttf"};
    sdl::FontFinder finder;
    finder.prefetch(names[0]);
    finder.prefetch(names[2]);
    finder.prefetch(names[0]);  // a second prefetch of a name is the same lookup
    for (int round = 0; round < 2; ++round)
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " round " + std::to_string(round));
            EXPECT_EQ(finder.find(name), sdl::findFontFile(name));
        }
    EXPECT_NE(finder.find(bold), finder.find(names[0])) << "NanumGothic has a bold face";
}

// Remembers the focus notices the app got.
class FocusProbe : public Component {
  public:
    std::vector<bool> seen;
    void onApplicationFocus(bool focused) override { seen.push_back(focused); }
};

TEST_F(SdlOffscreenTest, WindowAndAppEventsBecomeFocusNoticesAndClose) {
    auto* probe = GameObject::create("Probe")->addComponent<FocusProbe>();
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    Input& in = eng.service<Input>();
    in.injectTouch(TouchPhase::Began, {10, 10});
    eng.step(1.0f / 60);

    backend->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    backend->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));  // told twice
    eng.step(1.0f / 60);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);  // a held finger is let go
    backend->handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    backend->handleEvent(app(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(backend->hidden());
    backend->handleEvent(app(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(backend->hidden());
    backend->handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(backend->hidden());
    backend->handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(backend->hidden());
    // The keyboard's focus is no notice; the app leaving and the window hiding are.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false, true}));

    EXPECT_FALSE(backend->closed());
    backend->handleEvent(app(SDL_QUIT));
    EXPECT_TRUE(backend->closed());
    EXPECT_FALSE(backend->pollEvents());
}

// Events pushed through SDL's queue reach Input once each: a touch's mouse echo is dropped.
TEST_F(SdlOffscreenTest, PushedTouchAndItsMouseEchoCountOnce) {
    Input& in = eng.service<Input>();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 270;
    m.button.y = 960;
    SDL_PushEvent(&m);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&k);
    backend->pollEvents();
    eng.step(1.0f / 60);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(in.touch(0).position.x, 270, 1);
    EXPECT_NEAR(in.touch(0).position.y, 960, 1);
    EXPECT_TRUE(in.backPressed());
}

}  // namespace

// Drawn again only where it changed, the picture is the one a full drawing gives.
TEST_F(SdlOffscreenTest, APictureDrawnOnlyWhereItChangedIsTheWholePicture) {
    backend.reset();
    sdl::BackendOptions bo;
    bo.offscreen = true;
    bo.offscreenDrawsChangesOnly = true;
    backend = std::make_unique<sdl::SdlBackend>(eng, bo);
    backend->setKeepFrames(true);
    ASSERT_TRUE(backend->ok()) << backend->error();
    auto* sprite = GameObject::create("Square")->addComponent<SpriteRenderer>(redSquare());
    sprite->transform().setPosition({-2, 4, 0});
    Canvas* canvas = Canvas::create();
    auto* rt = RectTransform::create("Count", &canvas->transform());
    rt->setSizeDelta({600, 140});
    rt->setAnchoredPosition({0, -440});
    auto* text = rt->gameObject().addComponent<Text>("12", 80);
    text->setColor(Color::black());
    text->setOutline(Color{0, 0, 1, 1}, 4);
    eng.step(1.0f / 60);
    const auto partialBefore = backend->framesPartial();

    // A counter that grows wider and a square that moves away: both their old and new places.
    text->setText("12345");
    sprite->transform().setPosition({2, 3, 0});
    eng.step(1.0f / 60);
    EXPECT_EQ(backend->framesPartial(), partialBefore + 1);
    const std::vector<std::uint32_t> partial = backend->lastFrame();
    EXPECT_TRUE(dark(at({540, 1400})));
    EXPECT_FALSE(dark(at({340, 560})));  // nothing left where the square was

    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    backend->handleEvent(expose);  // the next frame is drawn in full
    eng.step(1.0f / 60);
    EXPECT_EQ(backend->framesPartial(), partialBefore + 1);
    ASSERT_EQ(partial.size(), backend->lastFrame().size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < partial.size(); ++i)
        differ += partial[i] != backend->lastFrame()[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(SdlOffscreenTest, ASizeDrawnAgainLooksAsItDidWhenItsRasterWasNew) {
    ASSERT_TRUE(backend->ok()) << backend->error();
    // A round picture: its edge is where a raster of another size would show.
    const auto file = dir / "round.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                        << R"(<circle cx="100" cy="100" r="97" fill="#2060c0"/></svg>)";
    auto* sprite =
        GameObject::create("Round")->addComponent<SpriteRenderer>(Sprite::fromFile(file));
    // Breathing between two sizes, 30 frames each, as a chicken does (a few more sizes there).
    auto breathe = [&](float scale) {
        sprite->transform().setLocalScale({scale, 1.0f / scale, 1});
        eng.stepFrames(30, 1.0f / 60);
        return backend->lastFrame();
    };
    const std::vector<std::uint32_t> wide = breathe(1.03f);
    const std::vector<std::uint32_t> tall = breathe(0.97f);
    const auto textures = backend->cacheStats().spriteTextures;
    EXPECT_NE(wide, tall);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The first frame back at a size is drawn from the raster made for it before.
        sprite->transform().setLocalScale({1.03f, 1.0f / 1.03f, 1});
        eng.step(1.0f / 60);
        EXPECT_EQ(backend->lastFrame(), wide);
        sprite->transform().setLocalScale({0.97f, 1.0f / 0.97f, 1});
        eng.step(1.0f / 60);
        EXPECT_EQ(backend->lastFrame(), tall);
        EXPECT_EQ(backend->cacheStats().spriteTextures, textures);  // nothing rastered again
    }
}
