// The farm controller's timed buffs: the three offers, their starts, the frame that collects the
// eggs they ask for, and their icons and timers on the head-up display. The running state and
// the seconds left are the farm model's (it also stamps the times); the display reads them.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "farm/controller/GameManager.h"
#include "farm/controller/HudPools.h"
#include "farm/egg/Egg.h"
#include "farm/host/ModelHost.h"
#include "toolkit/pool/PoolingSystem.h"
#include "toolkit/util/Toasts.h"

namespace farm {

namespace {

// The duration as the offer writes it: whole seconds without decimals.
std::string secondsText(float seconds) {
    char text[32];
    if (std::floor(seconds) == seconds && std::fabs(seconds) < 1e9f)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(seconds));
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

std::string fill(const char* pattern, float seconds) {
    std::string out = pattern;
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, secondsText(seconds));
    return out;
}

void setFill(const engine::Ref<engine::Image>& image, bool running) {
    if (engine::Image* img = image.get()) {
        const float want = running ? 1.0f : 0.0f;
        if (img->fillAmount() != want) img->setFillAmount(want);
    }
}

void setTimer(const engine::Ref<engine::Text>& text, const engine::Ref<engine::GameObject>& plate,
              bool running, float left) {
    if (engine::GameObject* p = plate.get(); p && p->activeSelf() != running) p->setActive(running);
    engine::Text* t = text.get();
    if (!t) return;
    std::string want = running ? GameManager::buffTimeText(left) : std::string();
    if (t->text() != want) t->setText(std::move(want));
}

}  // namespace

std::string GameManager::buffTimeText(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(std::min(seconds, 6000000.0f)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}

std::string GameManager::autoEggBuffText(float seconds) {
    return fill("{0}초 동안 자동으로\n알을 회수합니다!", seconds);
}

std::string GameManager::outEggBuffText(float seconds) {
    return fill("{0}초 동안 알 낳는\n속도가 10배 빨라지고 알을 자동으로 회수 합니다!", seconds);
}

std::string GameManager::rareRewardText() {
    return fill("광고를 보시면 {0}초마다\n파란보석을 드립니다!", buffs::kRareRewardCooldown);
}

// ---- offers

void GameManager::putEggBuff() {
    offerBuff(Buff::AutoEggInput);
}

void GameManager::outEggChickenBuff() {
    offerBuff(Buff::OutEggSpeedDouble);
}

void GameManager::rareReward() {
    offerBuff(Buff::RareReward);
}

void GameManager::offerBuff(Buff b) {
    const FarmModel& m = model();
    // Nothing opens while the boost runs.
    if (m.buffRunning(b)) return;
    BuffOffer offer;
    offer.buff = b;
    switch (b) {
        case Buff::AutoEggInput:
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
    const engine::Ref<GameManager> self(this);
    offer.adCall = [self, b] {
        if (GameManager* gm = self.get()) gm->startBuff(b, 0);
    };
    offer.gemCall = [self, b](int price) {
        GameManager* gm = self.get();
        return gm && gm->startBuff(b, price);
    };
    offer.gemReady = [self, b](int price) {
        const GameManager* gm = self.get();
        const FarmModel* m = gm ? gm->modelOrNull() : nullptr;
        return m && m->canStartBuff(b, price) == Refusal::None;
    };
    if (buffOfferPopup) {
        buffOfferPopup(offer);
        return;
    }
    engine::log().warning("buffs: no offer popup for " + offer.content);
}

// ---- starts

bool GameManager::putEggBuffCall(int gemPrice) {
    return startBuff(Buff::AutoEggInput, gemPrice);
}

bool GameManager::outEggChickenBuffCall(int gemPrice) {
    return startBuff(Buff::OutEggSpeedDouble, gemPrice);
}

bool GameManager::rareRewardCall(int gemPrice) {
    return startBuff(Buff::RareReward, gemPrice);
}

bool GameManager::startBuff(Buff b, int gemPrice) {
    const Outcome started = model().startBuff(b, gemPrice);
    if (!started) {
        engine::log().info("buffs: a start was refused");
        if (const char* toast = refusalToast(started.refusal); *toast) toolkit::showToast(toast);
        return false;
    }
    // The one-off effect greets a bought fast-laying buff (not a resumed one).
    if (b == Buff::OutEggSpeedDouble)
        if (engine::GameObject* fx = outEggChickenEffect.get()) {
            fx->setActive(false);
            fx->setActive(true);
        }
    showBuffs();
    return true;
}

void GameManager::sunpungEffectEnd() {
    if (engine::GameObject* fx = outEggChickenEffect.get()) fx->setActive(false);
}

void GameManager::resumeSavedBuffs() {
    FarmModel& m = model();
    m.resumeBuff(Buff::OutEggSpeedDouble, outEggChickenBuffTime);
    m.resumeBuff(Buff::AutoEggInput, putEggBuffTime);
    m.resumeBuff(Buff::RareReward, rareRewardTime);
    showBuffs();
}

// ---- the frame

void GameManager::followBuffs(const BuffStep& step) {
    if (step.eggsToCollect > 0 && toolkit::PoolingSystemSingle<Egg>::HasInstance()) {
        auto* eggs = toolkit::PoolingSystemSingle<Egg>::Instance();
        // Each egg leaves the field at once, so the next one found is another.
        for (int i = 0; i < step.eggsToCollect; ++i)
            if (Egg* egg = eggs->getActiveItemEnable()) egg->putInBasket();
    }
    showBuffs();
}

void GameManager::showBuffs() {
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
    if (engine::GameObject* dj = djChickenObj.get(); dj && dj->activeSelf() != fast)
        dj->setActive(fast);
}

}  // namespace farm
