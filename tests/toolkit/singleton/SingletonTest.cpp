/*
 * Exercises component singletons that are found in the scene or made on demand, plain singletons
 * that need no scene object, and the shortening of demangled type names. The component tests use
 * small managers that count their own set-ups, so a registered manager (one set-up) can be told
 * from a rejected duplicate (none). A manager may be reached by a lookup or woken by the engine
 * first, and the tests cover both orders. Destruction only completes when a frame is stepped,
 * which is why many checks come in pairs, before and after stepFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ToolkitTestSupport.h"
#include "toolkit/singleton/Singleton.h"
#include "toolkit/singleton/TypeName.h"

namespace toolkit_test {
namespace {

using toolkit::SingletonSetting;
using toolkit::SingletonSettingClass;

// Counts its own set-up; a rejected duplicate must not run it.
template <class Self>
struct CountingManager : SingletonSetting<Self> {
    int setups = 0;
    void AwakeAfter() override {
        SingletonSetting<Self>::AwakeAfter();
        // Asked only after the base step has run. The early return leaves setups at 0, which is
        // how the tests recognise a manager that was turned away.
        if (!this->isRegistered()) return;
        ++setups;
    }
};

struct MergeDataManager : CountingManager<MergeDataManager> {};
struct QuestManager : CountingManager<QuestManager> {};
// Needs editor-set references, so it is never made on demand.
struct GameManager : CountingManager<GameManager> {
    // With this off, Instance logs and returns null when it finds no active manager, instead of
    // making one.
    static constexpr bool kCreateCheck = false;
};
// Replaces the destroy step: its registration is not cleared when it goes.
struct SoundManager : CountingManager<SoundManager> {
    void onDestroy() override {}
};

// SkillManager's set-up reaches TycoonDataManager before the engine has woken it.
struct TycoonDataManager : CountingManager<TycoonDataManager> {};
struct SkillManager : CountingManager<SkillManager> {
    TycoonDataManager* seen = nullptr;
    // -1 means that no manager was reached at all, which keeps that case apart from 0, a manager
    // found before its own set-up.
    int seenSetups = -1;
    void AwakeAfter() override {
        CountingManager::AwakeAfter();
        seen = TycoonDataManager::Instance();
        if (seen) seenSetups = seen->setups;
    }
};

// pred may return a bool or a pointer, since only its truth value is used; callers can therefore
// pass a plain getComponent lambda. Objects already marked for destruction are skipped, so a
// duplicate waiting to be removed does not count.
int countObjectsWith(engine::Engine& eng, auto pred) {
    int n = 0;
    eng.scenes().forEachLoaded([&](engine::GameObject& go) {
        if (!go.destroying() && pred(go)) ++n;
    });
    return n;
}

using SingletonTest = EngineTest;

TEST_F(SingletonTest, MadeOnDemandOnAnObjectNamedAfterTheType) {
    MergeDataManager* m = MergeDataManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "MergeDataManager");
    // The set-up has already run when Instance returns: the count is 1 before any frame is stepped
    // and must still be 1 after two.
    EXPECT_EQ(m->setups, 1);
    EXPECT_EQ(MergeDataManager::Instance(), m);
    eng().stepFrames(2);
    EXPECT_EQ(MergeDataManager::Instance(), m);
    EXPECT_EQ(m->setups, 1);
    EXPECT_EQ(countObjectsWith(
                  eng(), [](auto& go) { return go.template getComponent<MergeDataManager>(); }),
              1);
}

TEST_F(SingletonTest, ForbiddenCreationLogsAndMakesNothing) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(log().count("There's no active GameManager in this scene"), 1);
    EXPECT_EQ(eng().scenes().findObject("GameManager"), nullptr);
    EXPECT_EQ(
        countObjectsWith(eng(), [](auto& go) { return go.template getComponent<GameManager>(); }),
        0);
}

TEST_F(SingletonTest, ForbiddenCreationStillFindsOnlyAnActivePlacedManager) {
    GameManager* hidden = nullptr;
    loadScene([&](engine::Scene&) {
        auto* go = engine::GameObject::create("Hidden");
        hidden = go->addComponent<GameManager>();
        go->setActive(false);
    });
    // The placed manager exists but its object was switched off inside the builder, so the lookup
    // treats it as absent and, with creation forbidden, logs and returns null.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(log().count("There's no active GameManager in this scene"), 1);

    hidden->gameObject().setActive(true);  // wakes it: it registers itself
    EXPECT_EQ(GameManager::Instance(), hidden);
    EXPECT_EQ(hidden->setups, 1);
}

TEST_F(SingletonTest, FirstOfTwoStaysRegisteredAndTheDuplicateGoes) {
    QuestManager* first = nullptr;
    QuestManager* second = nullptr;
    loadScene([&](engine::Scene&) {
        first = engine::GameObject::create("Q1")->addComponent<QuestManager>();
        second = engine::GameObject::create("Q2")->addComponent<QuestManager>();
    });
    EXPECT_EQ(QuestManager::Instance(), first);
    // Q1 was created first and holds the registration, so Q2 is marked for destruction. It can
    // still be read here because no frame has been stepped since.
    EXPECT_TRUE(second->gameObject().destroying());
    EXPECT_EQ(second->setups, 0);

    eng().stepFrames(1);  // the duplicate's destroy step runs now
    EXPECT_EQ(eng().scenes().findObject("Q2"), nullptr);
    // The removal of Q2 must not clear the registration that belongs to Q1, hence the second check
    // after the frame.
    EXPECT_EQ(QuestManager::Instance(), first);
    EXPECT_EQ(first->setups, 1);

    // A later one made at run time is a duplicate too.
    auto* late = engine::GameObject::create("Q3")->addComponent<QuestManager>();
    // The mark is there at once, with no frame stepped, so outside a scene build the component
    // wakes while it is being added.
    EXPECT_TRUE(late->gameObject().destroying());
    eng().stepFrames(1);
    EXPECT_EQ(QuestManager::Instance(), first);
}

TEST_F(SingletonTest, ManagerFoundBeforeItsOwnSetUpRunsItOnceLater) {
    TycoonDataManager* placed = nullptr;
    SkillManager* skills = nullptr;
    loadScene([&](engine::Scene&) {
        // Created first so that it wakes first and asks for TycoonDataManager while that one is
        // placed but not yet woken.
        skills = engine::GameObject::create("SkillManager")->addComponent<SkillManager>();
        placed = engine::GameObject::create("TycoonDataManager")->addComponent<TycoonDataManager>();
    });
    EXPECT_EQ(skills->seen, placed);  // found by the search, not made anew
    // Zero at the moment of the lookup shows that the manager was handed out before its own
    // set-up. It then runs that set-up once when woken and is not taken for a duplicate of itself.
    EXPECT_EQ(skills->seenSetups, 0);
    EXPECT_EQ(placed->setups, 1);
    EXPECT_FALSE(placed->gameObject().destroying());
    EXPECT_EQ(TycoonDataManager::Instance(), placed);
    EXPECT_EQ(countObjectsWith(
                  eng(), [](auto& go) { return go.template getComponent<TycoonDataManager>(); }),
              1);
}

TEST_F(SingletonTest, DestroyedRegistrationCountsAsNone) {
    // MergeDataManager clears its registration when destroyed; SoundManager does not, and the
    // accessor must still notice that its object is gone.
    MergeDataManager* merge = MergeDataManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    engine::GameObject::destroy(&merge->gameObject());
    engine::GameObject::destroy(&sound->gameObject());
    eng().stepFrames(1);
    // Existing reports the current registration without making a manager, unlike Instance below.
    // The pointers merge and sound are not used again once the frame has been stepped.
    EXPECT_EQ(MergeDataManager::Existing(), nullptr);
    EXPECT_EQ(SoundManager::Existing(), nullptr);

    MergeDataManager* merge2 = MergeDataManager::Instance();
    SoundManager* sound2 = SoundManager::Instance();
    ASSERT_NE(merge2, nullptr);
    ASSERT_NE(sound2, nullptr);
    EXPECT_EQ(merge2->setups, 1);
    EXPECT_EQ(sound2->setups, 1);
    EXPECT_EQ(
        countObjectsWith(eng(), [](auto& go) { return go.template getComponent<SoundManager>(); }),
        1);
}

TEST_F(SingletonTest, ReloadedSceneRegistersItsOwnManager) {
    std::vector<QuestManager*> made;
    loadScene([&](engine::Scene&) {
        made.push_back(engine::GameObject::create("Quest")->addComponent<QuestManager>());
    });
    ASSERT_EQ(QuestManager::Instance(), made.back());
    // Loading the scene runs the builder again, which appends a second manager to made. The first
    // pointer is stale from then on, so only made.back() is read.
    eng().scenes().loadSceneNow(1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(QuestManager::Instance(), made.back());
    EXPECT_EQ(made.back()->setups, 1);
}

// ---- plain singletons ----

struct PlainCounter : SingletonSettingClass<PlainCounter> {
    int setups = 0;
    void AwakeAfter() override { ++setups; }
};

// A hook that returns false makes Instance log and return null. This type refuses through
// createCheck, the next one through AwakeBefore.
struct RefusesCreation : SingletonSettingClass<RefusesCreation> {
    bool createCheck() override { return false; }
};
struct RefusesRegistration : SingletonSettingClass<RefusesRegistration> {
    bool AwakeBefore() override { return false; }
};

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndResetGivesAFreshOne) {
    PlainCounter* a = PlainCounter::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->setups, 1);
    EXPECT_EQ(PlainCounter::Instance(), a);
    EXPECT_EQ(a->setups, 1);

    a->ResetInstance();
    EXPECT_FALSE(PlainCounter::HasInstance());
    PlainCounter* b = PlainCounter::Instance();
    // The old object is still alive, so the new one cannot sit at the same address and the
    // comparison is reliable.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->setups, 1);
    EXPECT_EQ(a->setups, 1);  // the old one is still readable by whoever held it
    // Drops the registration so that it does not outlast this test.
    b->ResetInstance();
}

TEST_F(SingletonTest, PlainSingletonThatRefusesLogsAndGivesNothing) {
    EXPECT_EQ(RefusesCreation::Instance(), nullptr);
    EXPECT_EQ(log().count("There's no active RefusesCreation in this scene"), 1);
    EXPECT_EQ(RefusesRegistration::Instance(), nullptr);
    EXPECT_EQ(log().count("There's no active RefusesRegistration in this scene"), 1);
    EXPECT_FALSE(RefusesCreation::HasInstance());
}

// ---- type names ----

struct Outer {
    struct Inner {};
};

// The cut falls at the last "::" outside template brackets. "a::Outer<b::X>::Inner" becomes
// "Inner", while "toolkit::PoolingSystemSingle<farm::Egg>" loses only "toolkit::" and keeps the
// qualifier inside its argument.
TEST(TypeNameTest, KeepsOnlyTheTypesOwnName) {
    struct Case {
        const char* demangled;
        const char* plain;
    };
    const Case cases[] = {
        {"MergeDataManager", "MergeDataManager"},
        {"farm::MergeDataManager", "MergeDataManager"},
        {"(anonymous namespace)::GameManager", "GameManager"},
        {"toolkit::PoolingSystemSingle<farm::Egg>", "PoolingSystemSingle<farm::Egg>"},
        {"a::Outer<b::X>::Inner", "Inner"},
        {"Pool<std::map<int, a::B> >", "Pool<std::map<int, a::B> >"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::detail::plainTypeName(c.demangled), c.plain) << c.demangled;
    // Both types live inside an unnamed namespace, and Inner inside Outer as well, so there are
    // real prefixes to strip here.
    EXPECT_EQ(toolkit::typeName<GameManager>(), "GameManager");
    EXPECT_EQ(toolkit::typeName<Outer::Inner>(), "Inner");
}

}  // namespace
}  // namespace toolkit_test
