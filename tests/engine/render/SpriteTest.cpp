/*
 * Checks how an image's size is read from the start of its data, and how sprites are loaded by
 * name from an asset folder. The first two tests pass header text straight to the size functions,
 * with no files involved. The loading tests write a small folder of images, point Sprite at it and
 * check format, size, pivot, sharing and the placeholder for what cannot be read. The folder must
 * be set before the first load and is unset again afterwards, since the setting belongs to the
 * class and not to a sprite.
 */
#include "engine/render/Sprite.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/ui/SceneFixture.h"

namespace {

using engine::ImageFormat;
using engine::Sprite;
using engine::Vec2;

struct SvgCase {
    const char* text;
    bool ok;
    Vec2 size;
};

TEST(SvgSizeTest, ReadsWidthHeightOrViewBox) {
    // Percentages give no size of their own, so the viewBox decides. A side left out follows the
    // viewBox's aspect: 128 * 32 / 64 = 64. Points become pixels at 4/3, so 12pt is 16, and
    // stroke-width must not be taken for width.
    const SvgCase cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", true, {120, 80}},
        {R"(<svg width='120px' height='80px'>)", true, {120, 80}},
        {R"(<?xml version="1.0"?><!-- a comment --><svg viewBox="0 0 64 32">)", true, {64, 32}},
        {R"(<svg viewBox="0,0,64,32" width="128">)", true, {128, 64}},  // one side keeps the aspect
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 20">)", true, {10, 20}},
        {R"(<svg stroke-width="3" width="50" height="60">)", true, {50, 60}},
        {R"(<svg width="12pt" height="24pt">)", true, {16, 32}},
        {R"(<svg>)", false, {}},
        {R"(<html>)", false, {}},
    };
    for (const SvgCase& c : cases) {
        Vec2 size;
        EXPECT_EQ(engine::parseSvgSize(c.text, size), c.ok) << c.text;
        // After a refusal only the return value is checked, so nothing here fixes what the size
        // then holds.
        if (c.ok) {
            EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.text;
            EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.text;
        }
    }
}

// A header whose size the renderer could not raster at (not a number, or past any picture's
// size) gives no size, so the sprite stands in as missing rather than overflow a raster size.
TEST(ImageSizeTest, RefusesSizesNoPictureHas) {
    const auto png = [](std::uint32_t w, std::uint32_t h) {
        // The length 16 is given because the bytes contain zeros, at which a plain C string would
        // end. They are the 8-byte signature, the chunk's length and its type; width and height
        // follow, highest byte first, as PNG stores them.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t v : {w, h})
            for (int shift : {24, 16, 8, 0})
                s += char((v >> shift) & 0xff);
        return s;
    };
    // A 1 and sixty 8s is about 1.9e60, far past the largest float, about 3.4e38.
    const std::string tooWide = "<svg width=\"1" + std::string(60, '8') + "\" height=\"80\">";
    // 16384 is still accepted and 100000 is not, so the limit lies between them. In the last row
    // the width alone is finite, but the height worked out from the aspect is 1e30 * 1 / 1e-30 =
    // 1e60.
    const struct {
        std::string head;
        bool ok;
    } cases[] = {
        {png(300, 40), true},
        {png(0, 40), false},
        {png(100000, 40), false},
        {R"(<svg width="16384" height="1">)", true},
        {tooWide, false},  // read as infinity
        {R"(<svg width="inf" height="10">)", false},
        {R"(<svg viewBox="0 0 inf 10">)", false},
        {R"(<svg width="1e30" viewBox="0 0 1e-30 1">)", false},  // the other side overflows
    };
    for (const auto& c : cases) {
        ImageFormat format = ImageFormat::None;
        Vec2 size;
        EXPECT_EQ(engine::imageSizeOf(c.head, format, size), c.ok) << c.head;
    }
}

// Gives each test a fresh asset folder with a good SVG, a PNG that is only a header, and an SVG
// file that holds no image.
class SpriteLoadTest : public enginetest::SceneTest {
  protected:
    std::filesystem::path dir = eggtest::tempPath("eggfarm-sprite-test");
    SpriteLoadTest() {
        // Clears what an interrupted run may have left, so that only the files written below can
        // be found.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Sprites" / "Chicken");
        std::ofstream(dir / "Sprites" / "Chicken" / "body.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="150"></svg>)";
        // A PNG header is all the size needs: 300 x 40.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    1,    44,   0, 0, 0, 40};
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a test loads them. The width bytes 1, 44 read as 256 + 44 = 300.
        std::ofstream(dir / "Sprites" / "bar.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        std::ofstream(dir / "Sprites" / "broken.svg") << "not an image";
        Sprite::setAssetDir(dir);
    }
    ~SpriteLoadTest() override {
        // Unset before the folder is deleted, so that Sprite does not keep pointing at a folder
        // that is gone.
        Sprite::setAssetDir({});
        std::filesystem::remove_all(dir);
    }
};

// Names carry no extension: the same call finds an SVG and a PNG. At 100 pixels a unit, 200 x 150
// pixels make 2 x 1.5 units.
TEST_F(SpriteLoadTest, LoadsByNameOnceWithSizeAndPivot) {
    auto body = Sprite::load("Chicken/body");
    EXPECT_EQ(body->format(), ImageFormat::Svg);
    EXPECT_EQ(body->pixelSize(), (Vec2{200, 150}));
    EXPECT_EQ(body->worldSize(), (Vec2{2, 1.5f}));
    EXPECT_EQ(body->pivot(), (Vec2{0.5f, 0.5f}));
    // These compare pointers: the same name and pivot give the same sprite, while another pivot
    // needs a sprite of its own, or changing one user's pivot would shift the other's image.
    EXPECT_EQ(Sprite::load("Chicken/body"), body);
    auto feet = Sprite::load("Chicken/body", {0.5f, 0});
    EXPECT_NE(feet, body);
    EXPECT_EQ(feet->pivot(), (Vec2{0.5f, 0}));

    auto bar = Sprite::load("bar");
    EXPECT_EQ(bar->format(), ImageFormat::Png);
    EXPECT_EQ(bar->pixelSize(), (Vec2{300, 40}));
}

// A load never has to be checked for null here: a missing file and an unreadable one both give a
// placeholder. The second load of the missing name returns the same sprite and adds no line to the
// log.
TEST_F(SpriteLoadTest, MissingOrBrokenFilesGiveThePlaceholderAndOneLogLine) {
    auto a = Sprite::load("Chicken/nope");
    auto b = Sprite::load("Chicken/nope");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a, b);
    int lines = 0;
    for (const auto& l : eng.log().lines())
        if (l.text.find("Chicken/nope") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);

    EXPECT_TRUE(Sprite::load("broken")->isPlaceholder());
    EXPECT_TRUE(eng.log().contains("broken"));
}

}  // namespace
