// How often the window draws, and which GL drivers count as drawing on the CPU.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/backend/sdl/FramePacing.h"
#include "engine/backend/sdl/RendererChoice.h"

namespace {

using engine::sdl::frameInterval;
using std::chrono::microseconds;

TEST(FramePacingTest, NeverFasterThanTheTargetTheDisplayOrTheUnfocusedRate) {
    struct Case {
        int target, displayHz;
        bool focused;
        long long us;
    };
    const Case cases[] = {
        {60, 0, true, 16666},                             // the display did not say
        {60, 60, true, 16666},  {60, 144, true, 16666},   // a fast display: still the game's rate
        {60, 30, true, 33333},                            // a slow display: its rate
        {30, 60, true, 33333},  {60, 60, false, 100000},  // unfocused
        {5, 60, false, 200000},  // slower than the unfocused rate stays slower
        {0, 0, true, 1000000},   // a nonsense target is one frame a second
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameInterval(c.target, c.displayHz, c.focused), microseconds(c.us))
            << c.target << " fps, " << c.displayHz << " Hz, focused " << c.focused;
}

TEST(RendererChoiceTest, GlDriversThatDrawOnTheCpu) {
    EXPECT_TRUE(engine::sdl::isSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::sdl::isSoftwareGl("Mesa softpipe"));
    EXPECT_TRUE(engine::sdl::isSoftwareGl("Software Rasterizer"));
    EXPECT_FALSE(engine::sdl::isSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(engine::sdl::isSoftwareGl("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(engine::sdl::isSoftwareGl(""));
}

}  // namespace
