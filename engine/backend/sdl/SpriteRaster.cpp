#include "engine/backend/sdl/SpriteRaster.h"

#include <SDL.h>

namespace engine::sdl {

bool surfaceOpaque(SDL_Surface* s) {
    if (!s) return false;
    if (!s->format->Amask) return true;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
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

SDL_Texture* spriteTextureOf(SDL_Renderer* renderer, SDL_Surface* surface,
                             std::uint32_t opaqueFormat) {
    const bool opaque = surfaceOpaque(surface);
    SDL_Surface* converted = nullptr;
    if (opaque && opaqueFormat != 0 && opaqueFormat != surface->format->format)
        converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::int64_t textureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return std::int64_t(w) * h * 4;
}

}  // namespace engine::sdl
