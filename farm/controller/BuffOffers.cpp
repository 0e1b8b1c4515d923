/*
 * Turns the model's answers about three timed buffs into offers, timers and icons. offer() builds
 * a description with callbacks and hands it to the popup; taking it leads back into startBuff(),
 * which asks the model and redraws when it agrees. follow() receives the model's step, puts the
 * eggs it asks for in the basket and redraws too. No remaining time is kept here: show() reads it
 * from the model at every redraw.
 */
#include "farm/controller/BuffOffers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/egg/Egg.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Refusal.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/util/Toasts.h"

namespace farm {

namespace {

// The duration as the offer writes it: whole seconds without decimals.
std::string secondsText(float seconds) {
    char text[32];
    // The size limit keeps the cast to int in range. 120 takes this branch and gives "120"; 150.5
    // takes the other and stays "150.5".
    if (std::floor(seconds) == seconds && std::fabs(seconds) < 1e9f)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(seconds));
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

std::string fill(const char* pattern, float seconds) {
    std::string out = pattern;
    const std::size_t at = out.find("{0}");
    // Only the first {0} is filled, and a pattern without one comes back unchanged.
    if (at != std::string::npos) out.replace(at, 3, secondsText(seconds));
    return out;
}

void setFill(const engine::Ref<engine::Image>& image, bool running) {
    if (engine::Image* img = image.get()) {
        const float want = running ? 1.0f : 0.0f;
        // Written only on a difference, since this runs at every redraw.
        if (img->fillAmount() != want) img->setFillAmount(want);
    }
}

void setTimer(const engine::Ref<engine::Text>& text, const engine::Ref<engine::GameObject>& plate,
              bool running, float left) {
    if (engine::GameObject* p = plate.get(); p && p->activeSelf() != running) p->setActive(running);
    engine::Text* t = text.get();
    if (!t) return;
    std::string want = running ? BuffOffers::buffTimeText(left) : std::string();
    if (t->text() != want) t->setText(std::move(want));
}

}  // namespace

std::string BuffOffers::buffTimeText(float seconds) {
    // Fractions are cut, not rounded: 125.7 becomes 125, then 2 minutes and 5 seconds. Zero or
    // less shows 00:00, and the cap keeps the cast within int. From 100 minutes on the text grows
    // wider: 6000 seconds give 100:00.
    const int whole = seconds > 0 ? static_cast<int>(std::min(seconds, 6000000.0f)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

std::string BuffOffers::autoEggBuffText(float seconds) {
    return fill("{0}초 동안 자동으로\n알을 회수합니다!", seconds);
}

std::string BuffOffers::outEggBuffText(float seconds) {
    return fill("{0}초 동안 알 낳는\n속도가 10배 빨라지고 알을 자동으로 회수 합니다!", seconds);
}

std::string BuffOffers::rareRewardText() {
    return fill("광고를 보시면 {0}초마다\n파란보석을 드립니다!", buffs::kRareRewardCooldown);
}

// ---- set-up

void BuffOffers::resumeAtSetUp() {
    if (resume) resume(*this);
}

// ---- offers

void BuffOffers::offer(Buff b) {
    const FarmModel& m = model();
    // Nothing opens while the boost runs.
    if (m.buffRunning(b)) return;
    BuffOffer offer;
    offer.buff = b;
    switch (b) {
        case Buff::AutoEggInput:
            // The gauge step runs from 0 to 4 and then starts over: grant level 7 shows 2, level
            // 10 shows 0.
            offer.sliderValue = m.grantLevel(b) % 5;
            offer.content = autoEggBuffText(m.buffSeconds(b));
            break;
        case Buff::OutEggSpeedDouble:
            offer.sliderValue = m.grantLevel(b) % 5;
            offer.content = outEggBuffText(m.buffSeconds(b));
            break;
        case Buff::RareReward:
            offer.sliderValue = m.rareRewardAmount();
            offer.content = rareRewardText();
            break;
    }
    // The popup may call these later, so they hold a Ref and look it up each time; if it is empty,
    // adCall does nothing and the other two answer false.
    const engine::Ref<BuffOffers> self(this);
    offer.adCall = [self, b] {
        if (BuffOffers* offers = self.get()) offers->startBuff(b, 0);
    };
    offer.gemCall = [self, b](int price) {
        BuffOffers* offers = self.get();
        return offers && offers->startBuff(b, price);
    };
    offer.gemReady = [self, b](int price) {
        const BuffOffers* offers = self.get();
        const FarmModel* m = offers ? offers->modelOrNull() : nullptr;
        return m && m->canStartBuff(b, price) == Refusal::None;
    };
    if (popup) {
        popup(offer);
        return;
    }
    engine::log().warning("buffs: no offer popup for " + offer.content);
}

// ---- starts

bool BuffOffers::startBuff(Buff b, int gemPrice) {
    const Outcome started = model().startBuff(b, gemPrice);
    if (!started) {
        engine::log().info("buffs: a start was refused");
        // A refusal whose text is empty shows no toast; the log line above is then its only trace
        // here.
        if (const char* toast = refusalToast(started.refusal); *toast) toolkit::showToast(toast);
        return false;
    }
    // The one-off effect greets a bought fast-laying buff (not a resumed one).
    if (b == Buff::OutEggSpeedDouble)
        if (engine::GameObject* fx = outEggChickenEffect.get()) {
            // Off before on, so that a burst still showing from an earlier purchase can begin
            // again.
            fx->setActive(false);
            fx->setActive(true);
        }
    show();
    return true;
}

void BuffOffers::effectEnd() {
    if (engine::GameObject* fx = outEggChickenEffect.get()) fx->setActive(false);
}

// Goes to the model directly and not through startBuff(), so no price is passed, no refusal toast
// is shown and no burst is played.
void BuffOffers::resumeSaved() {
    FarmModel& m = model();
    // In the order the saved seconds were always read: fast laying, auto-collect, gem reward.
    for (Buff b : {Buff::OutEggSpeedDouble, Buff::AutoEggInput, Buff::RareReward})
        m.resumeBuff(b, m.savedBuffSeconds(b));
    show();
}

// ---- the frame

void BuffOffers::follow(const BuffStep& step) {
    // A field with fewer eggs than asked for is no problem: the turns that find none do nothing.
    if (auto* eggPool = eggs.get(); eggPool && step.eggsToCollect > 0) {
        // Each egg leaves the field at once, so the next one found is another.
        for (int i = 0; i < step.eggsToCollect; ++i)
            if (Egg* egg = eggPool->getActiveItemEnable()) egg->putInBasket();
    }
    show();
}

void BuffOffers::show() {
    // Without a model the icons and timers are left as they were.
    const FarmModel* m = modelOrNull();
    if (!m) return;
    auto show = [m](Buff b, const engine::Ref<engine::Image>& image,
                    const engine::Ref<engine::Text>& text,
                    const engine::Ref<engine::GameObject>& plate) {
        const bool running = m->buffRunning(b);
        setFill(image, running);
        setTimer(text, plate, running, running ? m->buffLeft(b) : 0);
    };
    show(Buff::AutoEggInput, putEggImage, putEggTimeText, putEggTimePlate);
    show(Buff::OutEggSpeedDouble, outEggChickenImage, outEggChickenTimeText,
         outEggChickenTimePlate);
    show(Buff::RareReward, rareRewardImage, rareRewardTimeText, rareRewardTimePlate);
    // The DJ chicken plays while the chickens lay fast.
    const bool fast = m->fastLaying();
    // Compared first, so the DJ chicken is switched only when its state has to change.
    if (engine::GameObject* dj = djChickenObj.get(); dj && dj->activeSelf() != fast)
        dj->setActive(fast);
}

}  // namespace farm
