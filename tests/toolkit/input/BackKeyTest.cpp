/*
 * Checks which open panel answers the back key. Panels start switched off and join the system's
 * backBtnList when opened. An injected key plus one engine step makes the panel opened last click
 * its close button, whose handler writes the name to closed and switches the panel off, which
 * takes it off the list. With the list empty, the system's default action runs instead, if one is
 * set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "toolkit/input/BackBtnSystem.h"

namespace toolkit_test {
namespace {

using toolkit::BackBtnSystem;
using toolkit::BackBtnUI;

// Panels as the menus build them: the back reaction clicks the panel's close button, which
// switches the panel off.
class BackKeyTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        sys = engine::GameObject::create("BackBtnSystem")->addComponent<BackBtnSystem>();
    }

    // The panel stays inactive until system and disableBtn are set, because activation is what
    // puts it on the list and runs its enable reaction.
    BackBtnUI* panel(const std::string& name) {
        auto* go = engine::GameObject::create(name);
        go->setActive(false);  // opened later by the test
        auto* p = go->addComponent<BackBtnUI>();
        p->system = sys;
        auto* close = engine::GameObject::create(name + "Close", &go->transform())
                          ->addComponent<engine::Button>();
        // go and name are captured by value, since the handler runs long after panel() has
        // returned.
        close->onClick.add([this, go, name] {
            closed.push_back(name);
            go->setActive(false);
        });
        p->disableBtn = close;
        return p;
    }
    void open(BackBtnUI* p) { p->gameObject().setActive(true); }
    // The injected key takes effect during the step, so a test can check the result as soon as
    // this returns.
    void back() {
        engine::Input::get().injectKey(engine::Key::Back);
        eng().step(1.0f / 60.0f);
    }
    bool isOpen(BackBtnUI* p) const { return p->gameObject().activeSelf(); }

    BackBtnSystem* sys = nullptr;
    std::vector<std::string> closed;
};

TEST_F(BackKeyTest, BackClosesTheLastOpenedPanelThenTheOneBelow) {
    BackBtnUI* shop = panel("Shop");
    BackBtnUI* popup = panel("Popup");
    open(shop);
    open(popup);
    back();
    EXPECT_EQ(closed, std::vector<std::string>{"Popup"});
    EXPECT_TRUE(isOpen(shop));
    back();
    EXPECT_EQ(closed, (std::vector<std::string>{"Popup", "Shop"}));
    EXPECT_TRUE(sys->backBtnList.empty());
    back();  // nothing open and no default: nothing happens
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(BackKeyTest, APanelClosedByItsOwnButtonLeavesTheStack) {
    BackBtnUI* shop = panel("Shop");
    BackBtnUI* popup = panel("Popup");
    open(shop);
    open(popup);
    // No engine step lies between this click and the size check, so the panel has to leave the
    // list while it is being switched off, not a frame later.
    popup->disableBtn->onClick();  // the player taps the close button
    ASSERT_EQ(sys->backBtnList.size(), 1u);
    back();
    EXPECT_EQ(closed, (std::vector<std::string>{"Popup", "Shop"}));
}

TEST_F(BackKeyTest, WithNoPanelTheDefaultRuns) {
    int defaults = 0;
    sys->defualtBackBtn = [&] { ++defaults; };
    BackBtnUI* shop = panel("Shop");
    open(shop);
    back();
    // The first press went to the shop. The default is due at the second one, when the list is
    // empty.
    EXPECT_EQ(defaults, 0);
    back();
    EXPECT_EQ(defaults, 1);
}

TEST_F(BackKeyTest, ReactionsSwitchTheirListsAndClickTheirButtons) {
    auto* badge = engine::GameObject::create("Badge");
    auto* dim = engine::GameObject::create("Dim");
    dim->setActive(false);
    auto* hint = engine::GameObject::create("Hint");
    int enableClicks = 0;
    auto* enableBtn = engine::GameObject::create("Sfx")->addComponent<engine::Button>();
    enableBtn->onClick.add([&] { ++enableClicks; });

    BackBtnUI* shop = panel("Shop");
    shop->enableBtn = enableBtn;
    shop->enableOnList = {dim};
    shop->enableOffList = {badge};
    shop->disableOnList = {hint};
    shop->disableOffList = {dim};
    // Starts off, so that finding it on later proves the back reaction went through disableOnList.
    hint->setActive(false);

    open(shop);
    EXPECT_TRUE(dim->activeSelf());
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(enableClicks, 1);

    // dim is in enableOnList and in disableOffList. It can end up on only if the enable reaction
    // runs after the back reaction has dealt with its own lists.
    dim->setActive(false);
    back();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(closed, std::vector<std::string>{"Shop"});
    // Switching off runs the enable reaction again, not the back reaction.
    EXPECT_EQ(enableClicks, 2);
    EXPECT_TRUE(dim->activeSelf());
}

TEST_F(BackKeyTest, TearingDownAnOpenPanelSwitchesNothingOn) {
    auto* dim = engine::GameObject::create("Dim");
    BackBtnUI* shop = panel("Shop");
    shop->enableOnList = {dim};
    open(shop);
    // Switching a panel off runs its enable reaction, which would turn dim on again. With dim off
    // beforehand, such a reaction during the teardown would show.
    dim->setActive(false);
    engine::GameObject::destroy(&shop->gameObject());
    eng().step(1.0f / 60.0f);
    EXPECT_FALSE(dim->activeSelf());
    EXPECT_TRUE(sys->backBtnList.empty());
}

}  // namespace
}  // namespace toolkit_test
