/*
 * Checks the geometry, colours and text entries that images and labels put into the draw list. A
 * test sets up a graphic, has the render service build the list, finds the graphic's command by
 * its owner and follows the indices in it to the vertices or texts. Fill shapes are judged by area
 * or by vertex positions, so most checks do not depend on how the shape is cut into triangles.
 * Positions are screen pixels with y growing downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHelpers.h"

namespace {

using namespace engine;

class GraphicTest : public enginetest::UiTest {
  protected:
    // Total area of the triangles the graphic put in the draw list, in screen pixels.
    float drawnArea(const Component* owner) {
        // Each three vertices in a row form one triangle, whose area is half the cross product of
        // two sides. abs() makes the winding irrelevant, but overlapping triangles would count
        // twice. A 200 x 100 image filled to half is 100 x 100, two triangles of 5000 each. An
        // owner without commands gives 0.
        const DrawList& l = RenderService::get().buildDrawList();
        float area = 0;
        for (const DrawCommand& c : l.commands) {
            if (c.owner != owner) continue;
            for (int i = 0; i + 2 < c.vertexCount; i += 3) {
                const Vec2 a = l.vertices[std::size_t(c.firstVertex + i)].position;
                const Vec2 b = l.vertices[std::size_t(c.firstVertex + i + 1)].position;
                const Vec2 d = l.vertices[std::size_t(c.firstVertex + i + 2)].position;
                area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
            }
        }
        return area;
    }
    // The first command of the owner, or null when it draws nothing. The pointer leads into the
    // built list, so use it before the list is built again.
    const DrawCommand* commandOf(const Component* owner) {
        for (const DrawCommand& c : RenderService::get().buildDrawList().commands)
            if (c.owner == owner) return &c;
        return nullptr;
    }
};

struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    float areaShare;
};

// An eighth from the top ends on the top-right corner: the triangle is 100 wide and 50 high, 2500
// of the 20000 square pixels. A true 45 degree ray would end 50 px along the top edge and cover
// only 1250, which is why the sweep has to be stretched with the image.
TEST_F(GraphicTest, FilledImagesCoverTheirShare) {
    Image* img = imageAt("gauge", {540, 960}, {200, 100});
    img->setType(Image::Type::Filled);
    const FillCase cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, 0.5f},
        {Image::FillMethod::Vertical, 1, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 2, 0.125f, 0.125f},
        // The sweep runs in the image's own square, so eighths end on corners and edge midpoints.
        {Image::FillMethod::Radial360, 0, 0.375f, 0.375f},
        {Image::FillMethod::Radial360, 3, 0.875f, 0.875f},
        {Image::FillMethod::Radial360, 0, 1, 1},
        {Image::FillMethod::Horizontal, 0, 0, 0},
    };
    for (const FillCase& c : cases) {
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(c.amount);
        EXPECT_NEAR(drawnArea(img), c.areaShare * 200 * 100, 1) << int(c.method) << " " << c.amount;
    }
}

TEST_F(GraphicTest, HorizontalFillFromTheRightKeepsTheRightPart) {
    Image* img = imageAt("gauge", {540, 960}, {200, 100});
    img->setType(Image::Type::Filled);
    img->setFillOrigin(1);
    img->setFillAmount(0.25f);
    // Nothing changes between this build and the one in commandOf(), so the command's offsets fit
    // l.
    const DrawList& l = RenderService::get().buildDrawList();
    const DrawCommand* c = commandOf(img);
    ASSERT_NE(c, nullptr);
    const DrawVertex& tl = l.vertices[std::size_t(c->firstVertex)];
    // The image spans x 440 to 640; the right quarter is 50 px wide and starts at 590. The texture
    // is cropped with it, not squeezed, so u starts at 0.75.
    EXPECT_NEAR(tl.position.x, 590, 1e-3);
    EXPECT_NEAR(tl.uv.x, 0.75f, 1e-5);
}

TEST_F(GraphicTest, RadialFillFromTheTopSweepsClockwise) {
    Image* img = imageAt("timer", {540, 960}, {100, 100});
    img->setType(Image::Type::Filled);
    img->setFillMethod(Image::FillMethod::Radial360);
    img->setFillOrigin(2);
    img->setFillAmount(0.25f);
    const DrawList& l = RenderService::get().buildDrawList();
    const DrawCommand* c = commandOf(img);
    ASSERT_NE(c, nullptr);
    // A quarter from 12 o'clock clockwise lies in the top-right quadrant.
    for (int i = 0; i < c->vertexCount; ++i) {
        // The centre of the image is a corner of the quadrant, so vertices may lie on both limits;
        // the tolerance is for rounding.
        const Vec2 p = l.vertices[std::size_t(c->firstVertex + i)].position;
        EXPECT_GE(p.x, 540 - 1e-3);
        EXPECT_LE(p.y, 960 + 1e-3);
    }
}

TEST_F(GraphicTest, TintMultipliesTheColourAndTextGoesInScreenPixels) {
    Image* img = imageAt("panel", {540, 960}, {100, 100});
    img->setColor({1, 0.5f, 0.5f, 1});
    img->setTint({0.5f, 1, 1, 0.5f});
    // Channel by channel, alpha included: 1 x 0.5, 0.5 x 1, 0.5 x 1, 1 x 0.5.
    EXPECT_EQ(commandOf(img)->color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(commandOf(img)->source, DrawSource::Solid);  // no sprite: a plain rect

    auto* rt = RectTransform::create("label", &canvas->transform());
    rt->setSizeDelta({300, 60});
    auto* text = rt->gameObject().addComponent<Text>("골드 0", 40);
    text->setColor(Color::white());
    const DrawList& l = RenderService::get().buildDrawList();
    const DrawCommand* c = commandOf(text);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->source, DrawSource::Text);
    const TextDraw& td = l.texts[std::size_t(c->text)];
    EXPECT_EQ(td.text, "골드 0");
    EXPECT_FLOAT_EQ(td.style.size, 40);
    // The label is centred on the canvas: 540 - 150 is its left edge and 960 + 30 its bottom.
    EXPECT_NEAR(td.corners[0].x, 390, 1e-3);
    EXPECT_NEAR(td.corners[2].y, 990, 1e-3);

    text->setText("");
    // An empty text adds no command, so the lookup finds nothing.
    EXPECT_EQ(commandOf(text), nullptr);
}

}  // namespace
