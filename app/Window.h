#pragma once
// The game's window as the SDL backend opens it: the title and what the command line asked for.
#include "app/GameScenes.h"
#include "app/Options.h"
#if EGGFARM_DESKTOP
#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace app {

// What the desktop shows in the window's title bar.
inline constexpr const char* kWindowTitle = kGameTitle;

#if EGGFARM_DESKTOP
// A window (or, with offscreen, a memory surface) of the size and font on the command line.
engine::sdl::BackendOptions windowOptions(const Options& o, bool offscreen);
#endif

}  // namespace app
