#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__GLIBC__)
#include <malloc.h>  // malloc_trim
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/backend/sdl/DirtyAreas.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SpriteRaster.h"
#include "engine/backend/sdl/SvgBands.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine::sdl {

namespace {

// Each channel is clamped before it is scaled, so values outside 0 to 1 cannot wrap round in the
// byte: 0.5 gives 127.5, rounded to 128, and 1.7 gives 255.
SDL_Color toSdl(Color c) {
    auto b = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The column of an alignment: 0 left, 1 centre, 2 right. The number is part of the text cache key,
// selects the SDL_ttf line alignment and places the block in drawText, so the three must agree on
// it.
int hAlign(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return 0;
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return 1;
        default:
            return 2;
    }
}

// The row of an alignment: 0 top, 1 middle, 2 bottom. Unlike the column it does not change the
// rendered pixels, so it stays out of the text cache key.
int vAlign(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return 0;
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return 1;
        default:
            return 2;
    }
}

// Counted in drawn frames: a frame skipped because nothing changed does not age the caches.
constexpr std::int64_t kTextKeepFrames = 300;  // a text unseen this long loses its texture
// What sprite rasters may hold before those unseen for a while give theirs back.
constexpr std::int64_t kSpriteBudgetBytes = 48LL << 20;
// Also the guard against thrashing: a sprite drawn within this many frames keeps its rasters even
// when the budget is exceeded.
constexpr std::int64_t kSpriteKeepFrames = 120;

// The raster width for a wanted width: the next step of a factor of sqrt(2).
int steppedWidth(float want) {
    // Steps are half powers of two, rounded up so the raster is not smaller than asked. For 100: 2
    // * log2(100) is 13.3, step 14, width 128. For 130: step 15, width 181. A size that changes
    // slowly thus needs few rasters.
    const int step = int(std::ceil(2 * std::log2(want)));
    return std::clamp(int(std::lround(std::pow(2.0, step / 2.0))), 4, 4096);
}

// The width and height (window pixels) a sprite drawn this size is best rastered at straight
// away: exactly its drawn size when that is large and undistorted, else the stepped size.
struct RasterSize {
    int w = 0, h = 0;
    bool exact = false;
};
// The scale is window pixels per logical pixel. Prepared sizes have to follow the same arithmetic
// as spriteTexture, or the raster made ahead would not be found there and the work would be done
// twice.
RasterSize firstRaster(Vec2 pixelSize, Vec2 drawnSize, float scale) {
    const float aspect = pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1;
    const int ew = int(std::lround(drawnSize.x * scale));
    const int eh = int(std::lround(drawnSize.y * scale));
    if (ew >= kExactMinWidth && eh > 0 && pixelSize.x > 0 && pixelSize.y > 0) return {ew, eh, true};
    // The height is turned into the width it would need at the sprite's own proportions, and the
    // larger demand wins. A 64x32 sprite drawn 100x50 at scale 2, if below the exact threshold,
    // wants max(200, 200, 128) = 200 and gets a 256x128 raster.
    float want = std::max({drawnSize.x * scale, drawnSize.y * scale * aspect, pixelSize.x * scale});
    want = std::clamp(want, 4.0f, 4096.0f);
    const int w = steppedWidth(want);
    return {w, std::max(1, int(std::lround(w / aspect))), false};
}

// One image read or rastered off the main thread (SDL_image and nanosvg keep no shared state).
SDL_Surface* loadSurface(const std::filesystem::path& file, bool svg, float aspect,
                         RasterSize size) {
    // A PNG is loaded as it is, whatever size was asked for; the size matters to SVG alone.
    if (!svg) return IMG_Load(file.c_str());
    if (size.exact) return rasterSvgExactly(file.c_str(), aspect, size.w, size.h);
    return rasterSvg(file.c_str(), size.w, size.h);
}

// Whatever changes the rendered pixels belongs in this key: a new style property that does so must
// be added here, or two different texts would share one texture. Colour is absent because the
// texts are rendered white and tinted when drawn.
struct TextKey {
    std::string text;
    std::string font;
    int px, wrap, outline, align;
    bool bold;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        // Each value is folded into the running hash, so the order of the calls matters. Different
        // keys may still meet in one hash; the field by field comparison of TextKey then tells
        // them apart.
        auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>()(k.font));
        mix(std::size_t(k.px));
        mix(std::size_t(k.wrap));
        mix(std::size_t(k.outline) * 7 + std::size_t(k.align) * 3 + (k.bold ? 1 : 0));
        return h;
    }
};

}  // namespace

struct SdlBackend::Impl {
    struct SpriteTex {
        std::weak_ptr<const Sprite> owner;
        std::map<int, SDL_Texture*> byWidth;
        bool failed = false;
        // Rasters of exactly the sizes a large sprite is drawn at steadily (ExactSizes.h).
        ExactSizes exact;
        std::int64_t steppedUsed = 0;  // backend frame a stepped raster was last drawn
        std::int64_t lastUsed = 0;     // backend frame of the last draw
    };
    // The outline texture is larger than the fill by the outline on each side, hence the two
    // sizes. Either pointer may be null when rendering failed, and the outline also when the style
    // has none.
    struct TextTex {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, ow = 0, oh = 0;
        std::int64_t lastUsed = 0;
    };

    FontCache fonts;
    std::unordered_map<const Sprite*, SpriteTex> sprites;
    std::uint32_t opaqueFormat = 0;  // the window surface's format (software renderer)
    std::unordered_map<TextKey, TextTex, TextKeyHash> texts;
    std::map<std::string, std::filesystem::path> fontFiles;  // setting (+ ":bold") -> file
    // Problems already logged, so that a font that cannot be opened does not fill the log anew
    // with each text.
    std::set<std::string> reported;
    FontFinder fontFinder;
    // Kept between draws so that its storage is reused; each geometry call leaves it empty.
    std::vector<SDL_Vertex> verts;
    // SDL finger ids are arbitrary 64-bit values; the input gets small numbers from this map
    // instead.
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 0;

