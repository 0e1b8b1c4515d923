// The pictures' headers the game reads itself (assets/Sprites): the size of a PNG or an SVG
// without decoding it, and the root element of a large SVG reframed to bands. Whatever a file
// holds gives a usable size or none. (Decoding the picture is SDL_image's, not ours.)
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/backend/sdl/SvgBands.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::ImageFormat format = engine::ImageFormat::None;
    engine::Vec2 px;
    if (engine::imageSizeOf(bytes, format, px)) {
        FUZZ_CHECK(format != engine::ImageFormat::None, "a size has a format");
        FUZZ_CHECK(std::isfinite(px.x) && std::isfinite(px.y) && px.x > 0 && px.y > 0 &&
                       px.x <= engine::kMaxImageSide && px.y <= engine::kMaxImageSide,
                   "a picture's size is a usable size");
    }
    if (const auto frame = engine::sdl::svgFrame(bytes)) {
        FUZZ_CHECK(frame->rootBegin < frame->rootEnd && frame->rootEnd <= bytes.size(),
                   "the root tag lies in the file");
        FUZZ_CHECK(frame->width > 0 && frame->height > 0 && frame->viewW > 0 && frame->viewH > 0,
                   "a framed picture has a size");
        const std::string band =
            engine::sdl::svgBand(bytes, *frame, frame->height / 4, frame->height / 2);
        FUZZ_CHECK(band.find("<svg") != std::string::npos, "a band is a picture");
    }
    return 0;
}
