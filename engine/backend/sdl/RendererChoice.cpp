/*
 * Picks the SDL renderer for a window and reports the reason. A driver named by hint is tried
 * first; without one, a missing GPU render node leads straight to SDL's software renderer.
 * Otherwise an accelerated renderer is created and, if it is an OpenGL one, its context is asked
 * who really draws. A name that matches a CPU rasteriser makes it give way to the software
 * renderer.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Without a render node no GPU can run GL here: Mesa would fall back to llvmpipe.
bool gpuNodePresent() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// GL_RENDERER of the renderer's context (current right after SDL made it).
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = fn ? fn(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

SDL_Renderer* software(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
    std::string s = glRenderer;
    // Lower case on both sides makes the search ignore case: "llvmpipe (LLVM ...)" matches
    // wherever the name stands in the string.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync, std::string& why) {
    const Uint32 accel = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A driver asked for by name skips both the render node test and the check for GL on the CPU.
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
        why = std::string("asked for ") + asked;
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, accel);
        return r ? r : software(window);
    }
    if (!gpuNodePresent()) {
        why = "no GPU render node";
        return software(window);
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, accel);
    if (!r) {
        why = "no accelerated renderer";
        return software(window);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) == 0) {
        const std::string gl = glRendererName();
        if (isSoftwareGl(gl)) {
            // SDL allows one renderer per window, so this one must go before the software renderer
            // can be created.
            SDL_DestroyRenderer(r);
            why = "GL draws on the CPU (" + gl + ")";
            return software(window);
        }
        why = "GPU (" + gl + ")";
    } else {
        why = "accelerated";
    }
    return r;
}

}  // namespace engine::sdl
