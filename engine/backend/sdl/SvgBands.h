#pragma once
// Large SVG pictures rastered in horizontal bands, one thread a band. The field's background
// alone takes about 75 ms to raster in one piece, and the first frame waits for it; in eight
// bands it takes a fraction of that. Each band is the same document with its root element
// framed to the band's rows, so it shows what one raster in one piece shows. (Not to the bit:
// the rasterizer steps along each edge from where it starts, and a band starts it afresh, so a
// long slanted edge can land a fraction of a pixel apart.)
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine::sdl {

// The root element's size (document units) and viewBox, when they are of the plain form a band
// can reframe: numeric width and height (unitless or px), a viewBox of the same aspect (or
// none), and no preserveAspectRatio. Anything else is rastered in one piece.
struct SvgFrame {
    float width = 0, height = 0;
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    std::size_t rootBegin = 0, rootEnd = 0;  // the root start tag, "<svg" to its ">"
};
std::optional<SvgFrame> svgFrame(std::string_view svg);

// The document framed to the rows [top, top + height) of its own units.
std::string svgBand(std::string_view svg, const SvgFrame& frame, float top, float height);

// The SVG at w x h as IMG_LoadSizedSVG_RW rasters it (the image's aspect kept, fitted inside),
// in at most `bands` bands (0: as many as are worth it). Null on failure (SDL_GetError).
SDL_Surface* rasterSvg(const char* file, int w, int h, int bands = 0);

}  // namespace engine::sdl
