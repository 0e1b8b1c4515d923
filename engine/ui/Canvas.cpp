#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
// Without a camera the canvas uses the default one: at the origin, 100 pixels per unit.
constexpr float kDefaultPixelsPerUnit = 100;

// The screen rect of a widget's rect, through the canvas's camera.
ScreenRect screenBounds(const Canvas& canvas, const RectTransform& rt) {
    const auto corners = rt.worldCorners();
    const Vec2 a = canvas.worldToScreen(corners[0]);
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (const Vec3& w : corners) {
        const Vec2 p = canvas.worldToScreen(w);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// Active objects only: switching one on or off changes the hierarchy's generation. Whether a
// graphic or a scroll view is enabled is read at each walk, since that changes nothing there.
void Canvas::gatherFrom(GameObject& go, int clip) {
    if (!go.activeInHierarchy()) return;
    ScrollRect* scroll = nullptr;
    RectTransform* rect = nullptr;
    for (auto& comp : go.components()) {
        if (auto* g = dynamic_cast<Graphic*>(comp.get())) graphics_.push_back({g, clip});
        if (!scroll) scroll = dynamic_cast<ScrollRect*>(comp.get());
        if (!rect) rect = dynamic_cast<RectTransform*>(comp.get());
    }
    if (scroll && rect) {
        clips_.push_back({scroll, rect, clip});
        clip = static_cast<int>(clips_.size()) - 1;
    }
    for (Transform* ch : go.transform().children())
        gatherFrom(ch->gameObject(), clip);
}

void Canvas::gather() {
    const std::uint64_t gen = Engine::current().scenes().generation();
    if (gathered_ == gen) return;
    graphics_.clear();
    clips_.clear();
    gatherFrom(gameObject(), -1);
    gathered_ = gen;
}

Canvas* Canvas::create(std::string name) {
    GameObject* go = GameObject::create(std::move(name));
    return go->addComponent<Canvas>();
}

void Canvas::awake() {
    RectTransform::of(gameObject());
    Engine& e = Engine::current();
    creation_ = e.service<RenderService>().nextCreationIndex();
    e.service<EventSystem>();
    follow();
}

void Canvas::onEnable() {
    RenderService::get().add(this);
}
void Canvas::onDisable() {
    if (Engine* e = Engine::tryCurrent())
        if (auto* rs = e->findService<RenderService>()) rs->remove(this);
}

RectTransform& Canvas::rectTransform() {
    return *RectTransform::of(gameObject());
}

Camera* Canvas::camera() const {
    if (Camera* c = camera_.get()) return c;
    return Camera::main();
}

void Canvas::setCamera(Camera* c) {
    camera_ = c;
}

void Canvas::follow() {
    Camera* cam = camera();
    const float ppu = cam ? cam->pixelsPerUnit() : kDefaultPixelsPerUnit;
    const Vec3 c = cam ? cam->transform().position() : Vec3{};
    // One canvas unit is one reference pixel: the canvas spans exactly the camera's view.
    const float unit = kScreenSize.y / referenceSize_.y / ppu;
    Transform& t = transform();
    t.setPosition({c.x, c.y, 0});
    t.setRotation(0);
    t.setLocalScale({unit, unit, 1});
}

float Canvas::screenScale() const {
    Camera* cam = camera();
    const float ppu = cam ? cam->pixelsPerUnit() : kDefaultPixelsPerUnit;
    return transform().lossyScale().y * ppu;
}

Vec2 Canvas::worldToScreen(Vec3 w) const {
    if (Camera* cam = camera()) return cam->worldToScreen(w);
    return {kScreenSize.x * 0.5f + w.x * kDefaultPixelsPerUnit,
            kScreenSize.y * 0.5f - w.y * kDefaultPixelsPerUnit};
}

Vec3 Canvas::screenToWorld(Vec2 s) const {
    if (Camera* cam = camera()) return cam->screenToWorld(s);
    return {(s.x - kScreenSize.x * 0.5f) / kDefaultPixelsPerUnit,
            -(s.y - kScreenSize.y * 0.5f) / kDefaultPixelsPerUnit, 0};
}

void Canvas::forEachGraphic(
    const std::function<void(Graphic&, const std::optional<ScreenRect>&)>& fn) {
    gather();
    // Outer scroll views come before the ones inside them.
    clipRects_.assign(clips_.size(), std::nullopt);
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        const ClipNode& n = clips_[i];
        std::optional<ScreenRect> clip =
            n.parent >= 0 ? clipRects_[std::size_t(n.parent)] : std::nullopt;
        if (n.scroll->enabled() && n.scroll->clipContent()) {
            const ScreenRect r = screenBounds(*this, *n.rect);
            clip = clip ? clip->intersect(r) : r;
        }
        clipRects_[i] = clip;
    }
    static const std::optional<ScreenRect> kNone;
    // A callback may change the hierarchy: the lists are copied before it could.
    const std::vector<GraphicEntry> entries = graphics_;
    for (const GraphicEntry& e : entries)
        if (e.graphic->enabled())
            fn(*e.graphic, e.clip >= 0 ? clipRects_[std::size_t(e.clip)] : kNone);
}

void Canvas::populate(UiDrawContext& ctx) {
    follow();
    forEachGraphic([&](Graphic& g, const std::optional<ScreenRect>& clip) {
        ctx.clip = clip;
        const std::size_t before = ctx.list.commands.size();
        g.populate(ctx);
        for (std::size_t i = before; i < ctx.list.commands.size(); ++i) {
            DrawCommand& cmd = ctx.list.commands[i];
            cmd.owner = &g;
            if (clip) {
                cmd.clipped = true;
                cmd.clip = *clip;
            }
        }
    });
}

}  // namespace engine
