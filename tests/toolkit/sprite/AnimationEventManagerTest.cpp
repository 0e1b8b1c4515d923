/*
 * Checks that a tagged animation event is passed on as by-name calls to the matching entries of an
 * event list. Tests fill relay->eventList, raise events through clipEvent and then read what the
 * Receiver components on other objects have recorded. An entry gives the tag, the receiver, the
 * operation name, whether it is enabled and whether it stays enabled after firing.
 */
#include "toolkit/sprite/AnimationEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimEventReceiver.h"
#include "engine/core/GameObject.h"
#include "toolkit/ToolkitTestSupport.h"

namespace toolkit_test {
namespace {

using Relay = toolkit::AnimationEventManager;

// Counts the by-name calls it receives.
struct Receiver : engine::Component {
    std::vector<std::string> calls;
    Receiver() {
        // op is captured by value because the loop variable is gone when an operation runs; the
        // literals it points to live as long as the program.
        for (const char* op : {"Hop", "Squawk"})
            registerOperation(op, [this, op] { calls.emplace_back(op); });
    }
};

class AnimationEventManagerTest : public EngineTest {
  protected:
    // Runs before each test, so relay is a new component and no entry switched off by one test
    // carries over to the next.
    void SetUp() override {
        EngineTest::SetUp();
        loadScene([](engine::Scene&) {});
        auto* actor = engine::GameObject::create("Chicken");
        relay = actor->addComponent<Relay>();
    }
    Receiver* receiver(const char* name) {
        return engine::GameObject::create(name)->addComponent<Receiver>();
    }
    // The way a clip's event reaches the actor: by name, with the tag as its string.
    void clipEvent(const std::string& tag) {
        // A false result fails the test here, so an event that nobody accepted cannot pass for an
        // entry that was skipped.
        EXPECT_TRUE(engine::sendAnimEvent(relay->gameObject(), "EventCall", tag));
    }
    Relay* relay = nullptr;
};

TEST_F(AnimationEventManagerTest, AOneShotEntryFiresOnceAManyTimesEntryEveryTime) {
    Receiver* once = receiver("Once");
    Receiver* many = receiver("Many");
    relay->eventList = {
        {"jump", once, "Hop", true, false},
        {"jump", many, "Hop", true, true},
    };
    // The first event switches entry 0 off because its last field is false. The other two reach
    // entry 1 alone, which gives 1 and 3 calls.
    for (int i = 0; i < 3; ++i)
        clipEvent("jump");
    EXPECT_EQ(once->calls.size(), 1u);
    EXPECT_EQ(many->calls.size(), 3u);
    EXPECT_FALSE(relay->eventList[0].isEnable);
    EXPECT_TRUE(relay->eventList[1].isEnable);
}

TEST_F(AnimationEventManagerTest, OnlyEnabledEntriesWithTheExactTagFireInListOrder) {
    auto* go = engine::GameObject::create("Target");
    Receiver* first = go->addComponent<Receiver>();
    Receiver* second = go->addComponent<Receiver>();  // the call goes to the whole object
    Receiver* other = receiver("Other");
    relay->eventList = {
        {"land", first, "Squawk", true, true},
        {"Land", other, "Hop", true, true},   // tags are compared exactly
        {"land", other, "Hop", false, true},  // switched off
        {"land", first, "Hop", true, true},
    };
    // Entries 0 and 3 match, so the target hears Squawk before Hop. No entry names second, yet it
    // records the same calls because it shares the object.
    clipEvent("land");
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Squawk", "Hop"}));
    EXPECT_EQ(second->calls, first->calls);
    EXPECT_TRUE(other->calls.empty());
}

TEST_F(AnimationEventManagerTest, AnEntryWhoseReceiverIsGoneIsSkipped) {
    Receiver* gone = receiver("Gone");
    Receiver* kept = receiver("Kept");
    relay->eventList = {
        {"peck", gone, "Hop", true, false},
        {"peck", kept, "Hop", true, false},
    };
    engine::GameObject::destroy(&gone->gameObject());
    // The frame lets the destruction finish before the event, while entry 0 still refers to the
    // destroyed component.
    eng().stepFrames(1);
    clipEvent("peck");
    EXPECT_EQ(kept->calls.size(), 1u);
    EXPECT_TRUE(relay->eventList[0].isEnable);  // skipped, not fired
}

}  // namespace
}  // namespace toolkit_test
