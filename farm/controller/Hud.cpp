/*
 * Turns the amounts in the farm's model and the counts of the field's pools into counter texts,
 * gauge fills, menu badges and icon flights. The show methods read the current values afresh and
 * keep no copy, so repeating one is harmless. The three amount texts have a second route: after
 * followLedger, the ledger's change lists write them directly with the value they pass. Widget
 * handles are tested before use, so a scene that lacks one still shows the rest.
 */
#include "farm/controller/Hud.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "farm/controller/HudPools.h"
#include "farm/ledger/TycoonDataManager.h"
#include "toolkit/fx/ParticleManager.h"
#include "toolkit/util/Utility.h"

namespace farm {

namespace {

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

// At least two digits, zero-padded, the sign in front: 5 -> "05", -5 -> "-05".
std::string pad2(std::int64_t v) {
    const bool negative = v < 0;
    // Through unsigned so the lowest value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    // The size test also guards the subtraction: with three digits, 2 - 3 would wrap to a huge
    // unsigned count.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string units(std::int64_t value) {
    return toolkit::Utility::costLongToString(value, 10000);
}

std::string eggCountLine(int active, int max) {
    return std::to_string(active) + "/" + std::to_string(max);
}

// Both numbers are padded here, unlike the egg line: 7 of 30 reads "07/30", where eggs read
// "7/30".
std::string chickenCountLine(int active, int max) {
    return pad2(active) + "/" + pad2(max);
}

void applyGauge(engine::Slider* slider, engine::Animator* bg, int active, int max) {
    // An empty field maximum counts as full: nothing more fits.
    const float fill =
        max > 0 ? std::min(1.0f, static_cast<float>(active) / static_cast<float>(max)) : 1.0f;
    if (slider) slider->setValue(fill);
    // The exact comparison holds because equal counts divide to exactly 1 and larger ones are
    // capped at it: 45 of 40 warns, while 39 of 40 gives 0.975 and does not.
    if (bg) bg->setBool("Warning", fill == 1.0f);
}

using ThrowCall = void (toolkit::ParticleManager::*)(int, float, engine::Transform*,
                                                     engine::Transform*);

}  // namespace

// Covers later changes; the opening values come from showCounters, which the controller's set-up
// runs afterwards.
void Hud::followLedger(TycoonDataManager& ledger) {
    ledger.goldChangeCall.add([this](std::int64_t v) { setText(goldText, units(v)); }, this);
    ledger.rareChangeCall.add([this](std::int64_t v) { setText(rareText, units(v)); }, this);
    ledger.totalEggChangeCall.add([this](std::int32_t v) { setText(eggTotalAmount, units(v)); },
                                  this);
}

int Hud::eggsOnField() const {
    const HudPools* field = pools.get();
    return field ? field->eggCount() : 0;
}

int Hud::chickensOnField() const {
    const HudPools* field = pools.get();
    return field ? field->chickenCount() : 0;
}

// The gauges are left alone, so a new field maximum also needs showEggCount and showChickenCount;
// the controller gets them by firing the pools' count lists.
void Hud::showCounters() {
    const FarmModel& m = model();
    setText(goldText, units(m.gold()));
    setText(rareText, units(m.gems()));
    setText(eggTotalAmount, units(m.eggs()));
    setText(eggCountText, eggCountLine(eggsOnField(), m.maxEggField()));
    setText(chickenCountText, chickenCountLine(chickensOnField(), m.maxChickenField()));
}

void Hud::showEggGauge() {
    applyGauge(eggCountSlider.get(), eggCountIBg.get(), eggsOnField(), model().maxEggField());
}

void Hud::showChickenGauge() {
    applyGauge(chickenCountSlider.get(), chickenCountIBg.get(), chickensOnField(),
               model().maxChickenField());
}

void Hud::showEggCount() {
    setText(eggCountText, eggCountLine(eggsOnField(), model().maxEggField()));
    showEggGauge();
}

void Hud::showChickenCount() {
    setText(chickenCountText, chickenCountLine(chickensOnField(), model().maxChickenField()));
    showChickenGauge();
}

void Hud::setBadge(Badge badge, bool on) {
    // Indexed by the Badge value, so the order must match the enum: Shop, the first, picks
    // labAlert.
    const engine::Ref<engine::GameObject>* refs[] = {&labAlert, &upgradeAlert, &collectionAlert,
                                                     &questAlert};
    engine::GameObject* go = refs[static_cast<int>(badge)]->get();
    if (go && go->activeSelf() != on) go->setActive(on);
}

void Hud::flyIcons(Counter counter, int count, float time, engine::Transform* target,
                   bool isTargetStart) {
    struct Way {
        ThrowCall call;
        const engine::Ref<engine::GameObject>* icon;
    };
    // Rows follow the Counter order (Gold, Gems, Eggs), not the order in which the header declares
    // the icons.
    const Way ways[] = {{&toolkit::ParticleManager::coinThrowEffectCall, &coinCostTran},
                        {&toolkit::ParticleManager::rareThrowEffectCall, &rareCostTran},
                        {&toolkit::ParticleManager::eggThrowEffectCall, &eggCostTran}};
    const Way& way = ways[static_cast<int>(counter)];
    toolkit::ParticleManager* fx = effects.get();
    engine::GameObject* go = way.icon->get();
    // A handle can still yield an object that is being destroyed, and its transform must not be
    // given to a flight that outlasts it.
    if (!fx || !go || go->destroying()) return;
    engine::Transform* icon = &go->transform();
    // The start goes before the end: a gold reward flies from its target to the coin icon, and a
    // false flag swaps the two.
    if (isTargetStart)
        (fx->*way.call)(count, time, target, icon);
    else
        (fx->*way.call)(count, time, icon, target);
}

}  // namespace farm
