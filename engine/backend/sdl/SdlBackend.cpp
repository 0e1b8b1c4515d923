#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/backend/sdl/SdlFont.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine::sdl {

namespace {

SDL_Color toSdl(Color c) {
    auto b = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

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

constexpr std::int64_t kTextKeepFrames = 300;  // a text unseen this long loses its texture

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
    };
    struct TextTex {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, ow = 0, oh = 0;
        std::int64_t lastUsed = 0;
    };

    FontCache fonts;
    std::unordered_map<const Sprite*, SpriteTex> sprites;
    std::unordered_map<TextKey, TextTex, TextKeyHash> texts;
    std::map<std::string, std::filesystem::path> fontFiles;  // setting (+ ":bold") -> file
    std::set<std::string> reported;
    std::vector<SDL_Vertex> verts;
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 0;

    ~Impl() { clearTextures(); }

    static void destroy(SpriteTex& s) {
        for (auto& [w, t] : s.byWidth)
            SDL_DestroyTexture(t);
        s.byWidth.clear();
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

SdlBackend::SdlBackend(Engine& engine, BackendOptions options)
    : engine_(engine), options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    // Mouse and touch each arrive once: no fake touches from the mouse; fake mouse events from
    // real touches are dropped by their id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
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
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("renderer: ") + SDL_GetError();
        return;
    }
    SDL_RenderSetLogicalSize(renderer_, int(kScreenSize.x), int(kScreenSize.y));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();  // on only while a text field has focus
    updateLetterbox();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    engine_.log().info(std::string("sdl: ") + (options_.offscreen ? "offscreen" : "window") + " " +
                       std::to_string(outW_) + "x" + std::to_string(outH_) + ", renderer " +
                       (info.name ? info.name : "?") + ", video " +
                       (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
    engine_.service<RenderService>().setBackend(this);
    engine_.service<Input>();
}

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
    if (in.textInputWanted() != textInputOn_) {
        textInputOn_ = in.textInputWanted();
        if (textInputOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    return !closed_;
}

bool SdlBackend::waitEvent(int ms) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return false;
    handleEvent(e);
    return true;
}

void SdlBackend::handleEvent(const SDL_Event& e) {
    Input& in = engine_.service<Input>();
    auto focus = [&](bool on) {
        if (focused_ == on) return;
        focused_ = on;
        if (!on) in.cancelAll();
        engine_.setFocus(on);
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            focus(false);
            hidden_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden_ = false;
            focus(true);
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
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    hidden_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateLetterbox();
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
struct DrawState {
    SDL_Renderer* r;
    std::vector<SDL_Vertex>& verts;
    void geometry(SDL_Texture* tex) {
        if (!verts.empty()) SDL_RenderGeometry(r, tex, verts.data(), int(verts.size()), nullptr, 0);
        verts.clear();
    }
    void vertex(Vec2 p, Vec2 uv, SDL_Color c) { verts.push_back({{p.x, p.y}, c, {uv.x, uv.y}}); }
    // An upright quad is a plain (scaled) copy, much cheaper than triangles for the software
    // renderer. Answers false for a turned quad.
    bool copy(SDL_Texture* tex, const Vec2 p[4], const Vec2 uv[4], SDL_Color c) {
        constexpr float kEps = 0.01f;
        if (std::abs(p[0].y - p[1].y) > kEps || std::abs(p[1].x - p[2].x) > kEps ||
            std::abs(p[0].x - p[3].x) > kEps)
            return false;
        const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                            std::abs(p[1].x - p[0].x), std::abs(p[3].y - p[0].y)};
        if (!tex) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &dst);
            return true;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[0].y, v1 = uv[3].y;
        const SDL_Rect src{int(std::lround(std::min(u0, u1) * float(tw))),
                           int(std::lround(std::min(v0, v1) * float(th))),
                           int(std::lround(std::abs(u1 - u0) * float(tw))),
                           int(std::lround(std::abs(v1 - v0) * float(th)))};
        if (src.w <= 0 || src.h <= 0) return true;
        int flip = SDL_FLIP_NONE;
        if ((p[1].x < p[0].x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((p[3].y < p[0].y) != (v1 < v0)) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &src, &dst);
        else
            SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }
    // A quad at origin o with edge vectors ex (width) and ey (height).
    void quad(SDL_Texture* tex, Vec2 o, Vec2 ex, Vec2 ey, SDL_Color c) {
        const Vec2 p[4] = {o, o + ex, o + ex + ey, o + ey};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (copy(tex, p, uv, c)) return;
        for (int i : {0, 1, 2, 0, 2, 3})
            vertex(p[i], uv[i], c);
        geometry(tex);
    }
};
}  // namespace

void SdlBackend::draw(const DrawList& list) {
    if (!renderer_) return;
    Impl& im = *impl_;
    updateLetterbox();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color bg = toSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);

    DrawState ds{renderer_, im.verts};
    bool clipOn = false;
    ScreenRect clip{};
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.clipped != clipOn ||
            (cmd.clipped && (cmd.clip.x != clip.x || cmd.clip.y != clip.y || cmd.clip.w != clip.w ||
                             cmd.clip.h != clip.h))) {
            clipOn = cmd.clipped;
            clip = cmd.clip;
            if (clipOn) {
                const SDL_Rect r{int(std::floor(clip.x)), int(std::floor(clip.y)),
                                 int(std::ceil(clip.w)), int(std::ceil(clip.h))};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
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
            const Vec2 p[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
            const Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[5].uv};
            if (ds.copy(tex, p, uv, col)) continue;
        }
        for (int i = 0; i < cmd.vertexCount; ++i)
            ds.vertex(v[i].position, v[i].uv, col);
        ds.geometry(tex);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);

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
}

