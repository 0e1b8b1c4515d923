#pragma once
// Sprite images as textures, made so that the software renderer draws them cheaply: an image
// with no see-through pixel is drawn without blending (a plain copy), and a large sprite drawn
// at one size for a while gets a raster of exactly that size (copied pixel for pixel, where a
// scaled and blended copy costs several times more).
#include <cstdint>

#include "engine/backend/sdl/ExactSizes.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

// Every pixel fully opaque (any pixel format).
bool surfaceOpaque(SDL_Surface* surface);
// The SVG rastered to exactly w x h pixels: straight when that keeps the image's aspect,
// else rastered to cover and resampled once. Null on failure (SDL_GetError).
SDL_Surface* rasterSvgExactly(const char* file, float aspect, int w, int h);
// Mirrors a 32-bit surface left to right in place; false for other formats.
bool mirrorSurface(SDL_Surface* surface);
// The part of an image that is not fully transparent, as fractions of its width and height.
struct Trim {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// A copy of the surface cut to its visible part, when that saves a quarter of the pixels or
// more (a chicken's beak layer is mostly empty); else null, and the surface is used whole.
SDL_Surface* trimmedCopy(SDL_Surface* surface, Trim& trim);
// A raster made ready for its texture off the main thread: cut to its visible part, checked
// for opacity and, when opaque, in the window's format (so a copy is a plain row copy). Owns
// its surface.
struct PreparedImage {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
    bool cut = false;
    Trim trim;
    PreparedImage() = default;
    PreparedImage(SDL_Surface* raw, std::uint32_t opaqueFormat);  // takes raw
    PreparedImage(PreparedImage&& o) noexcept;
    PreparedImage& operator=(PreparedImage&& o) noexcept;
    ~PreparedImage();
};
// Its texture (main thread), linearly filtered, blended unless opaque. Null on failure.
SDL_Texture* textureOf(SDL_Renderer* renderer, const PreparedImage& image);
// Bytes a texture holds (width x height x 4), for the texture budget.
std::int64_t textureBytes(SDL_Texture* texture);

}  // namespace engine::sdl
