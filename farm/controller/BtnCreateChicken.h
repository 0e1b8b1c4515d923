#pragma once
// The buy button: sells a random chicken for the ledger's rising price, once at the press and
// again and again while held, until the gold runs short (a toast at every repeat) or the field is
// full (one toast, then the repeats stop). Its face shows the model's answer to a purchase now
// (FarmModel::canBuyChicken): active when the gold covers the price and the field has room.
#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "farm/host/ModelHost.h"
#include "toolkit/input/OnClickButtonSystem.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace farm {

class GameManager;
class TycoonDataManager;

class BtnCreateChicken : public toolkit::OnClickButtonSystem, public ModelUser {
  public:
    static constexpr const char* kNoGoldToast = "보유 골드가 부족합니다";
    static constexpr const char* kFieldFullToast = "닭 보유 최대치를 늘려주세요";

    // ---- set by the scene builder
    engine::Ref<engine::Image> btnImage;
    engine::SpritePtr activeSprite, unactiveSprite;
    engine::Ref<engine::Image> coinImage;
    engine::SpritePtr activeCoinSprite, unactiveCoinSprite;
    engine::Ref<engine::Text> chickenCostText;
    engine::Ref<engine::Animator> activeAni;  // may be absent
    engine::Ref<TycoonDataManager> ledger;    // whose price changes the face shows
    engine::Ref<GameManager> gm;              // which books and places a bought chicken

    bool isActiveBtn = true;  // the face shown now

    // Room on the field for another chicken (the books' count).
    bool createStopCheck() override;
    // The face: ready when the model would sell a chicken now.
    void checkActiveBtn();
    // One purchase (the press action).
    void chickenCreateBtn();

    void start() override;
};

}  // namespace farm
