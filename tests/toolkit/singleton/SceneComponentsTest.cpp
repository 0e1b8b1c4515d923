/*
 * Tests two scene helpers: one that calls init on components at or below its object, and one that
 * relays an object's life moments to registered callbacks. Both parts follow the same scheme:
 * objects are built and wired first, then activation, frame steps or destruction drive them, and
 * the order of entries in a local string vector is compared with the expected order. Components
 * and callbacks refer to those vectors by pointer or reference, so the vectors have to outlive the
 * last call that appends to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "toolkit/singleton/HostLifeCall.h"
#include "toolkit/singleton/I_Init.h"
#include "toolkit/singleton/InitParent.h"

namespace toolkit_test {
namespace {

// init dereferences calls without a check, so the pointer must be set before the scene start or
// activation that triggers init; addPopup does this right after adding the component.
struct Popup : engine::Component, toolkit::I_Init {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    int inits = 0;
    void init() override {
        ++inits;
        calls->push_back(tag);
    }
};

Popup* addPopup(engine::GameObject& go, std::vector<std::string>& calls, std::string tag) {
    auto* p = go.addComponent<Popup>();
    p->calls = &calls;
    p->tag = std::move(tag);
    return p;
}

using InitParentTest = EngineTest;

TEST_F(InitParentTest, InitsActivePopupsOnceEachDepthFirst) {
    std::vector<std::string> calls;
    Popup* hidden = nullptr;
    Popup* underHidden = nullptr;
    loadScene([&](engine::Scene&) {
        auto* ui = engine::GameObject::create("UI");
        ui->addComponent<toolkit::InitParent>();
        addPopup(*ui, calls, "ui");
        auto* menu = engine::GameObject::create("Menu", &ui->transform());
        addPopup(*menu, calls, "menu");
        addPopup(*menu, calls, "menu2");
        auto* off = engine::GameObject::create("Hidden", &ui->transform());
        hidden = addPopup(*off, calls, "hidden");
        // Inner is not switched off itself but sits below an inactive parent, so underHidden shows
        // that the whole ancestry counts, not only the object's own flag.
        underHidden =
            addPopup(*engine::GameObject::create("Inner", &off->transform()), calls, "underHidden");
        off->setActive(false);
        auto* plain = engine::GameObject::create("Plain", &ui->transform());
        addPopup(*engine::GameObject::create("Deep", &plain->transform()), calls, "deep");
        addPopup(*engine::GameObject::create("Last", &ui->transform()), calls, "last");
    });
    // Both components on Menu run before its siblings are entered. Plain adds no entry of its own,
    // yet its child Deep is still reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "menu", "menu2", "deep", "last"}));

    // Showing the popup later does not initialise it: init belongs to scene start.
    hidden->gameObject().setActive(true);
    eng().stepFrames(2);
    EXPECT_EQ(hidden->inits, 0);
    EXPECT_EQ(underHidden->inits, 0);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(InitParentTest, InactiveParentInitsAtItsFirstActivationOnly) {
    std::vector<std::string> calls;
    auto* root = engine::GameObject::create("UI");
    root->setActive(false);
    root->addComponent<toolkit::InitParent>();
    addPopup(*engine::GameObject::create("Menu", &root->transform()), calls, "menu");
    EXPECT_TRUE(calls.empty());

    // The first activation logs "menu" once; going off and on again must add nothing, or the
    // comparison below would see a second entry.
    root->setActive(true);
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(calls, std::vector<std::string>{"menu"});
}

using HostLifeCallTest = EngineTest;

TEST_F(HostLifeCallTest, RelaysEachMomentWithTheObjectsTransform) {
    auto* go = engine::GameObject::create("SoundTarget");
    go->setActive(false);  // so the lists can be filled before the creation moment
    auto* host = go->addComponent<toolkit::HostLifeCall>();
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        // what is copied because it is a parameter of record and is gone by the time the callback
        // runs; the string literals it points to last for the whole program.
        return [&seen, what, go](engine::Transform& t) {
            EXPECT_EQ(&t, &go->transform());
            seen.push_back(what);
        };
    };
    host->creationCall.add(record("create"));
    host->firstFrameCall.add(record("first"));
    host->activationCall.add(record("on"));
    host->deactivationCall.add(record("off"));
    host->destructionCall.add(record("destroy"));

    go->setActive(true);
    eng().stepFrames(2);
    go->setActive(false);
    go->setActive(true);
    engine::GameObject::destroy(go);
    // Destroying an active object gives "off" before "destroy"; the step lets the pending
    // destruction finish before the list is compared.
    eng().stepFrames(1);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"create", "on", "first", "off", "on", "off", "destroy"}));
}

}  // namespace
}  // namespace toolkit_test
