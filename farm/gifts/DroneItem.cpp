/*
 * Runs one gift drone's trip from setData to endCall and settles its gift when it is tapped.
 * setData arms the trip, update advances a flight clock scaled by moveSpeed, and showAt turns that
 * clock into a place and an opacity for the visible child, while the root stays at the start
 * point. A tap stops the clock and builds an offer whose callbacks lead back into grant and
 * moveStart. The gift must be granted before the flight resumes, because moveStart reads isOpen to
 * choose the speed.
 */
#include "farm/gifts/DroneItem.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/gifts/GiftTouch.h"
#include "farm/host/ModelHost.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/util/Toasts.h"

namespace farm {

namespace {

void playOn(const FieldKit& kit, engine::AudioSource* source, const char* sound) {
    toolkit::SoundManager* manager = kit.sounds.get();
    if (manager && source) manager->callSound(FieldKit::kSoundBank, sound, *source);
}

}  // namespace

// Switches off the visible child, not this object, so the component stays alive and setData can
// send the drone out again.
void DroneItem::awake() {
    if (engine::GameObject* go = droneObj.get()) go->setActive(false);
}

engine::Vec3 DroneItem::dronePosition() const {
    engine::GameObject* go = droneObj.get();
    return go ? go->transform().position() : transform().position();
}

// Places the root, from which the flight's points are measured. The facing scale sits on the root
// too, so it mirrors the path with the picture: under `right`, a flight point at x = 2 lies 2 to
// the left of the start.
void DroneItem::setPosition(engine::Vec3 position) {
    transform().setPosition(position);
    transform().setLocalScale(engine::rng().value() > 0.5f ? right : left);
}

void DroneItem::setData(DroneKind kind, std::int32_t amountBasic, std::int32_t amountAD) {
    itemKind = kind;
    basicAmount = amountBasic;
    adAmount = amountAD;
    isOnEnable = true;
    isOpen = false;
    flightTime = 0;
    // Must come after the isOpen reset: a flag left from the last trip would start this one at the
    // taken speed.
    moveStart();
    const auto index = static_cast<std::size_t>(kind);
    if (engine::SpriteRenderer* icon = parcelIcon.get(); icon && index < parcelSprites.size())
        icon->setSprite(parcelSprites[index]);
    if (engine::GameObject* p = parcel.get()) p->setActive(true);
    if (engine::GameObject* go = droneObj.get()) go->setActive(true);
    // Moves the reused drone back to its first point now; until the next update it would otherwise
    // stand where the last trip left it.
    showAt(0);
    if (engine::Animator* body = aniModel_.get()) body->setBool("Idle", true);
    playOn(kit, audioSource.get(), kFlySound);
}

void DroneItem::moveStart() {
    moveSpeed = isOpen ? flight.takenSpeed() : 1.0f;
}

void DroneItem::movePause() {
    moveSpeed = 0;
}

void DroneItem::endCall() {
    isOnEnable = false;
    moveSpeed = 0;
    if (engine::Animator* body = aniModel_.get()) body->setBool("Idle", false);
    if (engine::GameObject* go = droneObj.get()) go->setActive(false);
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}

void DroneItem::update() {
    // A paused drone has speed 0 but is still out, so while its popup is open the flight neither
    // advances nor ends.
    if (!isOnEnable || moveSpeed <= 0) return;
    flightTime += engine::time().deltaTime * moveSpeed;
    if (flightTime >= flight.seconds()) {
        endCall();
        return;
    }
    showAt(flightTime);
}

void DroneItem::showAt(float t) {
    if (engine::GameObject* go = droneObj.get()) {
        const engine::Vec2 p = flight.at(t);
        go->transform().setLocalPosition({p.x, p.y, 0});
    }
    setAlpha(flight.alpha(t));
}

void DroneItem::setAlpha(float a) {
    engine::GameObject* go = droneObj.get();
    if (!go) return;
    for (engine::SpriteRenderer* r : go->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Color c = r->color();
        c.a = a;
        r->setColor(c);
    }
}

// The model decides first. A refusal leaves isOpen false and the parcel in place, so the drone can
// be tapped again.
void DroneItem::grant(std::int64_t amount) {
    const Outcome taken = model().takeDroneGift(itemKind, amount);
    if (!taken) {
        if (const char* toast = refusalToast(taken.refusal); *toast) toolkit::showToast(toast);
        return;
    }
    // The icons and the burst start from the visible drone; the root is still at the flight's
    // start.
    engine::GameObject* go = droneObj.get();
    engine::Transform* from = go ? &go->transform() : &transform();
    if (FieldControl* c = control.get())
        c->flyRewardIcons(itemKind, kRewardIcons, kRewardFlight, from);
    // The parcel bursts open.
    if (auto* fx = kit.effects.get()) fx->chickenCreateParticleCall(from->position());
    if (engine::GameObject* p = parcel.get()) p->setActive(false);
    if (engine::Animator* body = aniModel_.get()) body->setTrigger("Angry");
    playOn(kit, audioSource.get(), kAngrySound);
    isOpen = true;
}

void DroneItem::clickDown(engine::Vec2 viewPos) {
    if (!isOnEnable) return;
    if (isOpen) {
        passTouchToChicken(kit.input.get(), viewPos);
        return;
    }
    movePause();
    // The popup may outlive the drone, so each callback goes through a Ref and does nothing once
    // the drone is gone.
    const engine::Ref<DroneItem> self(this);
    DroneOffer offer;
    offer.kind = itemKind;
    offer.basic = basicAmount;
    offer.ad = adAmount;
    offer.basicGrant = [self] {
        if (DroneItem* d = self.get()) d->grant(d->basicAmount);
    };
    offer.adGrant = [self] {
        if (DroneItem* d = self.get()) d->grant(d->adAmount);
    };
    offer.resume = [self] {
        if (DroneItem* d = self.get()) d->moveStart();
    };
    if (openPopup) {
        openPopup(offer);
        return;
    }
    // Nowhere to offer it: the plain gift, as its basic button would.
    engine::log().warning("drone: no popup; the basic gift is paid");
    // Grant first: it sets isOpen, so the resume picks the taken speed. After a refusal the drone
    // goes on at speed 1.
    offer.basicGrant();
    offer.resume();
}

// The touch collider is on the visible child while the drone's state is on the root, so touches
// are handed across.
void DroneTouch::clickDown(engine::Vec2 viewPos) {
    if (DroneItem* d = drone.get()) d->clickDown(viewPos);
}

void DroneTouch::clickDrag(engine::Vec2 viewPos) {
    if (DroneItem* d = drone.get()) d->clickDrag(viewPos);
}

void DroneTouch::clickUp(engine::Vec2 viewPos) {
    if (DroneItem* d = drone.get()) d->clickUp(viewPos);
}

}  // namespace farm
