#pragma once
// Which SDL renderer draws the window. GL only where a GPU runs it: a GL driver that rasterises
// on the CPU (llvmpipe, softpipe, swrast) spends many cores and a hundred megabytes on what
// SDL's own software renderer draws with one core and little memory.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

// A renderer for the window, or null (SDL_GetError says why). $SDL_RENDER_DRIVER, when set,
// picks by name as SDL does. `why` tells which was taken and for what reason, for the log.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync, std::string& why);

// True for the names GL drivers that draw on the CPU give in GL_RENDERER.
bool isSoftwareGl(const std::string& glRenderer);

}  // namespace engine::sdl
