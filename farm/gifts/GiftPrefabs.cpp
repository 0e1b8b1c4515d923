/*
 * Assembles the drone and the drop box from objects, sprites, colliders and animators, and wires
 * the references their components use at run time. The drone is built at once, with its state on
 * the root and its looks and touch on a child that can be hidden. The box is only described here:
 * dropBox returns a template whose build function assembles a copy, with the touch area and the
 * component on the same object.
 */
#include "farm/gifts/GiftPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/field/DrawOrder.h"
#include "farm/field/Layers.h"
#include "farm/gifts/DroneItem.h"
#include "farm/gifts/DropBoxItem.h"

namespace farm {

namespace {

// Makes a child holding one sprite. The position is relative to the parent, so it moves and scales
// with it.
engine::SpriteRenderer* part(const char* name, engine::GameObject& parent, const char* sprite,
                             engine::Vec3 at, int order) {
    auto* go = engine::GameObject::create(name, &parent.transform());
    go->transform().setLocalPosition(at);
    auto* sr = go->addComponent<engine::SpriteRenderer>(engine::Sprite::load(sprite));
    sr->setSortingOrder(order);
    return sr;
}

void buildBox(engine::GameObject& root) {
    root.setLayer(layers::kGift);
    auto* touch = root.addComponent<engine::CircleCollider2D>(GiftPrefabs::kBoxTouchRadius);
    // As a trigger the circle can be found by touches without pushing the eggs or chickens around
    // it.
    touch->setTrigger(true);
    auto* box = root.addComponent<DropBoxItem>();
    auto* group = root.addComponent<engine::SortingGroup>();
    group->setSortingOrder(draw::kFieldActors);
    group->setGroundOffset(GiftPrefabs::kBoxGroundOffset);
    const int order = GiftPrefabs::kBoxSortingOrder;
    auto* model = engine::GameObject::create("Model", &root.transform());
    box->boxSprite = part("Box", *model, "Box/basic_box", {}, order);
    // Added last: its curves find the model.
    box->ani_ = root.addComponent<engine::Animator>(GiftPrefabs::kBoxController);
}

}  // namespace

DroneItem* GiftPrefabs::buildDrone(engine::GameObject& root, const data::GiftData::Flight& flight) {
    auto* drone = root.addComponent<DroneItem>();
    drone->flight = DroneFlight(flight);
    // On the root, which stays active, so hiding the model does not switch the source off with it.
    drone->audioSource = root.addComponent<engine::AudioSource>();

    auto* model = engine::GameObject::create("DroneModel", &root.transform());
    model->setLayer(layers::kGift);
    model->addComponent<engine::SortingGroup>()->setSortingOrder(draw::kDrone);
    auto* touch = model->addComponent<engine::CircleCollider2D>(kDroneTouchRadius);
    touch->setOffset({0, -0.2f});  // between the rotors and the parcel
    touch->setTrigger(true);
    model->addComponent<DroneTouch>()->drone = drone;
    drone->droneObj = model;

    // The hover node bobs and shakes; the flight moves the model.
    auto* hover = engine::GameObject::create("Hover", &model->transform());
    // The scale sits below the collider, so it enlarges the pictures and not the touch circle.
    // That circle spans y from -1.2 to 0.8 on the model, and the parcel's centre comes to -0.7 *
    // 1.3 = -0.91, inside it.
    hover->transform().setLocalScale({kDroneScale, kDroneScale, 1});
    const int order = kDroneSortingOrder;
    auto* parcel = engine::GameObject::create("Parcel", &hover->transform());
    parcel->transform().setLocalPosition({0, -0.7f, 0});
    // The orders stack the parts from back to front: crate 300, icon 301, body 302, face 303,
    // rotors 304. The body therefore covers the top of the parcel.
    part("Crate", *parcel, "Drone/parcel", {}, order);
    drone->parcelIcon = part("Icon", *parcel, "Hud/gold", {0, -0.1f, 0}, order + 1);
    drone->parcelIcon->transform().setLocalScale({0.42f, 0.42f, 1});
    // The crate and the icon share this parent, so grant removes both by switching off one object.
    drone->parcel = parcel;
    // setData indexes this list with the DroneKind's number, so the pictures must stay in the
    // order of that enum.
    drone->parcelSprites = {engine::Sprite::load("Hud/gold"), engine::Sprite::load("Hud/gem"),
                            engine::Sprite::load("Hud/egg")};
    part("Body", *hover, "Drone/drone_body", {0, 0.1f, 0}, order + 2);
    part("Face", *hover, "Drone/face_happy", {0, 0.14f, 0}, order + 3);
    part("RotorL", *hover, "Drone/rotor_a", {-0.5f, 0.51f, 0}, order + 4);
    part("RotorR", *hover, "Drone/rotor_a", {0.5f, 0.51f, 0}, order + 4);
    drone->aniModel_ = model->addComponent<engine::Animator>(kDroneController);
    model->setActive(false);
    return drone;
}

engine::Prefab GiftPrefabs::dropBox() {
    engine::Prefab prefab;
    prefab.name = "DropBox";
    // Copies must start switched off: the box's onEnable counts itself and plays its sound through
    // a kit that the spawner hands over first.
    prefab.active = false;
    prefab.build = buildBox;
    return prefab;
}

}  // namespace farm
