#pragma once
// Collision shapes. A collider attaches to the body of the nearest Rigidbody2D on its object or
// above it; without one it is a static collider that follows its transform. The transform's
// lossy scale scales the shape. A switched-off collider, or one on an inactive object, has no
// fixture: queries never find it and nothing collides with it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) {
        offset_ = o;
        changed_ = true;
    }
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on) {
        trigger_ = on;
        changed_ = true;
    }
    float density() const { return density_; }
    void setDensity(float d) {
        density_ = d;
        changed_ = true;
    }
    float friction() const { return friction_; }
    void setFriction(float f) {
        friction_ = f;
        changed_ = true;
    }
    float bounciness() const { return bounciness_; }
    void setBounciness(float b) {
        bounciness_ = b;
        changed_ = true;
    }

    // Creation order, unique for the life of the program; queries break z ties with it.
    std::uint64_t id() const { return id_; }
    // The body this collider is on, or null for a static collider (or one switched off).
    Rigidbody2D* attachedRigidbody();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    Collider2D();
    // A setting changed: the next sync looks at this collider again.
    bool changed_ = true;

    enum class ShapeKind { Box, Circle };
    virtual ShapeKind shapeKind() const = 0;
    // Half size of a box, or (radius, radius) of a circle, for a transform of this scale.
    virtual Vec2 scaledExtents(Vec2 absScale) const = 0;

  private:
    friend class PhysicsWorld;

    // What the current fixture was built from; a change rebuilds it.
    struct Placement {
        Vec2 center;
        float angle = 0;  // degrees, relative to the body
        Vec2 extents;
        bool trigger = false;
        float density = 0, friction = 0, bounciness = 0;
    };

    Vec2 offset_;
    bool trigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    std::uint64_t id_;

    PhysicsWorld* world_ = nullptr;  // set while registered
    std::size_t slot_ = 0;           // index in the world's collider list
    Rigidbody2D* owner_ = nullptr;   // body the fixture is on; null: ownBody_
    b2Body* ownBody_ = nullptr;      // static body of a collider without a rigidbody
    b2Fixture* fixture_ = nullptr;
    Placement built_;
    float syncedX_ = 0, syncedY_ = 0, syncedRot_ = 0;  // pose ownBody_ was last put at
    std::uint32_t syncedWorldVersion_ = 0;             // of the transform, at the last sync
};

class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        size_ = s;
        changed_ = true;
    }

  protected:
    ShapeKind shapeKind() const override { return ShapeKind::Box; }
    Vec2 scaledExtents(Vec2 absScale) const override;

  private:
    Vec2 size_;
};

class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        changed_ = true;
    }

  protected:
    ShapeKind shapeKind() const override { return ShapeKind::Circle; }
    // A circle stays round: the larger of the two scales applies.
    Vec2 scaledExtents(Vec2 absScale) const override;

  private:
    float radius_;
};

}  // namespace engine
