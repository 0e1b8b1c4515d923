// Callback lists changed while they run, owner-bound callbacks, and handles to scene objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/Callbacks.h"

namespace enginetest {
namespace {

using engine::CallbackId;
using engine::CallbackList;
using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;

TEST(CallbackListTest, RunsInOrderWithTheArguments) {
    CallbackList<int, const std::string&> list;
    std::vector<std::string> seen;
    // Each entry joins a letter for the callback with both arguments, so one comparison checks the
    // order and the values passed.
    list.add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    list.add([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
    list(7, "x");
    EXPECT_THAT(seen, ElementsAre("a7x", "b7x"));
    EXPECT_EQ(list.size(), 2u);
}

TEST(CallbackListTest, ChangesDuringACallApplyAsDocumented) {
    CallbackList<> list;
    std::vector<std::string> seen;
    // The ids are declared ahead of the callbacks because the first one captures them by reference
    // and reads them only when it runs, after all have been assigned.
    CallbackId second = 0, late = 0;
    CallbackId first = list.add([&] {
        seen.push_back("first");
        list.remove(second);                               // not run in this call
        EXPECT_TRUE(list.remove(first));                   // itself: finishes normally
        late = list.add([&] { seen.push_back("late"); });  // from the next call on
    });
    second = list.add([&] { seen.push_back("second"); });
    list.add([&] { seen.push_back("third"); });
    // The first callback removes the second and itself and adds another, yet the third still gets
    // its turn. The next call therefore finds the third, then the late one at the end.
    list();
    EXPECT_THAT(seen, ElementsAre("first", "third"));
    seen.clear();
    list();
    EXPECT_THAT(seen, ElementsAre("third", "late"));
    // An id that has already been removed is reported as false, not as an error.
    EXPECT_FALSE(list.remove(second));
    EXPECT_FALSE(list.contains(first));
    EXPECT_TRUE(list.contains(late));
}

TEST(CallbackListTest, ClearAndNestedCallsDuringACall) {
    CallbackList<int> list;
    std::vector<int> seen;
    list.add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) list(1);  // a nested call sees the same callbacks
    });
    list.add([&](int depth) {
        seen.push_back(10 + depth);
        if (depth == 0) list.clear();
    });
    list.add([&](int depth) { seen.push_back(20 + depth); });
    // Trace: 0 is recorded, the nested call records 1, 11 and 21, then the outer call goes on with
    // 10. The clear at that point stops the third callback of the outer call, so 20 never appears.
    list(0);
    EXPECT_THAT(seen, ElementsAre(0, 1, 11, 21, 10));
    EXPECT_TRUE(list.empty());
}

class OwnedCallbackTest : public EngineTest {};

TEST_F(OwnedCallbackTest, CallbackOfADestroyedOwnerIsDropped) {
    CallbackList<> list;
    int calls = 0;
    GameObject* owner = make("Owner");
    Probe* ownerProbe = probe(owner, "O");
    // The three callbacks are bound to a component, to its object and to nothing, so both kinds of
    // owner are checked against one that has none.
    list.add([&] { ++calls; }, ownerProbe);
    list.add([&] { ++calls; }, owner);
    list.add([&] { ++calls; });
    GameObject::destroy(owner);
    list();  // the owner lasts until the end of the frame
    EXPECT_EQ(calls, 3);
    step();
    // Counting starts again after the frame that removed the owner: only the unbound callback is
    // left to run.
    calls = 0;
    list();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(OwnedCallbackTest, HandlesReadEmptyOnceTheObjectIsGone) {
    struct Egg : engine::Component {};
    GameObject* go = make("Egg");
    Egg* egg = go->addComponent<Egg>();
    Ref<Egg> r = egg;
    // A handle to a derived component converts to one of its base type and follows the same
    // object.
    Ref<engine::Component> asBase = r;
    Ref<GameObject> rgo = go, copy = rgo, none;
    EXPECT_TRUE(r);
    EXPECT_EQ(asBase.get(), egg);
    EXPECT_TRUE(copy == rgo);
    EXPECT_TRUE(copy == go);
    EXPECT_FALSE(none);
    GameObject::destroy(go);
    EXPECT_EQ(r.get(), egg);  // until the frame ends
    step();
    for (bool alive : {static_cast<bool>(r), static_cast<bool>(asBase), static_cast<bool>(rgo),
                       static_cast<bool>(copy)})
        EXPECT_FALSE(alive);
    // Reading it as alive stops the program (RefTest has the rest).
    EXPECT_DEATH((void)r.operator->(), "Ref<.*Egg> used as if alive, but its object was destroyed");
    // A handle whose object is gone compares equal to one that was never set.
    EXPECT_TRUE(copy == none);
    r.reset();
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace enginetest
