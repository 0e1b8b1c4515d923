/*
 * Rasters an SVG, splitting a large one into horizontal bands drawn in parallel. The root tag is
 * parsed into a frame of size and viewBox; each band is a copy of the document with that frame
 * narrowed to its rows, rastered on its own and copied into one shared surface. Bands write to
 * separate rows and separate result flags, so they need no lock, and the caller joins them all
 * before reading either. A root that cannot be reframed, a small picture or a failed band leads to
 * a raster in one piece.
 */
#include "engine/backend/sdl/SvgBands.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

// Below this many pixels a raster costs a few milliseconds: one piece is cheaper than threads.
constexpr long kBandedMinPixels = 300 * 1000;
constexpr int kMinBandRows = 96;
constexpr int kMaxBands = 8;

struct RootTag {
    std::size_t begin = 0, end = 0;  // "<svg" .. one past its ">"
    std::vector<std::pair<std::string, std::string>> attributes;
};

bool space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads just the first svg start tag, not the XML around it. Anything unexpected answers nothing,
// which costs only the banding.
std::optional<RootTag> parseRoot(std::string_view svg) {
    RootTag tag;
    tag.begin = svg.find("<svg");
    if (tag.begin == std::string_view::npos) return std::nullopt;
    std::size_t i = tag.begin + 4;
    // The name must end here, so a longer element name that begins with svg is not taken for the
    // root.
    if (i >= svg.size() || !(space(svg[i]) || svg[i] == '>')) return std::nullopt;
    for (;;) {
        while (i < svg.size() && space(svg[i]))
            ++i;
        if (i >= svg.size() || svg[i] == '/') return std::nullopt;  // cut off, or an empty picture
        if (svg[i] == '>') break;
        const std::size_t nameBegin = i;
        while (i < svg.size() && !space(svg[i]) && svg[i] != '=' && svg[i] != '>')
            ++i;
        std::string name(svg.substr(nameBegin, i - nameBegin));
        while (i < svg.size() && space(svg[i]))
            ++i;
        if (i >= svg.size() || svg[i] != '=') return std::nullopt;
        ++i;
        while (i < svg.size() && space(svg[i]))
            ++i;
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
        const char quote = svg[i++];
        // The value runs to its own kind of quote, so a > or the other quote inside it does not
        // end the tag or the value.
        const std::size_t close = svg.find(quote, i);
        if (close == std::string_view::npos) return std::nullopt;
        tag.attributes.emplace_back(std::move(name), std::string(svg.substr(i, close - i)));
        i = close + 1;
    }
    tag.end = i + 1;
    return tag;
}

const std::string* attribute(const RootTag& tag, std::string_view name) {
    for (const auto& [n, v] : tag.attributes)
        if (n == name) return &v;
    return nullptr;
}

