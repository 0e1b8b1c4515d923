// Large pictures rastered in bands must come out as the one-piece raster does: a band framed a
// row off, or scaled differently, shows as a seam or a shifted picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "support/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/sdl/SvgBands.h"

namespace {

using engine::sdl::rasterSvg;
using engine::sdl::svgBand;
using engine::sdl::svgFrame;

struct FrameCase {
    const char* root;
    bool bandable;
};

TEST(SvgFrame, AcceptsOnlyRootsABandCanReframe) {
    const FrameCase cases[] = {
        {R"x(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)x",
         true},
        {R"x(<svg width='200px' height='100px' viewBox='10,20,400,200'>)x", true},
        {R"x(<svg width="200" height="100">)x", true},
        {R"x(<svg width="200mm" height="100mm">)x", false},
        {R"x(<svg width="100%" height="100%" viewBox="0 0 10 10">)x", false},
        {R"x(<svg width="200" height="100" viewBox="0 0 100 100">)x", false},  // fitted and centred
        {R"x(<svg width="200" height="100" viewBox="0 0 200 100" preserveAspectRatio="none">)x",
         false},
        {R"x(<svg viewBox="0 0 200 100">)x", false},
        {R"x(<svg width="200" height="100" viewBox="0 0 200">)x", false},
        {R"x(<svg width="200" height="100"/>)x", false},
        {R"x(<svg width="200" height="100)x", false},
    };
    for (const FrameCase& c : cases)
        EXPECT_EQ(svgFrame(std::string(c.root) + "<rect/></svg>").has_value(), c.bandable)
            << c.root;
}

TEST(SvgFrame, BandKeepsTheOtherAttributesAndShiftsTheViewBox) {
    const std::string svg =
        R"x(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" )x"
        R"x(viewBox="10 20 400 200" id='a"b'><rect/></svg>)x";
    const auto frame = svgFrame(svg);
    ASSERT_TRUE(frame);
    const std::string band = svgBand(svg, *frame, 25, 50);
    EXPECT_EQ(band, R"x(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" id='a"b' )x"
                    R"x(width="200" height="50" viewBox="10 70 400 100"><rect/></svg>)x");
}

class SvgBandsRaster : public ::testing::Test {
  protected:
    ~SvgBandsRaster() override { std::filesystem::remove_all(dir); }

    std::filesystem::path write(const std::string& text) {
        std::filesystem::create_directories(dir);
        const auto file = dir / "picture.svg";
        std::ofstream(file) << text;
        return file;
    }

    // The share of pixels with a channel more than 2 off; -1 when the sizes differ.
    static double differingShare(SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
            return -1;
        long differing = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(a->pixels) + std::ptrdiff_t(y) * a->pitch;
            const auto* rb = static_cast<const Uint8*>(b->pixels) + std::ptrdiff_t(y) * b->pitch;
            for (int x = 0; x < a->w; ++x)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c])) > 2) {
                        ++differing;
                        break;
                    }
        }
        return double(differing) / (double(a->w) * a->h);
    }

    static void expectSameAsOnePiece(const std::filesystem::path& file, int w, int h, int bands) {
        SDL_Surface* one = rasterSvg(file.c_str(), w, h, 1);
        SDL_Surface* banded = rasterSvg(file.c_str(), w, h, bands);
        ASSERT_TRUE(one && banded) << SDL_GetError();
        // The rasterizer steps along an edge from where it starts, so a long slanted edge can
        // land a fraction of a pixel apart when a band starts it afresh; everything else is the
        // same. A band framed a row off or at another scale would differ almost everywhere.
        const double share = differingShare(one, banded);
        EXPECT_GE(share, 0) << "sizes differ";
        EXPECT_LE(share, 0.01) << file << " at " << w << "x" << h;
        SDL_FreeSurface(one);
        SDL_FreeSurface(banded);
    }

    std::filesystem::path dir = eggtest::tempPath("eggfarm-svg-bands");
};

TEST_F(SvgBandsRaster, ShapesAcrossBandEdgesComeOutWhole) {
    // A viewBox that is offset and twice the document size, shapes crossing every band's edge,
    // a gradient, a height that does not divide evenly, and stripes a row's shift would show in.
    std::string stripes;
    for (int y = 70; y < 1060; y += 24)
        stripes += "<rect x=\"300\" y=\"" + std::to_string(y) + "\" width=\"250\" height=\"12\"/>";
    const auto file = write(
        std::string() +
        R"x(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="500" viewBox="-40 60 600 1000">)x"
        R"x(<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/>)x"
        R"x(<stop offset="1" stop-color="#0a5" stop-opacity="0.3"/></radialGradient></defs>)x"
        R"x(<rect x="-40" y="60" width="600" height="1000" fill="#9c7"/>)x"
        R"x(<ellipse cx="260" cy="560" rx="250" ry="430" fill="url(#g)"/>)x"
        R"x(<path d="M0 100 L500 1000 L20 900 Z" fill="#c33" fill-opacity="0.7"/>)x"
        R"x(<circle cx="100" cy="333" r="37" stroke="#224" stroke-width="9" fill="none"/>)x" +
        stripes + R"x(</svg>)x");
    expectSameAsOnePiece(file, 300, 500, 7);
    expectSameAsOnePiece(file, 233, 999, 5);  // fitted by width: fewer rows than asked
}

TEST_F(SvgBandsRaster, TheFieldBackgroundAsTheFirstFrameRastersIt) {
    const char* assets = std::getenv("EGGFARM_ASSETS");
    ASSERT_TRUE(assets);
    expectSameAsOnePiece(std::filesystem::path(assets) / "Sprites/Field/field.svg", 540, 960, 8);
}

TEST_F(SvgBandsRaster, AnUnusualRootComesOutAsInOnePiece) {
    const auto file = write(
        R"x(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 40 80">)x"
        R"x(<rect width="40" height="80" fill="#123"/><circle cx="20" cy="40" r="15"/></svg>)x");
    expectSameAsOnePiece(file, 400, 800, 8);
}

}  // namespace