bool SdlBackend::readFrame() {
    lastFrame_.assign(std::size_t(outW_) * std::size_t(outH_), 0);
    // Whole output, bars included: read with the logical mapping off.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        lastFrame_.data(), outW_ * 4);
    SDL_RenderSetLogicalSize(renderer_, int(kScreenSize.x), int(kScreenSize.y));
    if (rc != 0) engine_.log().error(std::string("sdl: reading pixels failed: ") + SDL_GetError());
    return rc == 0;
}

SDL_Texture* SdlBackend::spriteTexture(const SpritePtr& sprite, Vec2 drawnSize) {
    if (!sprite || sprite->isPlaceholder()) return nullptr;
    Impl& im = *impl_;
    Impl::SpriteTex& st = im.sprites[sprite.get()];
    if (st.owner.lock() != sprite) {
        Impl::destroy(st);
        st = {};
        st.owner = sprite;
    }
    if (st.failed) return nullptr;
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
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!t) return fail(SDL_GetError());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        st.byWidth[int(px.x)] = t;
        return t;
    }
    // SVG: raster at the drawn size in window pixels, never below its own size at this window
    // scale (so a pop-in tween does not raster every step), in steps of a factor of sqrt(2).
    const float scale = letterbox_.scale;
    const float aspect = px.y > 0 ? px.x / px.y : 1;
    float want = std::max({drawnSize.x * scale, drawnSize.y * scale * aspect, px.x * scale});
    want = std::clamp(want, 4.0f, 4096.0f);
    // A texture between the wanted width and twice it will do.
    auto it = st.byWidth.lower_bound(int(std::ceil(want)));
    if (it != st.byWidth.end() && it->first <= 2 * want) return it->second;
    const int step = int(std::ceil(2 * std::log2(want)));
    const int w = std::clamp(int(std::lround(std::pow(2.0, step / 2.0))), 4, 4096);
    const int h = std::max(1, int(std::lround(w / aspect)));
    SDL_RWops* rw = SDL_RWFromFile(sprite->file().c_str(), "rb");
    if (!rw) return fail(std::string("cannot open ") + sprite->file().string());
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s)
        return fail(std::string("cannot rasterise ") + sprite->file().string() + ": " +
                    IMG_GetError());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    st.byWidth[w] = t;
    return t;
}

std::filesystem::path SdlBackend::fontFile(const std::string& family, bool bold, bool& synthBold) {
    Impl& im = *impl_;
    const std::string setting = fontSetting(family.empty() ? options_.font : family);
    // Map nodes stay put, so the references outlive later insertions.
    auto face = [&](bool wantBold) -> const std::filesystem::path& {
        const std::string key = setting + (wantBold ? ":bold" : "");
        auto it = im.fontFiles.find(key);
        if (it == im.fontFiles.end())
            it = im.fontFiles
                     .emplace(key, resolveKoreanFont(setting, wantBold, engine_.log(), im.reported))
                     .first;
        return it->second;
    };
    const std::filesystem::path& file = face(bold);
    // A bold wish the family has no bold face for is drawn with a synthetic bold.
    synthBold = bold && !file.empty() && file == face(false);
    return file;
}

