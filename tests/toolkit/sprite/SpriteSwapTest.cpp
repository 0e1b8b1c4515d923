/*
 * Exercises the forms of SpriteSwap::spriteChange, which dress a list of target renderers in the
 * looks of a data list, pairing them by index. Given just targets and data, it also copies the
 * sorting order and leaves targets past the data alone. Given a separate sprite or colour list as
 * well, it keeps each target's order and clears the sprite of targets that got nothing. The
 * fixture starts every target with a ring sprite, a dark colour and order -5, so a copied, a
 * cleared and an untouched layer can be told apart.
 */
#include "toolkit/sprite/SpriteSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/fx/FxTestSupport.h"

namespace toolkit_test {
namespace {

using engine::Color;
using engine::SpriteRenderer;
using toolkit::SpriteSwap;

const std::vector<std::string> kNames = {"Fx/fx_star", "Fx/fx_puff", "Fx/fx_coin", "Fx/fx_gem"};
constexpr Color kTargetColor{0.1f, 0.1f, 0.1f, 1};
constexpr int kTargetOrder = -5;

// Must match the logged warning letter for letter, target count first, because the tests count
// entries by this text.
std::string mismatch(int target, int data) {
    return "스프라이트 교체 갯수가 다릅니다.\ntarget : " + std::to_string(target) +
           " - data : " + std::to_string(data);
}

class SpriteSwapTest : public FxTest {
  protected:
    // Renderers that already show something, so a copy and a clear both show.
    SpriteSwap::Renderers renderers(int n, const char* name = "Layer") {
        SpriteSwap::Renderers out;
        for (int i = 0; i < n; ++i) {
            auto* go = engine::GameObject::create(name + std::to_string(i));
            auto* r = go->addComponent<SpriteRenderer>(engine::Sprite::load("Fx/fx_ring"));
            r->setColor(kTargetColor);
            r->setSortingOrder(kTargetOrder);
            out.push_back(r);
        }
        return out;
    }
    // Each look differs by index: look 1 has fx_puff, red 0.2 and order 11. n may be at most 4,
    // the size of kNames; the same holds for names().
    static SpriteSwap::Looks looks(int n) {
        SpriteSwap::Looks out;
        for (int i = 0; i < n; ++i)
            out.push_back({kNames[static_cast<std::size_t>(i)], Color{0.2f * i, 1, 1, 1}, 10 + i});
        return out;
    }
    static std::vector<std::string> names(int n) { return {kNames.begin(), kNames.begin() + n}; }
    // Gives "" for a renderer without a sprite, so a failed expectation prints a name instead of
    // reading through null.
    static std::string spriteName(const SpriteRenderer* r) {
        return r->sprite() ? r->sprite()->name() : "";
    }
};

struct SpriteCase {
    int targets, data, sprites;
    int copied;   // layers that took a sprite and a colour
    int cleared;  // targets left without a sprite
};

TEST_F(SpriteSwapTest, SpriteFormCopiesTheCommonLayersAndClearsTheRest) {
    // copied is the smallest of the three counts and cleared is the targets left over. For {3, 3,
    // 2, 2, 1}, layers 0 and 1 take a sprite and layer 2 loses its own, although the data has a
    // look for it.
    const SpriteCase cases[] = {
        {3, 3, 2, 2, 1}, {4, 3, 3, 3, 1}, {3, 3, 3, 3, 0}, {2, 3, 3, 2, 0}, {3, 3, 0, 0, 3},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targets << "/" << c.data << "/" << c.sprites);
        // Each round counts its own warnings, so those of earlier rounds must go first.
        log().clear();
        auto t = renderers(c.targets);
        std::vector<std::string> sprites = names(c.sprites);
        std::reverse(sprites.begin(), sprites.end());  // the sprite list wins over the data's own
        SpriteSwap::spriteChange(t, looks(c.data), sprites);
        for (int i = 0; i < c.targets; ++i) {
            SCOPED_TRACE(i);
            const SpriteRenderer* r = t[static_cast<std::size_t>(i)];
            if (i < c.copied) {
                EXPECT_EQ(spriteName(r), sprites[static_cast<std::size_t>(i)]);
                EXPECT_EQ(r->color(), (Color{0.2f * i, 1, 1, 1}));
            } else if (i >= c.targets - c.cleared) {
                EXPECT_EQ(r->sprite(), nullptr);
                // Clearing takes away only the sprite; the colour stays.
                EXPECT_EQ(r->color(), kTargetColor);
            }
            EXPECT_EQ(r->sortingOrder(), kTargetOrder);
        }
        // Only targets and data are compared for the warning: 3/3/0 clears every layer yet logs
        // nothing.
        EXPECT_EQ(log().count(mismatch(c.targets, c.data)), c.targets != c.data ? 1 : 0);
    }
}

TEST_F(SpriteSwapTest, WholeFormCopiesSpriteColourAndOrder) {
    auto t = renderers(3);
    SpriteSwap::Looks data = looks(2);
    data[1].sprite = "";  // an empty layer in the data draws nothing
    SpriteSwap::spriteChange(t, data);
    EXPECT_EQ(spriteName(t[0]), "Fx/fx_star");
    EXPECT_EQ(t[0]->sortingOrder(), 10);
    EXPECT_EQ(t[1]->sprite(), nullptr);
    // An empty sprite name is still copied as a look: the layer loses its sprite but takes the
    // colour and the order.
    EXPECT_EQ(t[1]->color(), (Color{0.2f, 1, 1, 1}));
    EXPECT_EQ(t[1]->sortingOrder(), 11);
    // Past the data: untouched, not cleared.
    EXPECT_EQ(spriteName(t[2]), "Fx/fx_ring");
    EXPECT_EQ(t[2]->sortingOrder(), kTargetOrder);
    EXPECT_EQ(log().count(mismatch(3, 2)), 1);

    log().clear();
    // With no targets at all the call stays silent, though 0 and 2 differ.
    SpriteSwap::spriteChange({}, looks(2));
    EXPECT_FALSE(log().contains("스프라이트 교체"));
}

TEST_F(SpriteSwapTest, ColourFormTakesTheDataSpriteAndTheGivenColours) {
    auto t = renderers(3);
    const std::vector<Color> colors = {Color::red(), Color::yellow()};
    SpriteSwap::spriteChange(t, looks(3), colors);
    EXPECT_EQ(spriteName(t[0]), "Fx/fx_star");
    EXPECT_EQ(t[0]->color(), Color::red());
    EXPECT_EQ(spriteName(t[1]), "Fx/fx_puff");
    EXPECT_EQ(t[1]->color(), Color::yellow());
    // Two colours for three layers: the third is cleared even though the data holds a sprite for
    // it.
    EXPECT_EQ(t[2]->sprite(), nullptr);
    EXPECT_EQ(t[0]->sortingOrder(), kTargetOrder);
}

TEST_F(SpriteSwapTest, RendererPairsWorkLikeRecords) {
    auto data = renderers(2, "Data");
    data[0]->setSprite(engine::Sprite::load("Fx/fx_egg"));
    data[0]->setColor(Color::yellow());
    data[0]->setSortingOrder(7);
    data[1] = nullptr;  // a missing reference is skipped

    auto t = renderers(3);
    SpriteSwap::spriteChange(t, data);
    EXPECT_EQ(spriteName(t[0]), "Fx/fx_egg");
    EXPECT_EQ(t[0]->color(), Color::yellow());
    EXPECT_EQ(t[0]->sortingOrder(), 7);
    // Unlike an empty sprite name, a null data renderer leaves its target as it was, ring
    // included. It still counts towards the data's length, so the warning below says 3 against 2.
    EXPECT_EQ(spriteName(t[1]), "Fx/fx_ring");
    EXPECT_EQ(log().count(mismatch(3, 2)), 1);

    auto u = renderers(2);
    // One colour covers only layer 0, so layer 1 is cleared here, where the form without colours
    // kept its ring.
    SpriteSwap::spriteChange(u, data, std::vector<Color>{Color::red()});
    EXPECT_EQ(spriteName(u[0]), "Fx/fx_egg");
    EXPECT_EQ(u[0]->color(), Color::red());
    EXPECT_EQ(u[1]->sprite(), nullptr);
}

}  // namespace
}  // namespace toolkit_test
