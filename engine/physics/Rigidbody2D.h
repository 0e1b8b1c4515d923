#pragma once
// A physics body for the colliders on its object and below it.
//   Dynamic:   moved by the simulation; its transform is written back after each step.
//   Kinematic: follows its transform (or its own velocity); forces and collisions don't move it.
//   Static:    follows its transform, never moves by itself.
// A transform moved by code between steps puts the body there (dynamic bodies keep their
// velocity). Settings may be made before the body exists; it gets them when it is made.
// A switched-off Rigidbody2D has no body: its colliders become static colliders until it is back.
//
// A dynamic body marked able to rest (setCanRest) is held still once it has stayed slow for a
// while (PhysicsWorld::kRestSpeed, kRestAfter), so a field of lying eggs costs next to nothing.
// It rests on its own, whatever touches it, and wakes only for a real cause: a body that moved
// touches it, code moves it or sets its type, velocity or forces, or it is switched off. To the
// game it stays a dynamic body; isAwake() is false and velocity() zero while it rests.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    // Switching to kinematic or static stops the body.
    void setBodyType(BodyType type);
    bool isDynamic() const { return type_ == BodyType::Dynamic; }
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    bool isStatic() const { return type_ == BodyType::Static; }
    void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float d);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on);

    // From the density and area of the attached colliders; 0 without a body.
    float mass();

    // A force acts over the whole next step; an impulse changes the velocity at once.
    // Both only move dynamic bodies.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);

    bool isAwake() const;

    bool canRest() const { return canRest_; }
    void setCanRest(bool on);
    bool isResting() const { return resting_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;

    BodyType type_;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;

    PhysicsWorld* world_ = nullptr;  // set while registered
    std::size_t slot_ = 0;           // index in the world's body list
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> attached_;
    // Transform pose the body was last put at or written back to (world, degrees).
    float syncedX_ = 0, syncedY_ = 0, syncedRot_ = 0;
    // Body pose before the step, to tell which bodies the step moved.
    float stepX_ = 0, stepY_ = 0, stepAngle_ = 0;
    // How far the body went in the last step, and how far code put it since (world units).
    float stepTravel_ = 0, codeTravel_ = 0;

    bool canRest_ = false;
    bool resting_ = false;  // held as a static body in the simulation
    bool pressed_ = false;  // came to rest deep in a wall, held there by what touches it
    float slowFor_ = 0;     // seconds it has been slower than the rest speed
    float slowFromX_ = 0, slowFromY_ = 0;  // where it was when it became slow
    float restMass_ = 0;                   // its mass as a dynamic body, answered while it rests
    // Moving on its own, by code, or shoved along by something that is: wakes what it touches.
    bool pushing_ = false;
    // At a step rate: drawn short of where the last step put it, on the way from this pose
    // (world, degrees).
    bool onTheWay_ = false;
    bool wayMoves_ = false, wayTurns_ = false;  // which of its position and rotation change
    float fromX_ = 0, fromY_ = 0, fromRot_ = 0;
    float wayLength_ = 0;  // seconds from that pose to where the world is
};

}  // namespace engine
