// Which sizes of a sprite get an exact raster, and which stay: a breathing chicken's few sizes
// are rastered once each, a size that only passes by never.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backend/sdl/ExactSizes.h"

namespace {

using engine::sdl::ExactRaster;
using engine::sdl::ExactSizes;
using engine::sdl::kExactKeepFrames;
using engine::sdl::kExactSizesKept;

struct Size {
    int w, h;
};

// What the backend does with each draw: the kept raster, else a new one when the size has been
// steady. Textures are stand-in pointers; counts the rasters made and the ones given back.
struct Drawer {
    ExactSizes sizes;
    std::vector<char> fakeTextures = std::vector<char>(1000);
    int made = 0;
    std::vector<ExactRaster> givenBack;
    // Answers whether the draw came from an exact raster.
    bool draw(Size s, std::int64_t frame) {
        if (sizes.draw(s.w, s.h, frame)) return true;
        if (!sizes.wantsRaster(s.w, s.h)) return false;
        auto* tex = reinterpret_cast<SDL_Texture*>(&fakeTextures[std::size_t(made++)]);
        for (ExactRaster& r : sizes.add(s.w, s.h, tex, frame))
            givenBack.push_back(r);
        return true;
    }
};

TEST(ExactSizesTest, SizesInUseAreRasteredOnceAndPassingSizesNever) {
    const std::vector<Size> breath = {{132, 133}, {132, 134}, {131, 135}, {131, 136},
                                      {130, 137}, {130, 138}, {130, 137}, {131, 136}};
    struct Case {
        const char* name;
        // The size drawn by the k-th chicken of five in a frame.
        std::function<Size(std::int64_t frame, int chicken)> size;
        int rastersAtMost, rastersAtLeast;
        bool exactAtTheEnd;
    };
    const Case cases[] = {
        {"five chickens breathing together, four frames a size",
         [&](std::int64_t f, int) { return breath[std::size_t(f / 4) % breath.size()]; }, 6, 6,
         true},
        {"five chickens breathing out of step",
         [&](std::int64_t f, int k) { return breath[std::size_t(f / 4 + 3 * k) % breath.size()]; },
         6, 6, true},
        {"a pop-in that grows every frame, over and over",
         [](std::int64_t f, int k) {
             const int w = 24 + int((f + k) % 40) * 3;
             return Size{w, w};
         },
         0, 0, false},
        {"a size too small to be worth a raster",
         [](std::int64_t, int) {
             return Size{20, 20};
         },
         0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawer d;
        bool exact = false;
        for (std::int64_t frame = 0; frame < 600; ++frame)
            for (int k = 0; k < 5; ++k)
                exact = d.draw(c.size(frame, k), frame);
        EXPECT_LE(d.made, c.rastersAtMost);
        EXPECT_GE(d.made, c.rastersAtLeast);
        EXPECT_TRUE(d.givenBack.empty());
        EXPECT_EQ(exact, c.exactAtTheEnd);
    }
}

TEST(ExactSizesTest, OnlyTheSizesLastDrawnAreKept) {
    // More steady sizes than are kept, one after another (five draws a frame, four frames
    // each): the ones drawn longest ago go.
    Drawer d;
    std::int64_t frame = 0;
    const int sizes = int(kExactSizesKept) + 2;
    for (int i = 0; i < sizes; ++i)
        for (int n = 0; n < 4; ++n, ++frame)
            for (int k = 0; k < 5; ++k)
                d.draw({100 + i, 100}, frame);
    EXPECT_EQ(d.made, sizes);
    ASSERT_EQ(d.givenBack.size(), 2u);
    EXPECT_EQ(d.givenBack[0].w, 100);
    EXPECT_EQ(d.givenBack[1].w, 101);
    EXPECT_EQ(d.sizes.rasters().size(), kExactSizesKept);
    for (const ExactRaster& r : d.sizes.rasters())
        EXPECT_NE(r.tex, nullptr);

    // Not drawn at all for a long while: nothing is stale. Drawn at the last size only for a
    // while: the others are.
    frame += 10 * kExactKeepFrames;
    EXPECT_TRUE(d.sizes.takeStale().empty());
    for (std::int64_t until = frame + kExactKeepFrames; frame <= until; ++frame)
        d.draw({100 + sizes - 1, 100}, frame);
    const std::vector<ExactRaster> stale = d.sizes.takeStale();
    EXPECT_EQ(stale.size(), kExactSizesKept - 1);
    ASSERT_EQ(d.sizes.rasters().size(), 1u);
    EXPECT_EQ(d.sizes.rasters()[0].w, 100 + sizes - 1);
    EXPECT_TRUE(d.sizes.takeStale().empty());

    // A size that went comes back as a new raster; everything goes with takeAll.
    for (int n = 0; n < 30; ++n, ++frame)
        d.draw({100, 100}, frame);
    EXPECT_EQ(d.made, sizes + 1);
    EXPECT_EQ(d.sizes.takeAll().size(), 2u);
    EXPECT_TRUE(d.sizes.empty());
    EXPECT_FALSE(d.draw({100, 100}, frame));
}

}  // namespace