    ~Impl() { clearTextures(); }
    SDL_Texture* exactTexture(SDL_Renderer* renderer, float scale, SpriteTex& st,
                              const Sprite& sprite, Vec2 drawnSize, std::int64_t frame);
    // The mirror image of the sprite's exact raster tex; null when tex is not one.
    SDL_Texture* mirrored(SDL_Renderer* renderer, const SpritePtr& sprite, SDL_Texture* tex) {
        auto it = sprites.find(sprite.get());
        ExactRaster* r = it == sprites.end() ? nullptr : it->second.exact.find(tex);
        if (!r) return nullptr;
        if (!r->mirrored) {
            const Vec2 px = sprite->pixelSize();
            SDL_Surface* s = px.y > 0
                                 ? rasterSvgExactly(sprite->file().c_str(), px.x / px.y, r->w, r->h)
                                 : nullptr;
            if (!s || !mirrorSurface(s)) {
                if (s) SDL_FreeSurface(s);
                return nullptr;
            }
            r->mirrored = makeSpriteTexture(renderer, s);
        }
        return r->mirrored;
    }

    // Sprite textures are cut to their visible part; the cut is kept to draw them in place.
    std::unordered_map<SDL_Texture*, Trim> trims;
    SDL_Texture* install(SDL_Renderer* renderer, const PreparedImage& image) {
        SDL_Texture* t = textureOf(renderer, image);
        if (t && image.cut) trims[t] = image.trim;
        return t;
    }
    // Takes the surface.
    SDL_Texture* makeSpriteTexture(SDL_Renderer* renderer, SDL_Surface* s) {
        return install(renderer, PreparedImage(s, opaqueFormat));
    }
    void drop(SDL_Texture*& t) {
        if (!t) return;
        trims.erase(t);
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    void drop(std::vector<ExactRaster> gone) {
        for (ExactRaster& r : gone) {
            drop(r.tex);
            drop(r.mirrored);
        }
    }
    static std::int64_t bytesOf(const ExactSizes& e) {
        std::int64_t n = 0;
        for (const ExactRaster& r : e.rasters())
            n += textureBytes(r.tex) + textureBytes(r.mirrored);
        return n;
    }
    void destroy(SpriteTex& s) {
        for (auto& [w, t] : s.byWidth)
            drop(t);
        s.byWidth.clear();
        drop(s.exact.takeAll());
    }
    // Sprite rasters beyond the budget go, those unseen longest first (they come back when drawn).
    void keepWithinBudget(std::int64_t frame) {
        std::int64_t bytes = 0;
        std::vector<std::pair<std::int64_t, const Sprite*>> idle;
        for (auto& [p, st] : sprites) {
            drop(st.exact.takeStale());
            // A sprite drawn only from its exact rasters for a while needs its stepped ones no
            // more (they come back for a size not seen yet).
            if (!st.exact.empty() && frame - st.steppedUsed > kSpriteKeepFrames)
                for (auto& [w, t] : std::exchange(st.byWidth, {}))
                    drop(t);
            std::int64_t own = bytesOf(st.exact);
            for (auto& [w, t] : st.byWidth)
                own += textureBytes(t);
            bytes += own;
            if (frame - st.lastUsed > kSpriteKeepFrames && own > 0)
                idle.emplace_back(st.lastUsed, p);
        }
        std::sort(idle.begin(), idle.end());
        for (auto& [used, p] : idle) {
            if (bytes <= kSpriteBudgetBytes) break;
            SpriteTex& st = sprites[p];
            std::int64_t own = bytesOf(st.exact);
            for (auto& [w, t] : st.byWidth)
                own += textureBytes(t);
            destroy(st);
            bytes -= own;
        }
    }
    void clearTextures() {
        for (auto& [p, s] : sprites)
            destroy(s);
        sprites.clear();
        for (auto& [k, t] : texts) {
            if (t.fill) SDL_DestroyTexture(t.fill);
            if (t.outline) SDL_DestroyTexture(t.outline);
        }
        texts.clear();
        fonts.clear();
    }
};

// Brings up video, fonts, surface or window, and renderer, in that order. A failure stores its
// reason in error_ and returns early; what was made until then is released by the destructor,
// which checks each piece. Hints come first because SDL reads the video ones during
// initialisation.
SdlBackend::SdlBackend(Engine& engine, BackendOptions options)
    : engine_(engine), options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    // Mouse and touch each arrive once: no fake touches from the mouse; fake mouse events from
    // real touches are dropped by their id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // "1" is linear filtering. SDL reads this hint when a texture is created, so it has to be set
    // before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The software renderer's window surface goes straight to the window (XShm), not through a
    // GL texture: that detour costs a GL driver's threads and memory on every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The game's fonts are looked up while the window opens.
    const std::string font = fontSetting(options_.font);
    std::error_code ec;
    // A setting that is itself a font file has no separate bold face to look up.
    if (!std::filesystem::is_regular_file(font, ec)) impl_->fontFinder.prefetch(font + ":bold");
    impl_->fontFinder.prefetch(font);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // Set after success only, so that the destructor does not quit a subsystem that was never
    // started.
    videoInit_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    if (options_.offscreen) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            error_ = std::string("offscreen surface: ") + SDL_GetError();
            return;
        }
        // The software renderer draws into this surface without owning it, so the surface must
        // outlive the renderer and be freed separately.
        surface_ = s;
        renderer_ = SDL_CreateSoftwareRenderer(s);
    } else {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("window: ") + SDL_GetError();
            return;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        renderer_ = createWindowRenderer(window_, options_.vsync, rendererWhy_);
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0) displayHz_ = mode.refresh_rate;
    }
    if (!renderer_) {
        error_ = std::string("renderer: ") + SDL_GetError();
        return;
    }
    // From here on drawing uses logical coordinates; SDL scales them to the output, centres them
    // and maps mouse positions back the same way.
    SDL_RenderSetLogicalSize(renderer_, int(kScreenSize.x), int(kScreenSize.y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();  // on only while a text field has focus
    updateLetterbox();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Stays 0 for a GPU renderer and offscreen. With the window's own format, opaque sprite pixels
    // need no conversion when they are copied to the window surface.
    if (software_ && window_) impl_->opaqueFormat = SDL_GetWindowPixelFormat(window_);
    engine_.log().info(std::string("sdl: ") + (options_.offscreen ? "offscreen" : "window") + " " +
                       std::to_string(outW_) + "x" + std::to_string(outH_) + ", renderer " +
                       (info.name ? info.name : "?") +
                       (rendererWhy_.empty() ? "" : " (" + rendererWhy_ + ")") + ", video " +
                       (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                       ", display " + std::to_string(displayHz_) + " Hz");
    // Registered last, so a backend whose construction failed never becomes the one the render
    // service draws with.
    engine_.service<RenderService>().setBackend(this);
    engine_.service<Input>();
}

// Goes from the users down to the foundations: the render service lets go of this backend, then
// textures, renderer, surface and window, and finally the libraries. SDL destroys a renderer's
// textures along with it, so clearing them afterwards would touch freed memory.
SdlBackend::~SdlBackend() {
    if (auto* rs = engine_.findService<RenderService>(); rs && rs->backend() == this)
        rs->setBackend(nullptr);
    impl_->clearTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The output size may differ from the window size on high-density displays, so the renderer is
// asked. The requested size serves as a fallback when there is no renderer.
void SdlBackend::updateLetterbox() {
    int w = options_.width, h = options_.height;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    outW_ = w;
    outH_ = h;
    letterbox_ = Letterbox::fit({float(w), float(h)});
}

// ---- events ----

bool SdlBackend::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e);
    Input& in = engine_.service<Input>();
    // SDL's text input is switched on a change of the wish only, as starting it can bring up an
    // on-screen keyboard.
    if (in.textInputWanted() != textInputOn_) {
        textInputOn_ = in.textInputWanted();
        if (textInputOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    return !closed_;
}

// Handles at most one event and leaves the rest in the queue for pollEvents. False means the time
// ran out.
bool SdlBackend::waitEvent(int ms) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return false;
    handleEvent(e);
    return true;
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    Input& in = engine_.service<Input>();
    // Keyboard focus only sets the frame rate and lets go of held touches: a window behind
    // another one is still in front of the player, and the farm plays on in it.
    auto focus = [&](bool on) {
        if (focused_ == on) return;
        focused_ = on;
        if (!on) in.cancelAll();
    };
    // The app is in front while its window is shown, as a phone app is while on the screen:
    // minimised or hidden it pauses, and the game hears the focus notices.
    auto shown = [&](bool on) {
        if (hidden_ == !on) return;
        hidden_ = !on;
        if (!on) {
            in.cancelAll();
            hiddenSince_ = std::chrono::steady_clock::now();
        } else {
            // No frames ran while hidden; a pinned device clock (--now) runs on all the same.
            engine_.clock().advance(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - hiddenSince_)
                    .count());
        }
        engine_.setFocus(on);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            shown(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            shown(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focus(true);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    shown(false);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    shown(true);
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateLetterbox();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            break;
        // The renderer has already mapped mouse and finger positions onto the logical screen.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                in.injectMouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                     {float(e.button.x), float(e.button.y)},
                                     e.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEMOTION:
            in.injectMouseMove({float(e.motion.x), float(e.motion.y)},
                               e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEWHEEL:
            in.injectWheel(e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool fromMouse = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
            auto& ids = impl_->fingers;
            auto it = ids.find(e.tfinger.fingerId);
            if (it == ids.end()) {
                if (e.type != SDL_FINGERDOWN) break;
                it = ids.emplace(e.tfinger.fingerId, impl_->nextFinger++).first;
            }
            const int id = it->second;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            in.injectFinger(id, phase, {e.tfinger.x * kScreenSize.x, e.tfinger.y * kScreenSize.y},
                            fromMouse);
            if (e.type == SDL_FINGERUP) ids.erase(it);
            if (ids.empty()) impl_->nextFinger = 0;
            break;
        }
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat) in.injectKey(Key::Back);
                    break;
                case SDLK_BACKSPACE:
                    in.injectKey(Key::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    in.injectKey(Key::Enter);
                    break;
                case SDLK_DELETE:
                    in.injectKey(Key::Delete);
                    break;
                case SDLK_LEFT:
                    in.injectKey(Key::Left);
                    break;
                case SDLK_RIGHT:
                    in.injectKey(Key::Right);
                    break;
                case SDLK_HOME:
                    in.injectKey(Key::Home);
                    break;
                case SDLK_END:
                    in.injectKey(Key::End);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            break;
        case SDL_TEXTINPUT:
            in.injectText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            in.injectComposition(e.edit.text);
            break;
        default:
            break;
    }
}

// ---- drawing ----

namespace {
// Where a uv of the whole image lies in a texture cut to trim.
Vec2 cutUv(Vec2 uv, const Trim& t) {
    // With a cut from 0.25 to 0.75, the image's 0.5 stays 0.5, its 0.25 becomes 0 and its 0.75
    // becomes 1.
    return {(uv.x - t.u0) / (t.u1 - t.u0), (uv.y - t.v0) / (t.v1 - t.v0)};
}

// A quad (top-left, top-right, bottom-right, bottom-left, each with its uv of the whole image)
// narrowed to the part of the image its cut texture holds, with uvs of that texture. False when
// nothing of it is left.
bool trimQuad(Vec2 p[4], Vec2 uv[4], const Trim& t) {
    const float ua = uv[0].x, ub = uv[1].x, va = uv[0].y, vb = uv[3].y;
    const bool rect = uv[1].y == va && uv[2].x == ub && uv[2].y == vb && uv[3].x == ua;
    // When the uvs are no upright rectangle, or have no extent to divide by, the corners stay and
    // just their uvs are converted.
    if (!rect || ua == ub || va == vb) {
        for (int i = 0; i < 4; ++i)
            uv[i] = cutUv(uv[i], t);
        return true;
    }
    const float lo = std::max(std::min(ua, ub), t.u0), hi = std::min(std::max(ua, ub), t.u1);
    const float top = std::max(std::min(va, vb), t.v0), bot = std::min(std::max(va, vb), t.v1);
    if (lo >= hi || top >= bot) return false;
    // The old corner and edges are saved before the loop, since it overwrites p while later
    // corners are still computed from them.
    const Vec2 o = p[0], ex = p[1] - p[0], ey = p[3] - p[0];
    for (int i = 0; i < 4; ++i) {
        const float u = std::clamp(uv[i].x, lo, hi), v = std::clamp(uv[i].y, top, bot);
        // The corner moves along the edges as far as its uv was moved. For a quad from x = 0 to
        // 100 with u from 0 to 1 and a cut of 0.25 to 0.75, the corners land at 25 and 75. With u
        // running from 1 to 0 the signs cancel and it works the same.
        p[i] = o + ex * ((u - ua) / (ub - ua)) + ey * ((v - va) / (vb - va));
        uv[i] = cutUv({u, v}, t);
    }
    return true;
}

// An opaque texture (drawn without blending) that is faded blends for this draw.
struct FadeBlend {
    SDL_Texture* tex = nullptr;
    FadeBlend(SDL_Texture* t, Uint8 alpha) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        // Full alpha, no texture, or a texture that blends already leaves tex null, and the
        // destructor then has nothing to restore.
        if (t && alpha < 255 && SDL_GetTextureBlendMode(t, &mode) == 0 &&
            mode == SDL_BLENDMODE_NONE) {
            tex = t;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
    }
    ~FadeBlend() {
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    }
    FadeBlend(const FadeBlend&) = delete;
    FadeBlend& operator=(const FadeBlend&) = delete;
};

// Collects vertices in the shared buffer and issues the actual SDL draws, choosing a rectangle
// copy where it can.
struct DrawState {
    SDL_Renderer* r;
    std::vector<SDL_Vertex>& verts;
    float scale = 1;  // window pixels per logical pixel
    void geometry(SDL_Texture* tex) {
        if (!verts.empty()) {
            // The first vertex speaks for the whole batch, so the vertices of one batch should
            // share their alpha.
            FadeBlend fade(tex, verts.front().color.a);
            SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), nullptr, 0);
        }
        verts.clear();
    }
    void vertex(Vec2 p, Vec2 uv, SDL_Color c) { verts.push_back({{p.x, p.y}, c, {uv.x, uv.y}}); }
    // An upright quad is a plain (scaled) copy, much cheaper than triangles for the software
    // renderer. Answers false for a turned quad.
    bool copy(SDL_Texture* tex, const Vec2 p[4], const Vec2 uv[4], SDL_Color c) {
        constexpr float kEps = 0.01f;
        // Three edges are compared: the top must be level and both sides vertical. The tolerance
        // absorbs rounding in the corner positions.
        if (std::abs(p[0].y - p[1].y) > kEps || std::abs(p[1].x - p[2].x) > kEps ||
            std::abs(p[0].x - p[3].x) > kEps)
            return false;
        SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                      std::abs(p[3].y - p[0].y)};
        if (!tex) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &dst);
            return true;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
        // Rounded to whole texels. A piece that rounds to nothing is reported as drawn, so that
        // the caller does not try triangles for it.
        const SDL_Rect src{int(std::lround(std::min(u0, u1) * float(tw))),
                           int(std::lround(std::min(v0, v1) * float(th))),
                           int(std::lround(std::abs(u1 - u0) * float(tw))),
                           int(std::lround(std::abs(v1 - v0) * float(th)))};
        if (src.w <= 0 || src.h <= 0) return true;
        snapToPixels(dst, src);
        int flip = SDL_FLIP_NONE;
        // Positions that run backwards and uvs that run backwards cancel out; a flip is needed
        // when exactly one of them does.
        if ((p[1].x < p[0].x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((p[3].y < p[0].y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        FadeBlend fade(tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &src, &dst);
        else
            SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        // The texture is shared through the cache, so its tint and alpha go back to neutral for
        // the next user.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }
    // A copy within a pixel of the texture's own size becomes exactly that size on whole window
    // pixels: the software renderer then copies rows instead of resampling.
    void snapToPixels(SDL_FRect& dst, const SDL_Rect& src) const {
        // At scale 1.5, a 66.4 wide copy of a 100 texel source covers 99.6 pixels, so it becomes
        // exactly 100 pixels (66.67 logical). Its left edge at 10.1 moves from pixel 15.15 to 15,
        // which is 10 logical.
        if (scale <= 0 || std::abs(dst.w * scale - float(src.w)) >= 1.0f ||
            std::abs(dst.h * scale - float(src.h)) >= 1.0f)
            return;
        dst.x = std::round(dst.x * scale) / scale;
        dst.y = std::round(dst.y * scale) / scale;
        dst.w = float(src.w) / scale;
        dst.h = float(src.h) / scale;
    }
    // A quad at origin o with edge vectors ex (width) and ey (height).
    void quad(SDL_Texture* tex, Vec2 o, Vec2 ex, Vec2 ey, SDL_Color c) {
        const Vec2 p[4] = {o, o + ex, o + ex + ey, o + ey};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // An upright quad ends here; a turned one is split along the diagonal from top left to
        // bottom right.
        if (copy(tex, p, uv, c)) return;
        for (int i : {0, 1, 2, 0, 2, 3})
            vertex(p[i], uv[i], c);
        geometry(tex);
    }
};
}  // namespace

// Every sprite of the list that has no texture yet is read or rastered now, on several threads
// at once: the first frame needs dozens, each a few milliseconds of work.
void SdlBackend::prepareSprites(const DrawList& list) {
    Impl& im = *impl_;
    struct Job {
        Impl::SpriteTex* st;
        const Sprite* sprite;
        RasterSize size;
        PreparedImage image;
    };
    std::vector<Job> jobs;
    std::set<const Sprite*> seen;
    for (const DrawCommand& cmd : list.commands) {
        const Sprite* sp = cmd.sprite.get();
        if (!sp || sp->isPlaceholder() || sp->format() == ImageFormat::None ||
            !seen.insert(sp).second)
            continue;
        Impl::SpriteTex& st = im.sprites[sp];
        if (st.owner.lock() != cmd.sprite) {
            im.destroy(st);
            st = {};
            st.owner = cmd.sprite;
        }
        if (st.failed || !st.exact.empty() || !st.byWidth.empty()) continue;
        const bool svg = sp->format() != ImageFormat::Png;
        const RasterSize size = svg ? firstRaster(sp->pixelSize(), cmd.drawnSize, letterbox_.scale)
                                    : RasterSize{int(sp->pixelSize().x), 0, false};
        jobs.push_back({&st, sp, size, {}});
    }
    if (jobs.empty()) return;
    // The largest first, so the longest raster does not start last.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return std::int64_t(a.size.w) * a.size.h > std::int64_t(b.size.w) * b.size.h;
    });
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> pool;
    std::atomic<std::size_t> next{0};
    for (std::size_t t = 0; t < std::min(threads, jobs.size()); ++t)
        pool.emplace_back([&] {
            for (std::size_t i; (i = next++) < jobs.size();) {
                Job& j = jobs[i];
                const Vec2 px = j.sprite->pixelSize();
                j.image = PreparedImage(
                    loadSurface(j.sprite->file(), j.sprite->format() != ImageFormat::Png,
                                px.y > 0 ? px.x / px.y : 1, j.size),
                    im.opaqueFormat);
            }
        });
    for (std::thread& t : pool)
        t.join();
#if defined(__GLIBC__)
    // Each raster thread left its own malloc arena behind, their parsed pictures freed into it;
    // give those pages back (about 1.5 MB on the full field).
    malloc_trim(0);
#endif
    for (Job& j : jobs) {
        if (!j.image.surface) continue;  // spriteTexture tries again and reports why
        SDL_Texture* t = im.install(renderer_, j.image);
        if (!t) continue;
        if (j.size.exact) {
            im.drop(j.st->exact.add(j.size.w, j.size.h, t, frame_));
        } else {
            j.st->byWidth[j.size.w] = t;
        }
    }
}

// Draws the list, or only what falls in the area (logical pixels, whole ones) clipped to it.
// shownItems_ describes the list.
void SdlBackend::paint(const DrawList& list, const ScreenRect* area) {
    Impl& im = *impl_;
    const SDL_Rect areaRect =
        area ? SDL_Rect{int(area->x), int(area->y), int(area->w), int(area->h)} : SDL_Rect{};
    SDL_RenderSetClipRect(renderer_, area ? &areaRect : nullptr);
    // Under an opaque picture that covers the whole window nothing of the clear would show.
    if (!coversWindow(list)) {
        if (!area) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        const SDL_Color bg = toSdl(list.clearColor);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // opaque: a plain fill
        SDL_RenderFillRect(renderer_, area ? &areaRect : nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    DrawState ds{renderer_, im.verts, letterbox_.scale};
    bool clipOn = false;
    ScreenRect clip{};
    for (std::size_t ci = 0; ci < list.commands.size(); ++ci) {
        const DrawCommand& cmd = list.commands[ci];
        if (area && !overlaps(*area, shownItems_[ci].box)) continue;
        if (cmd.clipped != clipOn ||
            (cmd.clipped && (cmd.clip.x != clip.x || cmd.clip.y != clip.y || cmd.clip.w != clip.w ||
                             cmd.clip.h != clip.h))) {
            clipOn = cmd.clipped;
            clip = cmd.clip;
            if (clipOn) {
                SDL_Rect r{int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.w)),
                           int(std::ceil(clip.h))};
                if (area) SDL_IntersectRect(&r, &areaRect, &r);
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, area ? &areaRect : nullptr);
            }
        }
        if (cmd.source == DrawSource::Text) {
            if (cmd.text >= 0 && std::size_t(cmd.text) < list.texts.size())
                drawText(list.texts[std::size_t(cmd.text)]);
            continue;
        }
        SDL_Texture* tex = nullptr;
        SDL_Color col = toSdl(cmd.color);
        if (cmd.source == DrawSource::Sprite) {
            tex = spriteTexture(cmd.sprite, cmd.drawnSize);
            if (!tex) col = toSdl({1, 0.35f, 0.75f, 0.85f * cmd.color.a});
        }
        const DrawVertex* v = list.vertices.data() + cmd.firstVertex;
        if (cmd.vertexCount == 6) {
            // Quads come as top-left, top-right, bottom-right, top-left, bottom-right, bottom-left.
            Vec2 p[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
            Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[5].uv};
            // The software renderer flips through a slow rotating copy: a sprite drawn mirrored
            // takes a mirrored raster instead, when it has one.
            if (software_ && tex && (p[1].x < p[0].x) != (uv[1].x < uv[0].x))
                if (SDL_Texture* m = im.mirrored(renderer_, cmd.sprite, tex)) {
                    tex = m;
                    for (Vec2& u : uv)
                        u.x = 1 - u.x;
                }
            const auto cut = tex ? im.trims.find(tex) : im.trims.end();
            if (cut != im.trims.end() && !trimQuad(p, uv, cut->second)) continue;  // all cut away
            if (ds.copy(tex, p, uv, col)) continue;
            if (cut != im.trims.end()) {  // turned: the cut quad as two triangles
                for (int i : {0, 1, 2, 0, 2, 3})
                    ds.vertex(p[i], uv[i], col);
                ds.geometry(tex);
                continue;
            }
        }
        const auto cut = tex ? im.trims.find(tex) : im.trims.end();
        for (int i = 0; i < cmd.vertexCount; ++i)
            ds.vertex(v[i].position, cut != im.trims.end() ? cutUv(v[i].uv, cut->second) : v[i].uv,
                      col);
        ds.geometry(tex);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Every command's digest and the box of logical pixels it can touch: its vertices, or a text's
// laid-out image with its outline and shadow, with a margin for filtering.
std::vector<DrawnItem> SdlBackend::describe(const DrawList& list) {
    constexpr float kMargin = 2;
    std::vector<DrawnItem> items(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        auto take = [&](Vec2 p) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        };
        for (int k = 0; k < cmd.vertexCount; ++k)
            take(list.vertices[std::size_t(cmd.firstVertex + k)].position);
        if (cmd.source == DrawSource::Text && cmd.text >= 0 &&
            std::size_t(cmd.text) < list.texts.size())
            for (Vec2 p : textCorners(list.texts[std::size_t(cmd.text)]))
                take(p);
        ScreenRect box{x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin};
        if (cmd.clipped) box = box.intersect(cmd.clip);
        items[i] = {list.commandDigest(i), x1 >= x0 ? box : ScreenRect{}};
    }
    return items;
}

// An area grown to whole logical pixels on a grid of four, inside the logical screen: its edges
// then fall on whole window pixels at the usual scales, and clipping stays inside it.
ScreenRect SdlBackend::alignedArea(ScreenRect r) {
    const float x0 = std::max(0.0f, std::floor(r.x / 4) * 4 - 4);
    const float y0 = std::max(0.0f, std::floor(r.y / 4) * 4 - 4);
    const float x1 = std::min(kScreenSize.x, std::ceil((r.x + r.w) / 4) * 4 + 4);
    const float y1 = std::min(kScreenSize.y, std::ceil((r.y + r.h) / 4) * 4 + 4);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void SdlBackend::draw(const DrawList& list) {
    if (!renderer_) return;
    // A window keeps showing its last picture: the same list again needs no drawing.
    const std::uint64_t signature = list.signature();
    const bool wanted = !screenshot_.empty() || keepFrames_ || options_.offscreen;
    if (!wanted && !redraw_ && signature == shownSignature_) {
        ++framesSkipped_;
        return;
    }
    // The software renderer's window surface still holds the last picture: only what changed
    // is drawn again, and only that is sent to the window.
    const bool partial = !redraw_ && software_ && !shownItems_.empty() && screenshot_.empty() &&
                         (window_ ? !keepFrames_ : options_.offscreenDrawsChangesOnly);
    redraw_ = false;
    shownSignature_ = signature;
    updateLetterbox();
    prepareSprites(list);
    std::vector<DrawnItem> items = describe(list);
    std::vector<ScreenRect> areas;
    if (partial && list.clearColor.r == shownClear_.r && list.clearColor.g == shownClear_.g &&
        list.clearColor.b == shownClear_.b) {
        areas = changedAreas(shownItems_, items);
        for (ScreenRect& r : areas)
            r = alignedArea(r);
        // Only near the whole screen is one full drawing cheaper: it paints every unchanged
        // layer again too (the full field, areas over three quarters of the screen, drew in
        // full at 4.8 ms a frame, in part at 4.0).
        if (areaOf(areas) > 0.9f * kScreenSize.x * kScreenSize.y) areas.clear();
    }
    shownItems_ = std::move(items);
    shownClear_ = list.clearColor;
    if (areas.empty()) {
        paint(list, nullptr);
    } else {
        std::vector<SDL_Rect> sent;
        for (const ScreenRect& r : areas) {
            paint(list, &r);
            const float s = letterbox_.scale;
            const int x0 = int(std::floor(letterbox_.offset.x + r.x * s)) - 1;
            const int y0 = int(std::floor(letterbox_.offset.y + r.y * s)) - 1;
            const int x1 = int(std::ceil(letterbox_.offset.x + (r.x + r.w) * s)) + 1;
            const int y1 = int(std::ceil(letterbox_.offset.y + (r.y + r.h) * s)) + 1;
            const int cx0 = std::max(0, x0), cy0 = std::max(0, y0);
            const int cx1 = std::min(outW_, x1), cy1 = std::min(outH_, y1);
            if (cx1 > cx0 && cy1 > cy0) sent.push_back({cx0, cy0, cx1 - cx0, cy1 - cy0});
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderFlush(renderer_);
        if (window_ && !sent.empty())
            SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
        if (keepFrames_) readFrame();
        ++framesPartial_;
        afterFrame();
        return;
    }
    if (!screenshot_.empty() || keepFrames_) readFrame();
    if (!screenshot_.empty()) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(lastFrame_.data(), outW_, outH_, 32,
                                                            outW_ * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s && IMG_SavePNG(s, screenshot_.c_str()) == 0) {
            screenshotWritten_ = true;
            engine_.log().info("sdl: screenshot " + screenshot_.string());
        } else {
            engine_.log().error("sdl: cannot write screenshot " + screenshot_.string() + ": " +
                                SDL_GetError());
        }
        if (s) SDL_FreeSurface(s);
        screenshot_.clear();
    }
    SDL_RenderPresent(renderer_);
    afterFrame();
}

void SdlBackend::afterFrame() {
    Impl& im = *impl_;
    // Texts not drawn for a while give their textures back.
    if (++frame_ % 60 == 0)
        for (auto it = im.texts.begin(); it != im.texts.end();) {
            if (frame_ - it->second.lastUsed > kTextKeepFrames) {
                if (it->second.fill) SDL_DestroyTexture(it->second.fill);
                if (it->second.outline) SDL_DestroyTexture(it->second.outline);
                it = im.texts.erase(it);
            } else {
                ++it;
            }
        }
    if (frame_ % 60 == 0) im.keepWithinBudget(frame_);
}

SdlBackend::CacheStats SdlBackend::cacheStats() const {
    CacheStats c;
    for (const auto& [p, st] : impl_->sprites) {
        for (const auto& [w, t] : st.byWidth)
            ++c.spriteTextures, c.spriteBytes += textureBytes(t);
        for (const ExactRaster& r : st.exact.rasters())
            for (SDL_Texture* t : {r.tex, r.mirrored})
                if (t) ++c.spriteTextures, c.spriteBytes += textureBytes(t);
    }
    for (const auto& [k, t] : impl_->texts)
        for (SDL_Texture* tex : {t.fill, t.outline})
            if (tex) ++c.textTextures, c.textBytes += textureBytes(tex);
    return c;
}

// The first command is an upright, unfaded, opaque sprite over the whole window (no letterbox
// bars around the logical screen).
bool SdlBackend::coversWindow(const DrawList& list) {
    if (list.commands.empty()) return false;
    const DrawCommand& c = list.commands.front();
    if (c.source != DrawSource::Sprite || c.clipped || c.vertexCount != 6 || c.color.a < 1)
        return false;
    // With bars at the edges the sprite cannot reach the whole output, so the clear is needed for
    // them.
    if (letterbox_.offset.x > 0.5f || letterbox_.offset.y > 0.5f) return false;
    SDL_Texture* tex = spriteTexture(c.sprite, c.drawnSize);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // A sprite texture without blending marks an opaque image; anything else might let the
    // background show through.
    if (!tex || SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_NONE)
        return false;
    // The bounds start inside out, so the first vertex sets all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const DrawVertex* v = list.vertices.data() + c.firstVertex;
    for (int i = 0; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    const bool upright = std::abs(v[0].position.y - v[1].position.y) < 0.01f &&
                         std::abs(v[1].position.x - v[2].position.x) < 0.01f;
    constexpr float kSlack = 0.5f;  // the world-to-screen mapping is not exact to the pixel
    return upright && x0 <= kSlack && y0 <= kSlack && x1 >= kScreenSize.x - kSlack &&
           y1 >= kScreenSize.y - kSlack;
}

bool SdlBackend::readFrame() {
    // Sized for the whole output, one 32-bit ARGB value per pixel. If reading fails, the frame is
    // all zeros rather than an older picture.
    lastFrame_.assign(std::size_t(outW_) * std::size_t(outH_), 0);
    // Whole output, bars included: read with the logical mapping off.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        lastFrame_.data(), outW_ * 4);
    // Restored before the result is looked at, so drawing continues in logical coordinates after a
    // failure as well.
    SDL_RenderSetLogicalSize(renderer_, int(kScreenSize.x), int(kScreenSize.y));
    if (rc != 0) engine_.log().error(std::string("sdl: reading pixels failed: ") + SDL_GetError());
    return rc == 0;
}

SDL_Texture* SdlBackend::spriteTexture(const SpritePtr& sprite, Vec2 drawnSize) {
    if (!sprite || sprite->isPlaceholder()) return nullptr;
    Impl& im = *impl_;
    Impl::SpriteTex& st = im.sprites[sprite.get()];
    if (st.owner.lock() != sprite) {
        im.destroy(st);
        st = {};
        st.owner = sprite;
    }
    if (st.failed) return nullptr;
    st.lastUsed = frame_;
    auto fail = [&](const std::string& why) {
        st.failed = true;
        engine_.log().warning("sprite '" + sprite->name() + "': " + why);
        return nullptr;
    };
    const Vec2 px = sprite->pixelSize();
    if (sprite->format() == ImageFormat::Png) {
        if (!st.byWidth.empty()) return st.byWidth.begin()->second;
        SDL_Surface* s = IMG_Load(sprite->file().c_str());
        if (!s)
            return fail(std::string("cannot load ") + sprite->file().string() + ": " +
                        IMG_GetError());
        SDL_Texture* t = im.makeSpriteTexture(renderer_, s);
        if (!t) return fail(SDL_GetError());
        st.byWidth[int(px.x)] = t;
        return t;
    }
    // SVG: raster at the drawn size in window pixels, never below its own size at this window
    // scale (so a pop-in tween does not raster every step), in steps of a factor of sqrt(2).
    const float scale = letterbox_.scale;
    const float aspect = px.y > 0 ? px.x / px.y : 1;
    if (SDL_Texture* t = im.exactTexture(renderer_, scale, st, *sprite, drawnSize, frame_))
        return t;
    float want = std::max({drawnSize.x * scale, drawnSize.y * scale * aspect, px.x * scale});
    want = std::clamp(want, 4.0f, 4096.0f);
    // A texture between the wanted width and twice it will do.
    st.steppedUsed = frame_;
    auto it = st.byWidth.lower_bound(int(std::ceil(want)));
    if (it != st.byWidth.end() && it->first <= 2 * want) return it->second;
    const int w = steppedWidth(want);
    const int h = std::max(1, int(std::lround(w / aspect)));
    SDL_RWops* rw = SDL_RWFromFile(sprite->file().c_str(), "rb");
    if (!rw) return fail(std::string("cannot open ") + sprite->file().string());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s)
        return fail(std::string("cannot rasterise ") + sprite->file().string() + ": " +
                    IMG_GetError());
    SDL_Texture* t = im.makeSpriteTexture(renderer_, s);
    if (!t) return fail(SDL_GetError());
    st.byWidth[w] = t;
    return t;
}

// An SVG sprite drawn steadily at a size gets a raster of exactly that size in window pixels, so
// the software renderer copies it pixel for pixel.
SDL_Texture* SdlBackend::Impl::exactTexture(SDL_Renderer* renderer, float scale, SpriteTex& st,
                                            const Sprite& sprite, Vec2 drawnSize,
                                            std::int64_t frame) {
    const int w = int(std::lround(drawnSize.x * scale));
    const int h = int(std::lround(drawnSize.y * scale));
    if (ExactRaster* r = st.exact.draw(w, h, frame)) return r->tex;
    const Vec2 px = sprite.pixelSize();
    if (!st.exact.wantsRaster(w, h) || px.y <= 0) return nullptr;
    SDL_Surface* s = rasterSvgExactly(sprite.file().c_str(), px.x / px.y, w, h);
    if (!s) return nullptr;  // the stepped rasters still draw it
    SDL_Texture* t = makeSpriteTexture(renderer, s);
    if (!t) return nullptr;
    drop(st.exact.add(w, h, t, frame));
    return t;
}

// Resolves a family to its file and remembers the answer for each setting and weight, so the
// search runs once. An empty family means the game's default font.
std::filesystem::path SdlBackend::fontFile(const std::string& family, bool bold, bool& synthBold) {
    Impl& im = *impl_;
    const std::string setting = fontSetting(family.empty() ? options_.font : family);
    // Map nodes stay put, so the references outlive later insertions.
    auto face = [&](bool wantBold) -> const std::filesystem::path& {
        const std::string key = setting + (wantBold ? ":bold" : "");
        auto it = im.fontFiles.find(key);
        if (it == im.fontFiles.end())
            it = im.fontFiles
                     .emplace(key, resolveKoreanFont(setting, wantBold, im.fontFinder,
                                                     engine_.log(), im.reported))
                     .first;
        return it->second;
    };
    const std::filesystem::path& file = face(bold);
    // A bold wish the family has no bold face for is drawn with a synthetic bold.
    synthBold = bold && !file.empty() && file == face(false);
    return file;
}

// Returns the cached textures of a text, rendering them on first use. The pointers in the result
// belong to the cache; sizes are in window pixels.
SdlBackend::TextImage SdlBackend::textImage(const std::string& text, const TextStyle& style, int px,
                                            int wrapPx) {
    Impl& im = *impl_;
    bool synthBold = false;
    const std::filesystem::path file = fontFile(style.font, style.bold, synthBold);
    if (file.empty() || text.empty()) return {};
    // A thin outline keeps at least one pixel: 0.3 at scale 1.5 is 0.45, which would round to 0.
    const int outline = style.outlineWidth > 0
                            ? std::max(1, int(std::lround(style.outlineWidth * letterbox_.scale)))
                            : 0;
    TextKey key{text, file.string(), px, wrapPx, outline, hAlign(style.align), synthBold};
    auto found = im.texts.find(key);
    if (found == im.texts.end()) {
        Impl::TextTex tt;
        const int align = key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                          : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                           : TTF_WRAPPED_ALIGN_RIGHT;
        auto render = [&](int outlinePx, int& w, int& h) -> SDL_Texture* {
            TTF_Font* font = im.fonts.get(file, px, outlinePx, synthBold);
            if (!font) {
                // insert says whether the entry is new, so each file is reported once.
                if (im.reported.insert("open:" + file.string()).second)
                    engine_.log().error("font " + file.string() + ": " + TTF_GetError());
                return nullptr;
            }
            TTF_SetFontWrappedAlign(font, align);
            // The outline widens each line by its own width on both sides, so the wrap width grows
            // by twice that, which keeps its line breaks in step with the fill's. Width 0 breaks
            // at newlines only.
            SDL_Surface* s =
                TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                               Uint32(wrapPx > 0 ? wrapPx + 2 * outlinePx : 0));
            if (!s) return nullptr;
            w = s->w;
            h = s->h;
            SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            }
            return t;
        };
        tt.fill = render(0, tt.w, tt.h);
        if (outline > 0) tt.outline = render(outline, tt.ow, tt.oh);
        // A failed rendering is stored as well, with null textures, so it is not repeated on each
        // draw while the text stays in use.
        found = im.texts.emplace(std::move(key), tt).first;
    }
    // Measuring a text refreshes it too, not just drawing it.
    found->second.lastUsed = frame_;
    const Impl::TextTex& t = found->second;
    return {t.fill, t.outline, t.w, t.h, t.ow, t.oh, outline};
}

// The corners of what drawText draws for this text: its image, outline and shadow.
std::vector<Vec2> SdlBackend::textCorners(const TextDraw& td) {
    const float scale = letterbox_.scale;
    const auto& c = td.corners;
    const float W = (c[1] - c[0]).length(), H = (c[3] - c[0]).length();
    if (W <= 0 && td.style.wrap) return {};
    const Vec2 ex = W > 0 ? (c[1] - c[0]) * (1 / W) : Vec2{1, 0};
    const Vec2 ey = H > 0 ? (c[3] - c[0]) * (1 / H) : Vec2{0, 1};
    const int px = std::max(1, int(std::lround(td.style.size * scale)));
    const int wrapPx = td.style.wrap ? std::max(1, int(std::floor(W * scale))) : 0;
    const TextImage img = textImage(td.text, td.style, px, wrapPx);
    if (!img.fill) return {};
    const float tw = img.w / scale, th = img.h / scale;
    const int ha = hAlign(td.style.align), va = vAlign(td.style.align);
    const float ox = ha == 0 ? 0 : ha == 1 ? (W - tw) / 2 : W - tw;
    const float oy = va == 0 ? 0 : va == 1 ? (H - th) / 2 : H - th;
    const Vec2 origin = c[0] + ex * ox + ey * oy;
    const float o = img.outline / scale;
    const float ow = std::max(tw, img.ow / scale), oh = std::max(th, img.oh / scale);
    std::vector<Vec2> out;
    for (Vec2 shift : {Vec2{}, ex * td.style.shadowOffset.x + ey * td.style.shadowOffset.y}) {
        const Vec2 at = origin + shift - ex * o - ey * o;
        for (Vec2 corner : {at, at + ex * ow, at + ey * oh, at + ex * ow + ey * oh})
            out.push_back(corner);
    }
    return out;
}

void SdlBackend::drawText(const TextDraw& td) {
    const float scale = letterbox_.scale;
    const auto& c = td.corners;
    // Corners 0, 1 and 3 are top left, top right and bottom left. Edge lengths instead of
    // coordinate differences let a turned or scaled box work like an upright one.
    const float W = (c[1] - c[0]).length(), H = (c[3] - c[0]).length();
    if (W <= 0 && td.style.wrap) return;
    // Unit vectors along the box's edges; a box without extent falls back to the screen axes, so
    // nothing is divided by zero.
    const Vec2 ex = W > 0 ? (c[1] - c[0]) * (1 / W) : Vec2{1, 0};
    const Vec2 ey = H > 0 ? (c[3] - c[0]) * (1 / H) : Vec2{0, 1};
    const int px = std::max(1, int(std::lround(td.style.size * scale)));
    const int wrapPx = td.style.wrap ? std::max(1, int(std::floor(W * scale))) : 0;
    const TextImage img = textImage(td.text, td.style, px, wrapPx);
    if (!img.fill) return;
    const float tw = img.w / scale, th = img.h / scale;
    const int ha = hAlign(td.style.align), va = vAlign(td.style.align);
    // In a 300 wide box, a 100 wide text starts at 0, 100 or 200. A text wider than its box gets a
    // negative offset when centred or right-aligned and sticks out on both sides or on the left.
    const float ox = ha == 0 ? 0 : ha == 1 ? (W - tw) / 2 : W - tw;
    const float oy = va == 0 ? 0 : va == 1 ? (H - th) / 2 : H - th;
    const Vec2 origin = c[0] + ex * ox + ey * oy;
    DrawState ds{renderer_, impl_->verts, letterbox_.scale};
    const Color col = td.style.color;
    // Shadow and outline take on the text's own alpha, so a fading text fades as a whole.
    auto times = [&](Color k) { return Color{k.r, k.g, k.b, k.a * col.a}; };
    const float o = img.outline / scale;
    if (td.style.shadowOffset != Vec2{} && td.style.shadowColor.a > 0) {
        // The offset is taken along the box's edges, so the shadow turns with the text.
        const Vec2 sh = ex * td.style.shadowOffset.x + ey * td.style.shadowOffset.y;
        // The shadow comes first and lies at the bottom. It uses the outlined shape where there is
        // one, as the fill's shape would be too thin. Moving back by o on both axes makes up for
        // the outline's margin, so the glyphs line up.
        if (img.outlineTex)
            ds.quad(img.outlineTex, origin + sh - ex * o - ey * o, ex * (img.ow / scale),
                    ey * (img.oh / scale), toSdl(times(td.style.shadowColor)));
        else
            ds.quad(img.fill, origin + sh, ex * tw, ey * th, toSdl(times(td.style.shadowColor)));
    }
    if (img.outlineTex)
        ds.quad(img.outlineTex, origin - ex * o - ey * o, ex * (img.ow / scale),
                ey * (img.oh / scale), toSdl(times(td.style.outlineColor)));
    // The fill is drawn last, on top of its outline and shadow.
    ds.quad(img.fill, origin, ex * tw, ey * th, toSdl(col));
}

// Measures by rendering through the same cache, with the sizes rounded as in drawText, so a later
// draw of the same text in the same width finds its texture ready. The result is the fill's size
// in logical pixels, without outline, and zero for an empty text or a missing font.
Vec2 SdlBackend::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    const float scale = letterbox_.scale;
    const int px = std::max(1, int(std::lround(style.size * scale)));
    const int wrapPx = wrapWidth > 0 ? std::max(1, int(std::floor(wrapWidth * scale))) : 0;
    const TextImage img = textImage(text, style, px, wrapPx);
    return {img.w / scale, img.h / scale};
}

}  // namespace engine::sdl
