#pragma once
// The draw list: every frame (Render phase) the world's sprite renderers, sorted, then each
// canvas's graphics in hierarchy order become a list of textured triangles in logical screen
// pixels. A backend draws the list; headless runs keep it for tests to read.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace engine {

class Engine;
class Camera;
class SpriteRenderer;
class Canvas;
class Component;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    std::string font;  // font family or file; empty: the default Korean font
    float size = 36;   // in screen pixels (canvas units)
    Color color = Color::black();
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;  // wrap at the rect's width; else one line per '\n', overflowing
    bool bold = false;
    float outlineWidth = 0;  // screen pixels; 0: none
    Color outlineColor = Color::black();
    Vec2 shadowOffset;  // screen pixels, y down; zero: no shadow
    Color shadowColor{0, 0, 0, 0.5f};
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // logical pixels, top-left origin
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    ScreenRect intersect(const ScreenRect& o) const;
};

struct DrawVertex {
    Vec2 position;  // logical screen pixels
    Vec2 uv;        // 0..1 across the sprite or text image
};

enum class DrawSource : std::uint8_t { Solid, Sprite, Text };

struct DrawCommand {
    DrawSource source = DrawSource::Solid;
    SpritePtr sprite;  // DrawSource::Sprite
    int text = -1;     // DrawSource::Text: index into DrawList::texts
    Color color = Color::white();
    int firstVertex = 0;  // triangles (three vertices each) in DrawList::vertices
    int vertexCount = 0;
    Vec2 drawnSize;  // size on the logical screen, so the backend can raster sharply
    bool clipped = false;
    ScreenRect clip;
    const Component* owner = nullptr;  // the renderer or graphic that made it
};

// A string to lay out inside a screen quad; the backend renders, wraps and aligns it.
struct TextDraw {
    std::string text;
    TextStyle style;              // size already in screen pixels
    std::array<Vec2, 4> corners;  // top-left, top-right, bottom-right, bottom-left
};

struct DrawList {
    Color clearColor = Color::black();
    std::vector<DrawCommand> commands;  // back to front
    std::vector<DrawVertex> vertices;
    std::vector<TextDraw> texts;
    std::size_t worldCount = 0;  // commands before this index are world sprites

    void clear();
    // Adds a textured quad from four screen corners (top-left, top-right, bottom-right,
    // bottom-left) and their uvs; answers the command to fill in.
    DrawCommand& addQuad(DrawSource source, const std::array<Vec2, 4>& corners,
                         const std::array<Vec2, 4>& uvs);
    DrawCommand& addTriangles(DrawSource source, const DrawVertex* v, int count);
    // A digest of everything that shows: two lists with the same one draw the same picture, so
    // a window that already shows it need not draw it again.
    std::uint64_t signature() const;
    // Everything that decides the pixels of one command: its fields, vertices and text.
    std::uint64_t commandDigest(std::size_t i) const;
};

// What a backend offers the engine: drawing a finished list, and measuring text.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void draw(const DrawList& list) = 0;
    // Width and height in screen pixels of the text laid out with the style (wrapWidth <= 0:
    // no wrapping).
    virtual Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) = 0;
};

class RenderService {
  public:
    explicit RenderService(Engine& engine);
    ~RenderService();
    static RenderService& get();  // of the current engine

    // The backend that draws each frame's list; null (headless) keeps the list only.
    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }

    // Builds the list now and answers it. With a backend it is built every Render phase; without
    // one (headless) only when asked for, since nothing draws it.
    const DrawList& buildDrawList();
    // The list of the last frame, built now if no backend needed it then.
    const DrawList& drawList();
    std::int64_t framesDrawn() const { return framesDrawn_; }

    // Text size; without a backend, an estimate good enough for layout in tests.
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0);

    // ---- registration, used by the components ----
    void add(Camera* c);
    void remove(Camera* c);
    void add(SpriteRenderer* r);
    void remove(SpriteRenderer* r);
    void add(Canvas* c);
    void remove(Canvas* c);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    std::uint64_t nextCreationIndex() { return ++creationCounter_; }

  private:
    RenderBackend* backend_ = nullptr;
    DrawList list_;
    bool listStale_ = true;  // frames ran since list_ was built
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Canvas*> canvases_;
    std::vector<SpriteRenderer*> sorted_;
    std::uint64_t creationCounter_ = 0;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace engine
