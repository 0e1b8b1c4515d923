/*
 * Turns the registered cameras, sprite renderers and canvases into one back-to-front list of
 * triangles in logical screen pixels. Components enter and leave through add and remove; the
 * registry holds raw pointers, so a component has to be removed before it is destroyed. Each
 * Render phase either builds the list and hands it to the backend or, headless, marks it stale so
 * that drawList builds it on demand. Building sorts the world sprites first, then lets each active
 * canvas add its commands after them. The digests let a reader of the list tell whether a picture
 * or a single command has changed.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
template <class T>
void eraseOne(std::vector<T*>& v, T* p) {
    // Erasing keeps the order of the rest; a pointer that is not registered is ignored.
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
template <class T>
void addOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
constexpr Color kPlaceholderColor{1, 0.35f, 0.75f, 0.85f};
}  // namespace

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give zero size, not a negative one: x 0..10 against 20..25 gives
    // x0 = 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Leaves clearColor alone; buildDrawList sets it right after clearing.
void DrawList::clear() {
    commands.clear();
    vertices.clear();
    texts.clear();
    worldCount = 0;
}

// The returned reference points into commands, so fill it in before adding another command, which
// may move the storage.
DrawCommand& DrawList::addQuad(DrawSource source, const std::array<Vec2, 4>& c,
                               const std::array<Vec2, 4>& uv) {
    DrawCommand& cmd = commands.emplace_back();
    cmd.source = source;
    cmd.firstVertex = static_cast<int>(vertices.size());
    cmd.vertexCount = 6;
    // Two triangles sharing the diagonal from corner 0 to corner 2, written out as six vertices
    // because there is no index buffer.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        vertices.push_back({c[i], uv[i]});
    // Measured along the quad's own edges, so a rotated sprite keeps its true width and height
    // rather than those of its bounding box.
    cmd.drawnSize = {(c[1] - c[0]).length(), (c[3] - c[0]).length()};
    return cmd;
}

// v must not point into this list's own vertices, since the insert may move them. drawnSize stays
// zero unless the caller fills it in.
DrawCommand& DrawList::addTriangles(DrawSource source, const DrawVertex* v, int count) {
    DrawCommand& cmd = commands.emplace_back();
    cmd.source = source;
    cmd.firstVertex = static_cast<int>(vertices.size());
    cmd.vertexCount = count;
    vertices.insert(vertices.end(), v, v + count);
    return cmd;
}

namespace {
// A hash of the bytes of plain values, eight at a time (a full field's list is some 100 KB,
// hashed twice a frame: byte by byte that was a few percent of the window's frame).
struct Digest {
    std::uint64_t h = 1469598103934665603ULL;
    void mix(std::uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 29;
    }
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, b + i, 8);
            mix(w);
        }
        // The last one to seven bytes are padded with zeros and their count is mixed in, so a tail
        // of one byte differs from the same byte followed by a zero.
        if (i < n) {
            std::uint64_t w = 0;
            std::memcpy(&w, b + i, n - i);
            mix(w ^ (std::uint64_t(n - i) << 56));
        }
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof(T));
    }
    void add(const std::string& s) {
        // The length goes first so that neighbouring strings can't run together: "ab", "c" and
        // "a", "bc" hash differently.
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(const Color& c) { add(std::array<float, 4>{c.r, c.g, c.b, c.a}); }
    void add(Vec2 v) { add(std::array<float, 2>{v.x, v.y}); }
    // A text: its string, its whole style and where it stands.
    void add(const TextDraw& t) {
        add(t.text);
        const TextStyle& s = t.style;
        add(s.font);
        add(std::array<float, 3>{s.size, s.outlineWidth, s.lineSpacing});
        add(s.color);
        add(s.outlineColor);
        add(s.shadowColor);
        add(s.shadowOffset);
        add(std::array<int, 3>{static_cast<int>(s.align), s.wrap ? 1 : 0, s.bold ? 1 : 0});
        for (Vec2 corner : t.corners)
            add(corner);
    }
};
}  // namespace

// Hashes in list order, so the same commands in another order give another digest. The owner and
// worldCount are not mixed in: lists that differ only there count as equal.
std::uint64_t DrawList::signature() const {
    Digest d;
    d.add(clearColor);
    d.add(commands.size());
    for (const DrawCommand& c : commands) {
        d.add(static_cast<int>(c.source));
        d.add(reinterpret_cast<std::uintptr_t>(c.sprite.get()));
        if (c.sprite) d.add(c.sprite->name());  // a freed sprite's address may come back
        d.add(c.text);
        d.add(c.color);
        d.add(c.firstVertex);
        d.add(c.vertexCount);
        d.add(c.drawnSize);
        d.add(c.clipped);
        if (c.clipped) d.add(std::array<float, 4>{c.clip.x, c.clip.y, c.clip.w, c.clip.h});
    }
    for (const DrawVertex& v : vertices) {
        d.add(v.position);
        d.add(v.uv);
    }
    for (const TextDraw& t : texts)
        d.add(t);
    return d.h;
}

// Hashes the vertices and text themselves instead of firstVertex and the text index, so a command
// keeps its digest when others before it come or go. i must be below commands.size().
std::uint64_t DrawList::commandDigest(std::size_t i) const {
    const DrawCommand& c = commands[i];
    Digest d;
    d.add(static_cast<int>(c.source));
    d.add(reinterpret_cast<std::uintptr_t>(c.sprite.get()));
    if (c.sprite) d.add(c.sprite->name());
    d.add(c.color);
    d.add(c.drawnSize);
    d.add(c.clipped);
    if (c.clipped) d.add(std::array<float, 4>{c.clip.x, c.clip.y, c.clip.w, c.clip.h});
    for (int k = 0; k < c.vertexCount; ++k) {
        const DrawVertex& v = vertices[std::size_t(c.firstVertex + k)];
        d.add(v.position);
        d.add(v.uv);
    }
    if (c.text >= 0 && std::size_t(c.text) < texts.size()) d.add(texts[std::size_t(c.text)]);
    return d.h;
}

RenderService::RenderService(Engine& engine) {
    // The hook captures this, so the service has to stay alive for as long as the engine runs the
    // Render phase.
    engine.addHook(FramePhase::Render, [this] {
        if (backend_) {
            buildDrawList();
            backend_->draw(list_);
        } else {
            // Canvases still take their place in front of the camera, as drawing would put them.
            listStale_ = true;
            for (Canvas* c : canvases_)
                if (c->isActiveAndEnabled()) c->follow();
        }
        // Counts headless frames too, though nothing was drawn in them.
        ++framesDrawn_;
    });
}

RenderService::~RenderService() = default;

RenderService& RenderService::get() {
    return Engine::current().service<RenderService>();
}

void RenderService::add(Camera* c) {
    addOnce(cameras_, c);
}
void RenderService::remove(Camera* c) {
    eraseOne(cameras_, c);
}
void RenderService::add(SpriteRenderer* r) {
    addOnce(renderers_, r);
}
void RenderService::remove(SpriteRenderer* r) {
    eraseOne(renderers_, r);
}
void RenderService::add(Canvas* c) {
    addOnce(canvases_, c);
}
void RenderService::remove(Canvas* c) {
    eraseOne(canvases_, c);
}

// Headless, the first call after a frame builds the list and later calls answer the same one until
// the next Render phase; call buildDrawList to see changes made in between.
const DrawList& RenderService::drawList() {
    return listStale_ ? buildDrawList() : list_;
}

const DrawList& RenderService::buildDrawList() {
    listStale_ = false;
    list_.clear();
    Camera* cam = Camera::main();
    list_.clearColor = cam ? cam->backgroundColor() : Color::black();

    if (cam) {
        sorted_.clear();
        // The sprite check comes first because the loop below dereferences it; fully transparent
        // sprites are dropped here and make no command.
        for (SpriteRenderer* r : renderers_)
            if (r->sprite() && r->isActiveAndEnabled() && r->color().a > 0) sorted_.push_back(r);
        // A sprite in a sorting group sorts first by its group's place, then by its own.
        struct Key {
            SortingGroup::Key group;
            int order;
            float z;
            std::uint64_t made;
        };
        // Keys are worked out once per sprite before sorting, since finding the group walks up the
        // parents and would otherwise be repeated in every comparison.
        std::vector<std::pair<Key, SpriteRenderer*>> keyed;
        keyed.reserve(sorted_.size());
        for (SpriteRenderer* r : sorted_) {
            const SortingGroup* g = SortingGroup::of(r->transform());
            SortingGroup::Key place = g ? g->key() : SortingGroup::Key{};
            // Without a group the sprite's own layer and order take the group's place. grouped
            // stays false, which sorts before true, so at layer 0, order 0 a loose sprite is drawn
            // before every group there.
            if (!g) {
                place.layer = r->sortingLayer();
                place.order = r->sortingOrder();
            }
            keyed.push_back(
                {{place, r->sortingOrder(), r->transform().position().z, r->creationIndex()}, r});
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            const Key &x = a.first, &y = b.first;
            if (x.group != y.group) return x.group < y.group;
            if (x.order != y.order) return x.order < y.order;
            // The camera looks along +z, so a sprite at z = 5 is drawn before one at z = 2 and
            // ends up behind it.
            if (x.z != y.z) return x.z > y.z;  // farther first
            // std::sort doesn't keep equal elements in order, so the creation index settles ties
            // and stops overlapping sprites from swapping between frames.
            return x.made < y.made;
        });
        for (auto& [key, r] : keyed) {
            Vec3 w[4];
            r->worldCorners(w);
            // Corners as top-left, top-right, bottom-right, bottom-left of the image.
            const std::array<Vec2, 4> c = {cam->worldToScreen(w[3]), cam->worldToScreen(w[2]),
                                           cam->worldToScreen(w[1]), cam->worldToScreen(w[0])};
            // Flipping swaps texture coordinates and leaves the corners in place: with flipX u
            // runs from 1 to 0, so the image mirrors inside the same quad.
            const float u0 = r->flipX() ? 1.0f : 0.0f, u1 = 1 - u0;
            const float v0 = r->flipY() ? 1.0f : 0.0f, v1 = 1 - v0;
            const bool placeholder = r->sprite()->isPlaceholder();
            DrawCommand& cmd =
                list_.addQuad(placeholder ? DrawSource::Solid : DrawSource::Sprite, c,
                              {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}});
            Color col = r->color();
            // A placeholder becomes a solid quad without a sprite, its fixed colour multiplied by
            // the renderer's, so fades still work: alpha 0.5 gives 0.85 * 0.5 = 0.425.
            if (placeholder)
                col = {kPlaceholderColor.r * col.r, kPlaceholderColor.g * col.g,
                       kPlaceholderColor.b * col.b, kPlaceholderColor.a * col.a};
            else
                cmd.sprite = r->sprite();
            cmd.color = col;
            cmd.owner = r;
        }
    }
    // Has to be taken before any canvas adds commands, as it marks where the world sprites end.
    list_.worldCount = list_.commands.size();

    // Sorts a copy, so canvases_ keeps its registration order. A higher sorting order is populated
    // later and so lies in front.
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationIndex() < b->creationIndex();
    });
    for (Canvas* c : canvases) {
        UiDrawContext ctx{list_, c->camera(), std::nullopt, c->screenScale()};
        c->populate(ctx);
    }
    return list_;
}

Vec2 RenderService::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    if (backend_) return backend_->measureText(text, style, wrapWidth);
    // Headless estimate: Hangul is about one em wide, Latin about half.
    float lineW = 0, maxW = 0;
    int lines = text.empty() ? 0 : 1;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character gives its length: 0xED >> 4 is 14, so three bytes.
        // Stepping by whole characters keeps a Hangul syllable from counting three times.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (c == '\n') {
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
            ++i;
            continue;
        }
        const float w = style.size * (len >= 3 ? 1.0f : 0.55f);
        // Breaks between characters, not words. At size 36 and wrapWidth 80 two Hangul take 72 and
        // a third would reach 108, so it starts a new line. The lineW > 0 test lets a character
        // wider than the limit stand alone instead of leaving an empty line before it.
        if (wrapWidth > 0 && lineW + w > wrapWidth && lineW > 0) {
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
        }
        lineW += w;
        i += static_cast<std::size_t>(len);
    }
    maxW = std::max(maxW, lineW);
    // Two lines at size 36 and spacing 1 are 2 * 36 * 1.2 = 86.4 high; empty text has no lines and
    // so no height.
    return {maxW, lines * style.size * 1.2f * style.lineSpacing};
}

}  // namespace engine