SdlBackend::TextImage SdlBackend::textImage(const std::string& text, const TextStyle& style, int px,
                                            int wrapPx) {
    Impl& im = *impl_;
    bool synthBold = false;
    const std::filesystem::path file = fontFile(style.font, style.bold, synthBold);
    if (file.empty() || text.empty()) return {};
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
                if (im.reported.insert("open:" + file.string()).second)
                    engine_.log().error("font " + file.string() + ": " + TTF_GetError());
                return nullptr;
            }
            TTF_SetFontWrappedAlign(font, align);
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
        found = im.texts.emplace(std::move(key), tt).first;
    }
    found->second.lastUsed = frame_;
    const Impl::TextTex& t = found->second;
    return {t.fill, t.outline, t.w, t.h, t.ow, t.oh, outline};
}

void SdlBackend::drawText(const TextDraw& td) {
    const float scale = letterbox_.scale;
    const auto& c = td.corners;
    const float W = (c[1] - c[0]).length(), H = (c[3] - c[0]).length();
    if (W <= 0 && td.style.wrap) return;
    const Vec2 ex = W > 0 ? (c[1] - c[0]) * (1 / W) : Vec2{1, 0};
    const Vec2 ey = H > 0 ? (c[3] - c[0]) * (1 / H) : Vec2{0, 1};
    const int px = std::max(1, int(std::lround(td.style.size * scale)));
    const int wrapPx = td.style.wrap ? std::max(1, int(std::floor(W * scale))) : 0;
    const TextImage img = textImage(td.text, td.style, px, wrapPx);
    if (!img.fill) return;
    const float tw = img.w / scale, th = img.h / scale;
    const int ha = hAlign(td.style.align), va = vAlign(td.style.align);
    const float ox = ha == 0 ? 0 : ha == 1 ? (W - tw) / 2 : W - tw;
    const float oy = va == 0 ? 0 : va == 1 ? (H - th) / 2 : H - th;
    const Vec2 origin = c[0] + ex * ox + ey * oy;
    DrawState ds{renderer_, impl_->verts};
    const Color col = td.style.color;
    auto times = [&](Color k) { return Color{k.r, k.g, k.b, k.a * col.a}; };
    const float o = img.outline / scale;
    if (td.style.shadowOffset != Vec2{} && td.style.shadowColor.a > 0) {
        const Vec2 sh = ex * td.style.shadowOffset.x + ey * td.style.shadowOffset.y;
        if (img.outlineTex)
            ds.quad(img.outlineTex, origin + sh - ex * o - ey * o, ex * (img.ow / scale),
                    ey * (img.oh / scale), toSdl(times(td.style.shadowColor)));
        else
            ds.quad(img.fill, origin + sh, ex * tw, ey * th, toSdl(times(td.style.shadowColor)));
    }
    if (img.outlineTex)
        ds.quad(img.outlineTex, origin - ex * o - ey * o, ex * (img.ow / scale),
                ey * (img.oh / scale), toSdl(times(td.style.outlineColor)));
    ds.quad(img.fill, origin, ex * tw, ey * th, toSdl(col));
}

Vec2 SdlBackend::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    const float scale = letterbox_.scale;
    const int px = std::max(1, int(std::lround(style.size * scale)));
    const int wrapPx = wrapWidth > 0 ? std::max(1, int(std::floor(wrapWidth * scale))) : 0;
    const TextImage img = textImage(text, style, px, wrapPx);
    return {img.w / scale, img.h / scale};
}

// ---- the loop ----

int runLoop(Engine& engine, SdlBackend& backend, const LoopOptions& o) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto next = last;
    int rc = 0;
    for (long long frame = 0;; ++frame) {
        if (o.stop && *o.stop) break;
        if (o.frames && frame >= *o.frames) break;
        if (!backend.pollEvents()) break;
        while (backend.hidden() && !backend.closed() && !(o.stop && *o.stop)) {
            backend.waitEvent(100);
            last = next = clock::now();
        }
        if (backend.closed()) break;
        const auto now = clock::now();
        float dt = 1.0f / 60.0f;
        if (!o.fixedStep)
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        const bool shoot = !o.screenshot.empty() && o.frames && frame == *o.frames - 1;
        if (shoot) backend.requestScreenshot(o.screenshot);
        engine.step(dt);
        if (shoot && !backend.screenshotWritten()) rc = 1;
        if (engine.quitting()) break;
        if (!o.fixedStep) {
            const int fps = std::max(1, engine.time().targetFrameRate);
            next += std::chrono::microseconds(1000000 / fps);
            const auto after = clock::now();
            if (next > after)
                std::this_thread::sleep_until(next);
            else if (after - next > std::chrono::milliseconds(100))
                next = after;  // far behind (a stall): do not race to catch up
        }
    }
    engine.quit();
    return rc;
}

}  // namespace engine::sdl
