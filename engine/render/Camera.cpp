/*
 * Converts between logical screen pixels and world units from the camera's position and
 * half-height; its rotation plays no part. Cameras register with the RenderService while enabled,
 * and main() picks from that list.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"

namespace engine {

Camera* Camera::main() {
    Engine* e = Engine::tryCurrent();
    if (!e) return nullptr;
    RenderService* rs = e->findService<RenderService>();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain()) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    // A size of 0 or less answers 1, so the conversions below don't divide by zero.
    return orthographicSize_ > 0 ? kScreenSize.y / (2 * orthographicSize_) : 1;
}

Vec2 Camera::worldViewSize() const {
    const float ppu = pixelsPerUnit();
    return {kScreenSize.x / ppu, kScreenSize.y / ppu};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    // Screen y grows downward, hence the minus: with the camera at y 0 and 100 pixels per unit,
    // the top of a 1920-pixel screen is world y 9.6.
    return {c.x + (s.x - kScreenSize.x * 0.5f) / ppu, c.y - (s.y - kScreenSize.y * 0.5f) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    const Vec3 c = transform().position();
    const float ppu = pixelsPerUnit();
    return {kScreenSize.x * 0.5f + (w.x - c.x) * ppu, kScreenSize.y * 0.5f - (w.y - c.y) * ppu};
}

void Camera::onEnable() {
    RenderService::get().add(this);
}
void Camera::onDisable() {
    if (Engine* e = Engine::tryCurrent())
        if (auto* rs = e->findService<RenderService>()) rs->remove(this);
}

}  // namespace engine