// A plain length: a number, unitless or in px.
std::optional<float> length(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    // Zero, negative and non-finite sizes are refused, as the size is divided by later. "100px"
    // gives 100, while "50%" leaves "%" and is refused below.
    if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string_view rest(end);
    while (!rest.empty() && space(rest.back()))
        rest.remove_suffix(1);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

// Reads numbers separated by spaces or commas, so "0 0 50 100" and "0,0,50,100" give the same
// four. One unreadable part refuses the whole list.
std::optional<std::vector<float>> numbers(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    for (;;) {
        while (*p && (space(*p) || *p == ','))
            ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        p = end;
    }
    return out;
}

std::string number(float v) {
    char buf[32];
    // Nine significant digits are enough to read back the same float, so writing a band's frame as
    // text does not shift it.
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

SDL_Surface* rasterText(const std::string& text, int w, int h) {
    // The stream reads the string's memory in place, so text must stay alive until it is closed.
    // The loader leaves closing to this function.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

SDL_Surface* rasterFile(const char* file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

std::optional<SvgFrame> svgFrame(std::string_view svg) {
    const std::optional<RootTag> tag = parseRoot(svg);
    if (!tag || attribute(*tag, "preserveAspectRatio")) return std::nullopt;
    const std::string* w = attribute(*tag, "width");
    const std::string* h = attribute(*tag, "height");
    if (!w || !h) return std::nullopt;
    SvgFrame f;
    const std::optional<float> width = length(*w), height = length(*h);
    if (!width || !height) return std::nullopt;
    f.width = *width;
    f.height = *height;
    // Without a viewBox, one view unit is one document unit, starting at 0, 0.
    f.viewW = f.width;
    f.viewH = f.height;
    if (const std::string* vb = attribute(*tag, "viewBox")) {
        const std::optional<std::vector<float>> v = numbers(*vb);
        if (!v || v->size() != 4 || (*v)[2] <= 0 || (*v)[3] <= 0) return std::nullopt;
        f.viewX = (*v)[0];
        f.viewY = (*v)[1];
        f.viewW = (*v)[2];
        f.viewH = (*v)[3];
        // A viewBox of another aspect is fitted and centred: not a frame a band can shift.
        const float a = f.width / f.height, b = f.viewW / f.viewH;
        // The tolerance is relative, since sizes written with few decimals rarely match exactly.
        if (std::fabs(a - b) > 1e-4f * a) return std::nullopt;
    }
    f.rootBegin = tag->begin;
    f.rootEnd = tag->end;
    return f;
}

std::string svgBand(std::string_view svg, const SvgFrame& frame, float top, float height) {
    // The tag is read again for its other attributes, such as namespaces, which the content may
    // need. svg must be the text the frame came from, because rootBegin and rootEnd are positions
    // in it.
    const std::optional<RootTag> tag = parseRoot(svg);
    std::string out(svg.substr(0, frame.rootBegin));
    out += "<svg";
    if (tag)
        for (const auto& [name, value] : tag->attributes) {
            if (name == "width" || name == "height" || name == "viewBox") continue;
            // A value cannot hold the quote that enclosed it, so one with a double quote inside
            // was in single quotes and goes back into them.
            const char q = value.find('"') == std::string::npos ? '"' : '\'';
            out += ' ' + name + '=' + q + value + q;
        }
    // Document units to viewBox units, the same along both axes (the aspects match).
    const float k = frame.viewH / frame.height;
    // For a 100 x 200 document with viewBox 0 0 50 100, k is 0.5. A band with top 75 and height 25
    // gets height 25 and viewBox 0 37.5 50 12.5.
    out += " width=\"" + number(frame.width) + "\" height=\"" + number(height) + "\" viewBox=\"" +
           number(frame.viewX) + ' ' + number(frame.viewY + top * k) + ' ' + number(frame.viewW) +
           ' ' + number(height * k) + "\">";
    out += svg.substr(frame.rootEnd);
    return out;
}

SDL_Surface* rasterSvg(const char* file, int w, int h, int bands) {
    // A size of zero or less would give no usable scale below, so the loader gets it as it is.
    if (w <= 0 || h <= 0) return rasterFile(file, w, h);
    std::ifstream in(file, std::ios::binary);
    if (!in) return rasterFile(file, w, h);  // and SDL says why
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<SvgFrame> frame = svgFrame(svg);
    if (!frame) return rasterText(svg, w, h);

    // The size IMG_LoadSizedSVG_RW gives, computed as it computes it.
    const float scale = std::min(float(w) / frame->width, float(h) / frame->height);
    const int outW = int(std::ceil(frame->width * scale));
    const int outH = int(std::ceil(frame->height * scale));
    if (bands <= 0) {
        const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
        // 400 x 800 is 320000 pixels, above the limit, and 800 / 96 gives 8 bands, or fewer on a
        // machine with fewer cores.
        bands = long(outW) * outH < kBandedMinPixels
                    ? 1
                    : std::clamp(outH / kMinBandRows, 1, std::min(cores, kMaxBands));
    }
    // This also holds for a count the caller passed: no more bands than rows, so each has at least
    // one.
    bands = std::clamp(bands, 1, std::max(1, outH));
    if (bands == 1) return rasterText(svg, w, h);

    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!whole) return nullptr;
    // Chars rather than bools: a vector of bool packs its flags into shared bytes, and threads
    // setting neighbours would race.
    std::vector<char> ok(std::size_t(bands), 0);
    auto rasterBand = [&](int b) {
        // Each band ends where the next begins, so rounding leaves no gap or overlap: 10 rows in 3
        // bands are 0 to 3, 3 to 6 and 6 to 10. Of 800 rows in 8 bands, band 3 has 300 to 400,
        // which at scale 4 is top 75, height 25.
        const int r0 = outH * b / bands, r1 = outH * (b + 1) / bands;
        const int rows = r1 - r0;
        if (rows <= 0) {
            ok[std::size_t(b)] = 1;
            return;
        }
        const std::string text = svgBand(svg, *frame, float(r0) / scale, float(rows) / scale);
        SDL_Surface* part = rasterText(text, outW, rows);
        // Float rounding can make a band a pixel larger than asked; never smaller.
        if (part && part->w >= outW && part->h >= rows &&
            part->format->format == SDL_PIXELFORMAT_RGBA32) {
            // Only the rows and width asked for are copied, so an extra pixel in the part is
            // dropped. Both pitches are used, as they may differ.
            for (int y = 0; y < rows; ++y)
                std::memcpy(
                    static_cast<Uint8*>(whole->pixels) + std::ptrdiff_t(r0 + y) * whole->pitch,
                    static_cast<const Uint8*>(part->pixels) + std::ptrdiff_t(y) * part->pitch,
                    std::size_t(outW) * 4);
            ok[std::size_t(b)] = 1;
        }
        SDL_FreeSurface(part);
    };
    std::vector<std::thread> threads;
    for (int b = 1; b < bands; ++b)
        threads.emplace_back(rasterBand, b);
    // The calling thread draws the first band itself, so eight bands start seven threads.
    rasterBand(0);
    for (std::thread& t : threads)
        t.join();
    // Flags are read only after the joins, when no thread can still write to them or to whole.
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) {
        SDL_FreeSurface(whole);
        return rasterText(svg, w, h);  // a band failed: in one piece, as before
    }
    return whole;
}

}  // namespace engine::sdl
