/*
 * Keeps a tree of 2D transforms, each with local values and a cached world matrix. A setter only
 * marks the matrix stale, here and below; the next read rebuilds it from the parent downwards.
 * World-space setters turn their argument into local values through the parent, so both kinds end
 * in the same local fields. Changes of order or parent edit the list in the parent, or in the
 * scene for roots, and then tell the scene manager that the hierarchy changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

std::weak_ptr<char> lifeTokenOf(const Transform& t) {
    return t.gameObject().lifeToken();
}

// Applies l first, then this. With a scale of 2 and tx 10 here and l.tx 3, the result has tx 2 * 3
// + 10 = 16. Rotations are summed without wrapping, so 350 and 20 give 370.
Affine2D Affine2D::then(const Affine2D& l) const {
    Affine2D r;
    r.a = a * l.a + c * l.b;
    r.b = b * l.a + d * l.b;
    r.c = a * l.c + c * l.d;
    r.d = b * l.c + d * l.d;
    r.tx = a * l.tx + c * l.ty + tx;
    r.ty = b * l.tx + d * l.ty + ty;
    r.tz = tz + l.tz;
    r.rot = rot + l.rot;
    return r;
}

Affine2D Affine2D::inverse() const {
    Affine2D r;
    const float det = a * d - b * c;
    // A scale of zero on an axis leaves nothing to divide by; the linear part then stays the
    // identity and only the offsets are undone.
    if (std::fabs(det) < 1e-20f) {
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        r.rot = -rot;
        return r;
    }
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset has to go through the inverted linear part: for scale 2 and tx 10, r.a is 0.5 and
    // r.tx is -5, which takes 16 back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    r.rot = -rot;
    return r;
}

// Scale acts first, then rotation, then the move: at 90 degrees with scale (2, 1), the point (1,
// 0) lands at (0, 2) from the position. The z scale has no place in the matrix.
Affine2D Transform::localMatrix() const {
    const float rad = localRotation_ * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    m.rot = localRotation_;
    return m;
}

const Affine2D& Transform::localToWorld() const {
    if (worldStale_) {
        // The recursion stops at the first fresh ancestor and freshens those it passed, so no
        // fresh matrix is left below a stale one. moved() relies on that when it stops early.
        world_ = parent_ ? parent_->localToWorld().then(localMatrix()) : localMatrix();
        worldStale_ = false;
        ++worldVersion_;
    }
    return world_;
}

// A fresh matrix means every one above is fresh too, so the walk stops at stale subtrees.
void Transform::moved() {
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* ch : children_)
        ch->moved();
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->localToWorld().inverse().apply(world) : world);
}

// The same sum, parent first, that the world matrix keeps.
float Transform::rotation() const {
    return localToWorld().rot;
}

void Transform::setRotation(float degrees) {
    // Fits the unwrapped sum: under a parent at 350, asking for 10 stores -340, and rotation()
    // reads 10 again.
    setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

// The world matrix with the world rotation taken out; its diagonal is the scale along this
// object's own axes. Exact unless a rotated child sits under a non-uniform scale (skew).
Vec3 Transform::lossyScale() const {
    const Affine2D m = localToWorld();
    const float rad = rotation() * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Depth scale is missing from the matrix, so it is multiplied up the chain of parents.
    float z = localScale_.z;
    for (Transform* p = parent_; p; p = p->parent_)
        z *= p->localScale_.z;
    // For a = cs * sx and b = sn * sx the first term is sx * (cs² + sn²) = sx, so a mirrored axis
    // keeps its minus sign.
    return {cs * m.a + sn * m.b, cs * m.d - sn * m.c, z};
}

int Transform::siblingIndex() const {
    auto indexIn = [](const auto& list, const auto* self) {
        auto it = std::find(list.begin(), list.end(), self);
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    if (parent_) return indexIn(parent_->children_, this);
    return owner_.scene_ ? indexIn(owner_.scene_->roots_, &owner_) : -1;
}

void Transform::setSiblingIndex(int index) {
    auto move = [&](auto& list, auto* self) {
        auto it = std::find(list.begin(), list.end(), self);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so the size is the last valid place: of three siblings, index 9
        // becomes 2, the end. Negative values go to the front.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, self);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(owner_.scene_->roots_, &owner_);
    Engine::current().scenes().markDirty();
}

void Transform::setAsLastSibling() {
    // Larger than any real list, so the clamp turns it into the end.
    setSiblingIndex(1 << 30);
}

// Inactive children match too, and an empty path gives this transform. The first child with a
// matching name is taken without going back: if only the second of two children "a" has a "b",
// "a/b" gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->owner_.name() == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf is true for the object itself, so this also refuses making it its own parent.
    if (parent && parent->isChildOf(*this)) {
        Engine::current().log().warning("setParent refused: '" + owner_.name() +
                                        "' would end up below itself");
        return;
    }
    // An object being torn down frees its subtree as collected; moving in or out would dangle.
    if (owner_.dying_ || (parent && parent->owner_.dying_)) {
        Engine::current().log().warning("setParent refused: '" + owner_.name() +
                                        "' or its new parent is being destroyed");
        return;
    }
    // Read before unlinking: once the parent pointer changes, these would be worked out from the
    // new parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    Scene* oldScene = owner_.scene_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (oldScene) {
        oldScene->removeRoot(&owner_);
    }
    setParentPointer(parent);
    // An object moved to the root stays in the scene it was in.
    Scene* newScene = parent ? parent->owner_.scene_ : oldScene;
    if (newScene != oldScene && oldScene && newScene) {
        // The subtree changes owner scene with its new parent.
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(&t->owner_);
            for (Transform* ch : t->children_)
                stack.push_back(ch);
        }
        // Ownership passes object by object, since each scene owns its objects singly and not as
        // trees.
        for (GameObject* go : subtree) {
            newScene->adopt(oldScene->release(go));
        }
    }
    if (parent)
        parent->children_.push_back(this);
    else if (newScene)
        newScene->addRoot(&owner_);

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (parent) {
            const Vec3 ps = parent->lossyScale();
            // World scale 6 under a parent of 2 becomes local 3. A parent axis of zero has no
            // quotient, so the world value is stored as it is.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
            setLocalScale(
                {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            setLocalScale(worldScale);
        }
    }
    Engine::current().scenes().markDirty();
    owner_.refreshHierarchyState(true);
}

}  // namespace engine
