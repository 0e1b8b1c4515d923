/*
 * Places a sprite in the world and keeps its renderer listed with the RenderService from enable to
 * disable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderAnimBindings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    registerRenderAnimBindings();
    Engine* e = Engine::tryCurrent();
    // Without an engine the index is 0, so such renderers share it.
    creation_ = e ? e->service<RenderService>().nextCreationIndex() : 0;
}

void SpriteRenderer::worldCorners(Vec3 out[4]) const {
    if (!sprite_) {
        for (int i = 0; i < 4; ++i)
            out[i] = transform().position();
        return;
    }
    const Vec2 size = sprite_->worldSize();
    const Vec2 p = sprite_->pivot();
    // Local edges measured from the pivot: a sprite 2 units wide with pivot 0.25 runs from -0.5 to
    // 1.5.
    const float x0 = -p.x * size.x, x1 = (1 - p.x) * size.x;
    const float y0 = -p.y * size.y, y1 = (1 - p.y) * size.y;
    const Affine2D m = transform().localToWorld();
    out[0] = m.apply({x0, y0, 0});
    out[1] = m.apply({x1, y0, 0});
    out[2] = m.apply({x1, y1, 0});
    out[3] = m.apply({x0, y1, 0});
}

void SpriteRenderer::onEnable() {
    RenderService::get().add(this);
}
void SpriteRenderer::onDisable() {
    // The engine or its service may already be gone at teardown, so both are looked up and may be
    // absent.
    if (Engine* e = Engine::tryCurrent())
        if (auto* rs = e->findService<RenderService>()) rs->remove(this);
}

}  // namespace engine
