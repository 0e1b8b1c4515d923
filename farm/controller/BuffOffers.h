#pragma once
// The three timed buffs' side of the game scene: their offers (what a popup is handed), their
// starts through the farm's model, the eggs their frame asks to collect, and their icons, timers,
// the DJ chicken and the fast-laying burst. Whether a buff runs and for how long is the model's
// alone; this reads it. The scene builder fills the references and hands it to the controller.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "farm/host/ModelHost.h"
#include "farm/model/Buffs.h"
#include "toolkit/pool/PoolRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace farm {

class Egg;

// What a buff offer hands to its popup: the gauge step (the gems for the gem reward), the text,
// and the two ways to take it.
struct BuffOffer {
    Buff buff = Buff::AutoEggInput;
    int sliderValue = 0;
    std::string content;
    std::function<void()> adCall;             // after a video (in the tutorial, at once)
    std::function<bool(int price)> gemCall;   // paid with gems; false when refused
    std::function<bool(int price)> gemReady;  // the model would take the gems now
};

class BuffOffers : public engine::Component, protected ModelUser {
  public:
    // Set by the scene builder where the offer popups stand. Unset: the offer is logged only.
    std::function<void(const BuffOffer&)> popup;
    // Run at set-up: the builder's resumes the saved buffs (resumeSaved).
    std::function<void(BuffOffers&)> resume;
    // The field's eggs, which the auto-collect buff puts in the basket; set by the scene builder.
    toolkit::PoolRef<Egg> eggs;

    // Each buff's ring, its timer text and the plate behind it, shown while it runs.
    engine::Ref<engine::Image> putEggImage, outEggChickenImage, rareRewardImage;
    engine::Ref<engine::Text> putEggTimeText, outEggChickenTimeText, rareRewardTimeText;
    engine::Ref<engine::GameObject> putEggTimePlate, outEggChickenTimePlate, rareRewardTimePlate;
    // The DJ chicken plays while the chickens lay fast; the burst greets a bought fast-laying buff.
    engine::Ref<engine::GameObject> djChickenObj, outEggChickenEffect;

    // Set-up: runs `resume`.
    void resumeAtSetUp();
    // The buffs the last run saved go on (the model's savedBuffSeconds), without new grants.
    void resumeSaved();
    // A buff's button: opens its offer unless it runs.
    void offer(Buff b);
    // Starts a buff, paid with gemPrice gems (0: a video); a refusal shows its toast.
    bool startBuff(Buff b, int gemPrice);
    // The end of the one-off fast-laying burst.
    void effectEnd();
    // The buffs' part of the model's frame: collect the eggs they ask for, show the timers.
    void follow(const BuffStep& step);

    // "02:05" for 125.7 seconds.
    static std::string buffTimeText(float seconds);
    // The offer texts, filled with the duration ("120", "150.5").
    static std::string autoEggBuffText(float seconds);
    static std::string outEggBuffText(float seconds);
    // The gem reward's, with its real cool-down ("300").
    static std::string rareRewardText();

  private:
    void show();
};

}  // namespace farm
