/*
 * Maps parsed command-line options onto the SDL backend's; without EGGFARM_DESKTOP this compiles
 * to nothing.
 */
#include "app/Window.h"

#if EGGFARM_DESKTOP
namespace app {

engine::sdl::BackendOptions windowOptions(const Options& o, bool offscreen) {
    // Fields not assigned below keep the defaults of BackendOptions.
    engine::sdl::BackendOptions bo;
    bo.offscreen = offscreen;
    bo.width = o.windowWidth;
    bo.height = o.windowHeight;
    bo.title = kWindowTitle;
    bo.font = o.font;
    return bo;
}

}  // namespace app
#endif
