#pragma once
// Position, rotation (degrees about the screen's depth axis) and scale of a scene object, relative
// to its parent, and the parent/child hierarchy itself.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A 2D affine map plus a depth offset: world = M * local.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, rot = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Affine2D then(const Affine2D& local) const;  // this * local
    Affine2D inverse() const;
};

class Transform {
    // Bit for bit, so that writing -0 over 0 (or any NaN) still counts as a change.
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Moves this object under another parent (null: to the scene root), at the end of its
    // children. With worldPositionStays the world position is kept, else the local values.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    // Direct child by name, or a path "a/b/c" of names; null when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        moved();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (sameBits(degrees, localRotation_)) return;
        localRotation_ = degrees;
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        moved();
    }

    Vec3 position() const { return localToWorld().apply({}); }
    void setPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void setRotation(float degrees);
    Vec3 lossyScale() const;

    Affine2D localMatrix() const;
    // Kept until this object or one above it moves, so reading it is cheap.
    const Affine2D& localToWorld() const;
    // Changes whenever the world matrix is made again (this object or one above it moved): what
    // is derived from it is good while this stays.
    std::uint32_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return localToWorld().inverse().apply(world); }

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    // This object's world matrix is stale, and so is every one below it.
    void moved();
    void setParentPointer(Transform* parent) {
        parent_ = parent;
        moved();
    }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2D world_;
    mutable bool worldStale_ = true;  // when set, it is set below too
    mutable std::uint32_t worldVersion_ = 0;
};

// A handle to a transform lives as long as its object (see Ref).
std::weak_ptr<char> lifeTokenOf(const Transform& t);

}  // namespace engine
