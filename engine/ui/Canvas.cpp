/*
 * Keeps a tree of widgets in step with a camera and turns it into draw commands. follow() sets the
 * root's position and scale from the camera, and the widgets' world positions depend on it, so
 * populate() calls it before walking the tree. The walk hands each graphic its clip rectangle,
 * which populate() stamps on the commands that graphic adds. Ray casts use the same walk, so they
 * see the same order and clipping as drawing.
 */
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

// An object's own graphics come before those of its children. clip is passed by value, so
// narrowing it here affects this object's subtree and not its siblings.
void walk(const Canvas& canvas, GameObject& go, std::optional<ScreenRect> clip,
          const std::function<void(Graphic&, const std::optional<ScreenRect>&)>& fn) {
    if (!go.activeInHierarchy()) return;
    for (auto& comp : go.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) fn(*g, clip);
    // The scroll view's own graphics were passed on above with the outer clip; only its children
    // get the narrower one.
    if (auto* sr = go.getComponent<ScrollRect>(); sr && sr->enabled() && sr->clipContent()) {
        if (auto* rt = go.getComponent<RectTransform>()) {
            const Vec2 a = canvas.worldToScreen(rt->worldCorners()[0]);
            float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
            // Takes the extremes of the corners, because screen y runs against world y and a
            // rotated rect has no fixed lowest corner. The result is the upright box around it.
            for (const Vec3& w : rt->worldCorners()) {
                const Vec2 p = canvas.worldToScreen(w);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            const ScreenRect r{x0, y0, x1 - x0, y1 - y0};
            clip = clip ? clip->intersect(r) : r;
        }
    }
    for (Transform* ch : go.transform().children())
        walk(canvas, ch->gameObject(), clip, fn);
}
}  // namespace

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
    // During teardown the engine or the render service may be gone already, so neither is required
    // here.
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
    // With kScreenSize.y equal to referenceSize_.y and 100 pixels per unit, unit is 0.01: 100
    // canvas units span one world unit.
    t.setLocalScale({unit, unit, 1});
}

float Canvas::screenScale() const {
    Camera* cam = camera();
    const float ppu = cam ? cam->pixelsPerUnit() : kDefaultPixelsPerUnit;
    // The scale from follow() was divided by ppu, so multiplying by it leaves screen height over
    // reference height.
    return transform().lossyScale().y * ppu;
}

Vec2 Canvas::worldToScreen(Vec3 w) const {
    if (Camera* cam = camera()) return cam->worldToScreen(w);
    // Offsets from the screen centre with y flipped: world (1, 1) lands 100 pixels right of the
    // centre and 100 above it. screenToWorld() is the exact inverse.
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
    walk(*this, gameObject(), std::nullopt, fn);
}

void Canvas::populate(UiDrawContext& ctx) {
    follow();
    forEachGraphic([&](Graphic& g, const std::optional<ScreenRect>& clip) {
        ctx.clip = clip;
        // A graphic may add several commands or none; the count beforehand marks where its own
        // begin.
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
