/*
 * Drives the tutorial as a chain of scripted scenes and player steps. A scene plays its timeline
 * actions in order: lines, waits, gifts, pointer targets and named operations, among them the one
 * that advances the state. Once the scene has finished, update tests the current step against the
 * farm model and the field pools. When the step is met it locks input and plays the next scene.
 * Meanwhile lateUpdate redraws the hand and the four-part cover from the lock and the current
 * targets. The closing gift is offered through the drone gift popup, and the tutorial object then
 * switches itself off.
 */
#include "ui/tutorial/Tutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "farm/chicken/Merge_Chicken.h"
#include "farm/controller/GameManager.h"
#include "farm/egg/Egg.h"
#include "farm/egg/EggPrefab.h"
#include "farm/spawner/MergeDataManager.h"
#include "toolkit/input/InputClickSystem2D.h"
#include "toolkit/pool/PoolingSystem.h"
#include "ui/chickens/ChickenOpenPopup.h"
#include "ui/common/UIManager.h"
#include "ui/reward/DroneItemPopup.h"

namespace ui {

namespace {

// The hole and the cover parts are measured in this space, with y growing downwards.
constexpr engine::Vec2 kScreen{1080, 1920};
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kDim{0.08f, 0.05f, 0.02f, 0.5f};
constexpr int kEggsToLay = 5;
constexpr int kEggStockToReach = 15;
constexpr float kPairDragSeconds = 1.4f;

template <class T>
int activeCount(const toolkit::PoolRef<T>& pool) {
    // A pool that is not set counts as empty, which also satisfies a step that waits for zero.
    const auto* p = pool.get();
    return p ? static_cast<int>(p->getActiveList().size()) : 0;
}

// A rect of the cover, in screen pixels (y down), on a parent anchored at its top-left corner.
void placeCover(engine::Image* part, engine::Vec2 min, engine::Vec2 max, engine::Color color) {
    if (!part) return;
    engine::RectTransform* rt = engine::RectTransform::of(part->gameObject());
    // Clamped, because a hole reaching past the screen edge would otherwise give a negative size.
    const engine::Vec2 size{std::max(0.f, max.x - min.x), std::max(0.f, max.y - min.y)};
    // Screen y grows downwards but anchored y grows upwards: a top edge at 500 is placed at -500.
    rt->setAnchoredPosition({min.x, -min.y});
    rt->setSizeDelta(size);
    part->setColor(color);
    // A part blocks touches even when its colour is clear, so an empty part must be taken out of
    // the raycast.
    part->setRaycastTarget(size.x > 0 && size.y > 0);
}

}  // namespace

const char* tutorialStateName(TutorialState s) {
    switch (s) {
        case TutorialState::None:
            return "None";
        case TutorialState::Start:
            return "Start";
        case TutorialState::EggOut:
            return "EggOut";
        case TutorialState::EggIn:
            return "EggIn";
        case TutorialState::EggInAll:
            return "EggInAll";
        case TutorialState::Buyer:
            return "Buyer";
        case TutorialState::Merge:
            return "Merge";
        case TutorialState::Buff:
            return "Buff";
        case TutorialState::End:
            return "End";
    }
    return "?";
}

// ---- the frame

void Tutorial::start() {
    // Locked before the first scene, so the player cannot act until a scene unlocks the input.
    clickLockOn();
    if (!timeline || timeline->scenes.empty()) {
        engine::log().error("tutorial: no timeline; the tutorial ends at once");
        endTutorial();
        return;
    }
    scene_ = 0;
    startRoutine(playScene(scene_));
}

void Tutorial::update() {
    // agoState holds the last completed step, so a step fires once and update then waits for
    // nextState to move on. While a scene plays nothing is tested, so a condition that already
    // holds cannot cut the scene short.
    if (state == agoState || playing_) return;
    if (state < TutorialState::Start || state > TutorialState::Buff || !stepMet()) return;
    clickLockOn();
    agoState = state;
    engine::log().info(std::string("tutorial: step ") + tutorialStateName(state) + " done");
    // From the buff step on the farm runs as usual: laying timers, buyers, gifts.
    if (state == TutorialState::Buff)
        if (farm::GameManager* gm = controller.get()) gm->setTutorial(false);
    // Scene 0 was played by start, so the first completed step plays scene 1. Past the last scene
    // nothing more is started.
    if (++scene_ < timeline->scenes.size()) startRoutine(playScene(scene_));
}

void Tutorial::lateUpdate() {
    showPointer();
}

bool Tutorial::stepMet() const {
    const farm::FarmModel& m = model();
    switch (state) {
        case TutorialState::Start:
            return activeCount(ctx().field.chickens) > 0;
        case TutorialState::EggOut:
            // Counts eggs lying on the field, while the next step counts the eggs booked in stock.
            return activeCount(ctx().field.eggs) >= kEggsToLay;
        case TutorialState::EggIn:
            return m.eggs() >= kEggStockToReach;
        case TutorialState::EggInAll:
            // The eggs have to be placed before the scene leading to this step ends, or the empty
            // field would complete it at once.
            return activeCount(ctx().field.eggs) == 0;
        case TutorialState::Buyer:
            // Met by an empty queue, so buyerCall has to run before update resumes testing.
            return m.buyers().empty();
        case TutorialState::Merge: {
            const ChickenOpenPopup* popup = chickenPopup.get();
            // Waits for the new chicken's popup to go as well, so the next scene does not talk
            // over it.
            return m.highLevel() >= 2 && !(popup && popup->showing());
        }
        case TutorialState::Buff:
            return m.buffRunning(farm::Buff::OutEggSpeedDouble);
        case TutorialState::None:
        case TutorialState::End:
            return false;
    }
    return false;
}

engine::Routine Tutorial::playScene(std::size_t index) {
    using Kind = data::TutorialData::Action::Kind;
    playing_ = true;
    // The action is held by reference across the waits, so the timeline must stay alive and
    // unchanged while a scene plays.
    for (const data::TutorialData::Action& a : timeline->scenes[index].actions) {
        switch (a.kind) {
            case Kind::Say:
                messageCall();
                // With zero seconds the routine does not pause, and the next action follows in the
                // same run.
                if (a.seconds > 0) co_await engine::seconds(a.seconds);
                break;
            case Kind::Wait:
                if (a.seconds > 0) co_await engine::seconds(a.seconds);
                break;
            case Kind::Call:
                call(a.name);
                break;
            case Kind::ChickenCreate:
                chickenCreate(a.count);
                break;
            case Kind::Point:
                // Replaces the earlier targets, so an action with an empty list takes the pointer
                // away.
                targets_ = a.targets;
                break;
        }
    }
    // Cleared after the last action, which lets update begin testing the step.
    playing_ = false;
}

void Tutorial::call(const std::string& name) {
    // Names must match the timeline's spelling exactly; an unknown one is passed over without a
    // message.
    if (name == "messageCall")
        messageCall();
    else if (name == "nextState")
        nextState();
    else if (name == "clickLockOn")
        clickLockOn();
    else if (name == "clickLockOff")
        clickLockOff();
    else if (name == "egginLockOff")
        egginLockOff();
    else if (name == "eggInAll")
        eggInAll();
    else if (name == "buyerCall")
        buyerCall();
    else if (name == "endTutorial")
        endTutorial();
}

// ---- operations

void Tutorial::messageCall() {
    if (scriptNum >= static_cast<int>(kTutorialScript.size())) return;  // the last line stays
    // scriptNum is the index of the next line, so it advances after the text is set.
    if (engine::Text* t = scriptText.get()) t->setText(kTutorialScript[scriptNum]);
    ++scriptNum;
}

std::string Tutorial::lineText() const {
    const int shown = lineShown();
    return shown < 0 ? std::string() : std::string(kTutorialScript[shown]);
}

void Tutorial::nextState() {
    // Relies on the enum values being consecutive and in playing order. There is no upper bound
    // here, so the timeline must not advance past End.
    state = static_cast<TutorialState>(static_cast<int>(state) + 1);
}

void Tutorial::clickLockOn() {
    locked_ = true;
    // Lets go of whatever is being held, so a drag does not carry on under the lock.
    if (auto* input = ctx().input.get()) input->cancleSelectObj();
    if (farm::GameManager* gm = controller.get()) gm->inputLockOn();
}

void Tutorial::clickLockOff() {
    locked_ = false;
    if (farm::GameManager* gm = controller.get()) gm->inputLockOff();
}

void Tutorial::egginLockOff() {
    // A lock of its own: clickLockOff leaves it untouched, so the timeline has to release it
    // separately.
    if (farm::GameManager* gm = controller.get()) gm->isEggInLock = false;
}

void Tutorial::eggInAll() {
    // The model grants the eggs first, and the field then shows what was granted. A refused gift
    // or one without a kind places nothing.
    const farm::TutorialEggs gift = model().giftTutorialEggs();
    if (!gift || !gift.kind) return;
    auto* pool = ctx().field.eggs.get();
    if (!pool) return;
    engine::Random& rng = engine::rng();
    for (int i = 0; i < gift.count; ++i) {
        farm::Egg* egg = pool->newItem(farm::EggPrefab::of(*gift.kind));
        // An egg the pool cannot supply is skipped and the rest are still placed.
        if (!egg) continue;
        // Counted on the field like every egg (the pool's count, the gauge).
        egg->kit.pools = ctx().field;
        const float x = rng.range(-1.f, 1.f), y = rng.range(-1.f, 1.f);
        egg->transform().setPosition({x, y, 0});
        egg->transform().setRotation(0);
        farm::Egg::setData(*egg, *gift.kind);
    }
}

void Tutorial::chickenCreate(int count) {
    // The model's answer decides how many are placed, not the count asked for.
    const farm::HensOutcome hens = model().giftTutorialHens(count);
    if (!hens) return;
    // Booked first; the spawner places what the books already hold.
    if (farm::MergeDataManager* spawner = ctx().chickens.get())
        for (int i = 0; i < hens.count; ++i)
            spawner->CreateChicken(1, nullptr);
}

void Tutorial::buyerCall() {
    model().callTutorialBuyer();
}

void Tutorial::takeClosingGift(bool afterVideo) {
    // The popup runs its close action after a choice, so a watched video calls this with true and
    // then with false. The pending check is there so that the second call does not book another
    // gift.
    if (farm::FarmModel* m = modelOrNull(); m && m->tutorialPending())
        m->finishTutorial(afterVideo);
    // Outside the check, so input is released even when there was nothing left to book.
    if (farm::GameManager* gm = controller.get()) gm->inputLockOff();
}

void Tutorial::endTutorial() {
    targets_.clear();
    // The popup's actions hold this reference and check it when pressed, since the tutorial may be
    // gone by then.
    const engine::Ref<Tutorial> self(this);
    auto take = [self](bool afterVideo) {
        if (Tutorial* t = self.get()) t->takeClosingGift(afterVideo);
    };
    DroneItemPopup* popup = screens ? screens->GiftPopup() : nullptr;
    if (popup) {
        // Closing the popup without choosing takes the basic gift, so the tutorial never stays
        // half finished behind a closed popup.
        popup->setData(
            farm::DroneKind::Rare, farm::FarmModel::kTutorialGems, farm::FarmModel::kTutorialAdGems,
            [take] { take(false); }, [take] { take(true); }, [take] { take(false); },
            kTutorialGiftText, kTutorialGiftTimes);
    } else {
        // Without a popup there is nothing to choose from, so the basic gift is booked straight
        // away.
        take(false);
    }
    engine::log().info("tutorial: finished; the closing gift is offered");
    gameObject().setActive(false);
}

// ---- the hand and the cover

void Tutorial::showPointer() {
    // While locked no target is looked up, so the hand disappears too.
    pointer_ = locked_ ? PointTarget{} : findPointTarget(targets_, ctx().field);
    const bool pointing = pointer_.kind != PointTarget::Kind::None;
    // Locked: the whole screen is covered, clear. The player's turn: a hole over what the step
    // needs, the rest dimmed; with nothing to point at, no cover.
    engine::Vec2 lo{0, kScreen.y}, hi{kScreen.x, kScreen.y};
    engine::Color color = kClear;
    if (!locked_) {
        // With no target the hole is the whole screen, which leaves all four parts empty and lets
        // touches through.
        lo = pointing ? pointer_.holeMin : engine::Vec2{0, 0};
        hi = pointing ? pointer_.holeMax : kScreen;
        color = pointing ? kDim : kClear;
    }
    // Top, bottom, left and right of the hole. For a hole from (400, 900) to (700, 1100) they
    // measure 1080x900, 1080x820, 400x200 and 380x200. When locked, the top part alone covers the
    // full 1080x1920.
    placeCover(cover[0].get(), {0, 0}, {kScreen.x, lo.y}, color);
    placeCover(cover[1].get(), {0, hi.y}, kScreen, color);
    placeCover(cover[2].get(), {0, lo.y}, {lo.x, hi.y}, color);
    placeCover(cover[3].get(), {hi.x, lo.y}, {kScreen.x, hi.y}, color);

    engine::RectTransform* h = hand.get();
    if (!h) return;
    if (h->gameObject().activeSelf() != pointing) h->gameObject().setActive(pointing);
    if (!pointing) {
        // Reset so that the next pointing starts its drag and bob from the beginning.
        handTime_ = 0;
        return;
    }
    handTime_ += engine::time().deltaTime;
    engine::Vec2 at = pointer_.point;
    // On a button the fingertip rests on its lower edge, so the hand hides none of its text.
    if (pointer_.kind == PointTarget::Kind::Button) at.y = pointer_.holeMax.y - 34;
    if (pointer_.kind == PointTarget::Kind::Pair) {
        // The hand drags from one chicken to the other, again and again.
        const float t = std::fmod(handTime_, kPairDragSeconds) / kPairDragSeconds;
        // The factor 1.25 finishes the drag after 80% of the cycle: of 1.4 seconds the hand moves
        // for 1.12 and rests on the second chicken for 0.28.
        at = pointer_.point + (pointer_.to - pointer_.point) * std::min(1.f, t * 1.25f);
    }
    // The absolute sine keeps the offset between 0 and 14 pixels, so the hand dips below its point
    // and does not rise above it.
    const float bob = std::fabs(std::sin(handTime_ * 4.f)) * 14.f;
    h->setAnchoredPosition({at.x, -(at.y + 6 + bob)});
}

}  // namespace ui
