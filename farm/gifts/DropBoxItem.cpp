/*
 * Carries a drop box from landing to its return to the pool. Switching the object on counts it in
 * the pool and switching it off counts it out, so the object's active state drives the tally. A
 * tap opens the box directly or hands a rare box's two choices to the popup; both ways end in
 * open, which has the hatched chicken placed and starts the animation. openAniEnd then switches
 * the box off.
 */
#include "farm/gifts/DropBoxItem.h"

#include "data/Tables.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "farm/gifts/GiftTouch.h"
#include "farm/host/ModelHost.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/util/Toasts.h"

namespace farm {

namespace {

using BoxPool = toolkit::PoolingSystemSingle<DropBoxItem>;

}  // namespace

// Registered under a name so that the opening animation can call it at its end.
DropBoxItem::DropBoxItem() {
    registerOperation("openAniEnd", [this] { openAniEnd(); });
}

void DropBoxItem::setData(bool isRare, int rareLv, int basicLv) {
    isRareBox = isRare;
    rareChickenLv = rareLv;
    basicChickenLv = basicLv;
    const data::ResourceData* pictures = data::ResourceData::load();
    const std::string* name =
        pictures ? pictures->getOneSprite(isRare ? "RareBox" : "BasicBox") : nullptr;
    if (engine::SpriteRenderer* sr = boxSprite.get())
        sr->setSprite(engine::Sprite::load(name     ? *name
                                           : isRare ? "Box/rare_box"
                                                    : "Box/basic_box"));
}

// Reaches the pool and the sounds through the kit, so the kit must be set before the box is
// switched on.
void DropBoxItem::onEnable() {
    if (BoxPool* pool = kit.pools.boxes.get()) pool->ActiveCount(pool->ActiveCount() + 1);
    isOpening = false;
    kit.playSound(kLandSound);
}

void DropBoxItem::onDisable() {
    // Not a return to the pool: the app quits or the saved game is reset.
    if (quitCheck) return;
    if (const FieldControl* c = control.get(); c && c->resetting()) return;
    if (BoxPool* pool = kit.pools.boxes.get()) pool->ActiveCount(pool->ActiveCount() - 1);
}

void DropBoxItem::onApplicationQuit() {
    quitCheck = true;
}

void DropBoxItem::openAniEnd() {
    gameObject().setActive(false);
}

void DropBoxItem::open(const ChickenOutcome& hatched) {
    if (!hatched) {
        if (const char* toast = refusalToast(hatched.refusal); *toast) toolkit::showToast(toast);
        return;
    }
    // From here on further taps and late popup choices are turned away, so one box hatches one
    // chicken.
    isOpening = true;
    // The books hold the chicken; the field shows it where the box stood.
    if (MergeDataManager* spawner = chickens.get())
        spawner->CreateChicken(hatched.level, &transform());
    kit.playSound("CK_idle");
    // Without an animator nothing would call openAniEnd, and the opened box would stay on the
    // field and in the count; so it ends at once.
    if (engine::Animator* anim = ani_.get())
        anim->setTrigger("Open");
    else
        openAniEnd();
}

void DropBoxItem::basicChoice() {
    // A popup can answer late, when the box is already opening or switched off; the choice is then
    // dropped before the model is asked.
    if (isOpening || !gameObject().activeInHierarchy()) return;
    open(model().openBasicBox(basicChickenLv));
}

void DropBoxItem::rareChoice() {
    if (isOpening || !gameObject().activeInHierarchy()) return;
    open(model().openRareBox(rareChickenLv));
}

void DropBoxItem::clickDown(engine::Vec2 viewPos) {
    // The books' room, the check the box's opening makes itself.
    const bool room = model().roomForChicken();
    if (room && !isOpening) {
        if (!isRareBox || !openPopup) {
            basicChoice();
            return;
        }
        const engine::Ref<DropBoxItem> self(this);
        RareBoxOffer offer;
        offer.basicLv = basicChickenLv;
        offer.rareLv = rareChickenLv;
        offer.basicChoice = [self] {
            if (DropBoxItem* box = self.get()) box->basicChoice();
        };
        offer.rareChoice = [self] {
            if (DropBoxItem* box = self.get()) box->rareChoice();
        };
        openPopup(offer);
        return;
    }
    // A closed box with no room explains itself and still passes the touch on, so the chicken
    // under it can be picked up. An opening box passes it on without the message.
    if (!room && !isOpening) toolkit::showToast(kFullToast);
    passTouchToChicken(kit.input.get(), viewPos);
}

}  // namespace farm
