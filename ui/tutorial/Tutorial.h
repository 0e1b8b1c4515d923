#pragma once
// The tutorial overlay: the president of the chicken company walks a new farmer through the farm
// (buy, lay, collect, collect all, sell, merge, take a buff) and hands out the closing gift.
//
// The timeline (assets/Data/TutorialData.json) decides the pacing: a scene shows its lines,
// hands out what it promises, points the hand at what to press, unlocks input and ends. This
// component decides only when the player has done what the step asks: every frame it checks the
// current step's condition and, once it holds, locks input and plays the next scene.
//
// While input is locked a transparent cover over the whole screen takes every touch; while the
// player's turn is open, the cover leaves a hole over what the step needs (the button, or the
// field) and dims the rest.
#include <array>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "farm/host/ModelHost.h"
#include "ui/common/UiContext.h"
#include "ui/tutorial/TutorialScript.h"
#include "ui/tutorial/TutorialTarget.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace farm {
class GameManager;
}

namespace ui {

class ChickenOpenPopup;
class UIManager;

class Tutorial : public engine::Component, public UsesUiContext, public farm::ModelUser {
  public:
    // ---- set by the scene builder
    const data::TutorialData* timeline = nullptr;
    engine::Ref<farm::GameManager> controller;
    engine::Ref<UIManager> screens;
    engine::Ref<ChickenOpenPopup> chickenPopup;  // the merge step counts only while it is shut
    engine::Ref<engine::Text> scriptText;
    engine::Ref<engine::RectTransform> hand;
    // The cover's four parts around the hole: above, below, left and right of it.
    std::array<engine::Ref<engine::Image>, 4> cover;

    int scriptNum = 0;  // the next line to show
    TutorialState state = TutorialState::Start;
    TutorialState agoState = TutorialState::None;

    // ---- the timeline's operations
    void messageCall();
    void nextState();
    void clickLockOn();
    void clickLockOff();
    void egginLockOff();
    void eggInAll();
    void chickenCreate(int count);
    void buyerCall();
    void endTutorial();

    // Whether the current step is done.
    bool stepMet() const;
    // The line on screen (-1: none yet) and its text.
    int lineShown() const { return scriptNum - 1; }
    std::string lineText() const;
    // The player's turn: no scene plays and input is open.
    bool waitingForPlayer() const { return !playing_ && !locked_; }
    const PointTarget& pointer() const { return pointer_; }

    void start() override;
    void update() override;
    void lateUpdate() override;

  private:
    engine::Routine playScene(std::size_t index);
    void call(const std::string& name);
    void takeClosingGift(bool afterVideo);
    void showPointer();

    std::size_t scene_ = 0;
    bool playing_ = false;
    bool locked_ = true;
    std::vector<std::string> targets_;
    PointTarget pointer_;
    float handTime_ = 0;
};

}  // namespace ui
