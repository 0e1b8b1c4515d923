// Renders the game's chicken art to the square PNGs of the desktop icon theme, at build time:
// render_icon SVG SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon SVG SIZE OUT.png\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "render_icon: size %s is not 1 to 1024\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* image = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!image || image->w != size || image->h != size) {
        std::fprintf(stderr, "render_icon: cannot render %s at %d: %s\n", argv[1], size,
                     SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(image, argv[3]);
    SDL_FreeSurface(image);
    if (saved != 0) {
        std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], SDL_GetError());
        return 1;
    }
    return 0;
}
