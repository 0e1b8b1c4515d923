/*
 * Prepares sprite rasters for drawing: SVGs at an exact size, mirrored copies, cuts to the visible
 * part and an opacity check. A prepared image takes ownership of a raw surface, tries the cut
 * first, then checks what is left for opacity and converts it if opaque. Its texture is made from
 * that result, with the blend mode following the opacity flag. A caller drawing a cut image needs
 * its trim fractions to place it where the whole image would be.
 */
#include "engine/backend/sdl/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SvgBands.h"

namespace engine::sdl {

bool surfaceOpaque(SDL_Surface* s) {
    if (!s) return false;
    if (!s->format->Amask) return true;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // When the pixels cannot be checked, false is the careful answer: the image is blended, which
    // is slower but looks the same.
    if (!argb) return false;
    bool opaque = true;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are found through the pitch, which can be larger than width x 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    return opaque;
}

SDL_Surface* rasterSvgExactly(const char* file, float aspect, int w, int h) {
    if (w <= 0 || h <= 0 || aspect <= 0) return nullptr;
    // Covering size: the raster keeps the aspect and fits inside what it is asked for.
    const int cw = std::max(w, int(std::ceil(float(h) * aspect)));
    // With aspect 2 and 100 x 80 asked for, cw = max(100, 160) = 160 and ch = max(80, 80) = 80.
    // The 160 x 80 raster is then squeezed to 100 x 80, so neither axis is enlarged.
    const int ch = std::max(h, int(std::ceil(float(cw) / aspect)));
    SDL_Surface* s = rasterSvg(file, cw, ch);
    if (!s || (s->w == w && s->h == h)) return s;
    // The stretch needs both surfaces in one 32-bit format, so the target takes the source's.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (exact && SDL_SoftStretchLinear(s, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    SDL_FreeSurface(s);
    return exact;
}

bool mirrorSurface(SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              std::ptrdiff_t(y) * s->pitch);
        std::reverse(row, row + s->w);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

SDL_Surface* trimmedCopy(SDL_Surface* s, Trim& trim) {
    // Images under 8 pixels on a side are left whole, as are formats without alpha, which have
    // nothing to cut.
    if (!s || s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 8 || s->h < 8)
        return nullptr;
    const Uint32 amask = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          std::ptrdiff_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & amask) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;  // nothing shows: keep one pixel
    // One transparent pixel around, so filtering at the cut edge fades out as before.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    // An image with nothing visible ends up 2 x 2 here: pixel 0 plus the margin to the right and
    // below.
    x1 = std::min(s->w - 1, x1 + 1), y1 = std::min(s->h - 1, y1 + 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // In a 100 x 100 image visible from 10 to 79 on both axes, the cut runs from 9 to 80, so 72 x
    // 72 = 5184 pixels. That is under 7500, so it is cut, with trim 0.09 to 0.81.
    if (std::int64_t(w) * h * 4 > std::int64_t(s->w) * s->h * 3) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!out) return nullptr;
    // Without this the blit would blend onto the empty copy instead of copying colour and alpha
    // unchanged. The mode stays changed on s.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect src{x0, y0, w, h};
    if (SDL_BlitSurface(s, &src, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    trim = {float(x0) / float(s->w), float(y0) / float(s->h), float(x1 + 1) / float(s->w),
            float(y1 + 1) / float(s->h)};
    return out;
}

PreparedImage::PreparedImage(SDL_Surface* raw, std::uint32_t opaqueFormat) {
    if (!raw) return;
    surface = raw;
    // When no cut is made trim keeps its defaults, 0 to 1, the whole image.
    if (SDL_Surface* cutCopy = trimmedCopy(raw, trim)) {
        SDL_FreeSurface(raw);
        surface = cutCopy;
        cut = true;
    }
    opaque = surfaceOpaque(surface);
    // Format 0 means no conversion. If converting fails, the unconverted surface stays in use.
    if (opaque && opaqueFormat != 0 && opaqueFormat != surface->format->format)
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
}

PreparedImage::PreparedImage(PreparedImage&& o) noexcept
    : surface(o.surface), opaque(o.opaque), cut(o.cut), trim(o.trim) {
    // Only one object may hold the surface, or it would be freed twice.
    o.surface = nullptr;
}

PreparedImage& PreparedImage::operator=(PreparedImage&& o) noexcept {
    // The old surface goes to o, whose destructor frees it.
    std::swap(surface, o.surface);
    opaque = o.opaque;
    cut = o.cut;
    trim = o.trim;
    return *this;
}

PreparedImage::~PreparedImage() {
    if (surface) SDL_FreeSurface(surface);
}

SDL_Texture* textureOf(SDL_Renderer* renderer, const PreparedImage& image) {
    if (!image.surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, image.surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, image.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::int64_t textureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    // Widening before the product keeps large textures from overflowing int.
    return std::int64_t(w) * h * 4;
}

}  // namespace engine::sdl
