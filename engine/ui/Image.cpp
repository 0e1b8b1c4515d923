#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// A point of the quad at (u, v): u left to right, v top to bottom.
struct QuadMap {
    std::array<Vec2, 4> c;  // top-left, top-right, bottom-right, bottom-left
    Vec2 at(float u, float v) const { return c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v; }
};

// The point where a ray from the centre at this angle (screen orientation, y down) leaves the
// unit square, so a full sweep covers the whole rect.
Vec2 squareEdge(float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float t = 0.5f / std::max(std::abs(cs), std::abs(sn));
    return {0.5f + cs * t, 0.5f + sn * t};
}
}  // namespace

void Image::setFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    if (sprite_) rectTransform().setSize(sprite_->pixelSize());
}

void Image::populate(UiDrawContext& ctx) {
    const Color col = drawColor();
    if (col.a <= 0) return;
    if (type_ == Type::Filled && fillAmount_ <= 0) return;
    QuadMap q{screenCorners()};
    if (preserveAspect_ && sprite_ && sprite_->pixelSize().x > 0 && sprite_->pixelSize().y > 0) {
        const float w = (q.c[1] - q.c[0]).length(), h = (q.c[3] - q.c[0]).length();
        const float want = sprite_->pixelSize().x / sprite_->pixelSize().y;
        float su = 1, sv = 1;
        if (w > 0 && h > 0) {
            if (w / h > want)
                su = want * h / w;
            else
                sv = w / want / h;
        }
        const float u0 = (1 - su) / 2, v0 = (1 - sv) / 2;
        q = QuadMap{{q.at(u0, v0), q.at(u0 + su, v0), q.at(u0 + su, v0 + sv), q.at(u0, v0 + sv)}};
    }
    const bool placeholder = sprite_ && sprite_->isPlaceholder();
    const DrawSource src = (!sprite_ || placeholder) ? DrawSource::Solid : DrawSource::Sprite;

    auto finish = [&](DrawCommand& cmd) {
        cmd.color = placeholder ? Color{1, 0.35f, 0.75f, 0.85f * col.a} : col;
        if (src == DrawSource::Sprite) cmd.sprite = sprite_;
        cmd.drawnSize = {(q.c[1] - q.c[0]).length(), (q.c[3] - q.c[0]).length()};
    };

    if (type_ != Type::Filled || fillAmount_ >= 1) {
        finish(ctx.list.addQuad(src, q.c, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}));
        return;
    }

    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        if (fillMethod_ == FillMethod::Horizontal) {
            if (fillOrigin_ == 1)
                u0 = 1 - f;  // from the right
            else
                u1 = f;
        } else {
            if (fillOrigin_ == 1)
                v1 = f;  // from the top
            else
                v0 = 1 - f;
        }
        finish(ctx.list.addQuad(src, {q.at(u0, v0), q.at(u1, v0), q.at(u1, v1), q.at(u0, v1)},
                                {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}}));
        return;
    }

    // Radial: a fan from the centre, swept from the origin side. On a y-down screen a growing
    // angle turns clockwise.
    static constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
    const float a0 = kStart[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = 2 * kPi * f * (fillClockwise_ ? 1.0f : -1.0f);
    std::vector<float> angles{a0};
    // Square corners inside the sweep keep the edges straight.
    const int steps = 8;
    for (int k = -steps; k <= steps; ++k) {
        const float corner = kPi / 4 + k * kPi / 2;
        const float rel = (corner - a0) / sweep;
        if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    angles.push_back(a0 + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float x, float y) { return (x - a0) / sweep < (y - a0) / sweep; });
    std::vector<DrawVertex> tris;
    const Vec2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 p0 = squareEdge(angles[i]), p1 = squareEdge(angles[i + 1]);
        for (Vec2 uv : {centre, p0, p1})
            tris.push_back({q.at(uv.x, uv.y), uv});
    }
    finish(ctx.list.addTriangles(src, tris.data(), static_cast<int>(tris.size())));
}

}  // namespace engine
