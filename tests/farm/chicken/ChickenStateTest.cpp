// The chicken's state machine: re-entry rules, the idle follow-up, walking and facing, and the
// idle actions played through the real controller.
#include <map>

#include "../FieldFixture.h"
#include "engine/anim/Animator.h"

namespace fieldtest {
namespace {

// Puts one level 1 hen at the origin and checks how it moves between states. Some tests enter a
// state directly with changeState, while others set up a condition, such as a spent idle time or a
// nearby patrol point, and step frames so that the hen's own update makes the change. A walking
// target is written after changeState, because entering Move picks a wander point of its own.
class ChickenStateTest : public FieldTest {
  protected:
    void SetUp() override {
        FieldTest::SetUp();
        startField();
        hen = still(1, {0, 0, 0});
    }
    engine::Transform& patrol() { return *hen->patrolTran(); }
    Merge_Chicken* hen = nullptr;
};

TEST_F(ChickenStateTest, MoveIsNotEnteredTwiceButIdleStartsOver) {
    hen->changeState(ChickenState::Move);
    const Vec3 target = patrol().position();
    hen->changeState(ChickenState::Move);
    EXPECT_EQ(patrol().position(), target);  // no second wander point

    hen->idleTimeRange = {0.2f, 7};
    int sounds = 0;
    std::map<float, int> durations;
    for (int i = 0; i < 200; ++i) {
        // A nonzero value first, so that the zero checked below can only come from the re-entry.
        hen->idleTemp = 1;
        const int before = plays("CK_idle");
        hen->changeState(ChickenState::Idle);
        EXPECT_EQ(hen->nowState, ChickenState::Idle);
        EXPECT_EQ(hen->idleTemp, 0);
        sounds += plays("CK_idle") - before;
        ++durations[hen->idleTime];
    }
    EXPECT_GT(durations.size(), 150u);  // a new duration each time
    // With even odds 200 entries give about 100 clucks with a standard deviation near 7, so limits
    // of 70 and 130 hardly ever fail by chance.
    EXPECT_GT(sounds, 70);              // about one entry in two clucks
    EXPECT_LT(sounds, 130);
}

TEST_F(ChickenStateTest, IdleFollowUpIsOneOfTenEquallyLikelyStates) {
    hen->isEggPause = true;  // no laying in between
    std::map<int, int> seen;
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws; ++i) {
        hen->changeState(ChickenState::Idle);
        // A duration of zero is over at once, so the single frame that follows makes the hen draw
        // its next state.
        hen->idleTime = 0;
        frames(1);
        ++seen[static_cast<int>(hen->nowState)];
    }
    // Ten different whole numbers from -7 to 2 leave no gap, so these three checks together prove
    // that every value in the range turned up.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.begin()->first, -7);
    EXPECT_EQ(seen.rbegin()->first, 2);
    for (auto [state, n] : seen) {
        // Each state is expected 100 times with a standard deviation of about 9.5, so the margin
        // of 40 is more than four deviations wide.
        EXPECT_GT(n, kDraws / 10 - 40) << state;
        EXPECT_LT(n, kDraws / 10 + 40) << state;
    }
}

struct Facing {
    Vec3 target;
    bool right;
};

TEST_F(ChickenStateTest, FacesRightUnlessTheTargetLiesToTheLeftAndKeepsIt) {
    // Only the sign of x decides: straight up or down counts as right, while (-0.5, 2) is left
    // although it lies mostly upwards.
    const Facing cases[] = {{{2, 0, 0}, true},
                            {{0, 2, 0}, true},
                            {{0, -2, 0}, true},
                            {{-2, 0, 0}, false},
                            {{-0.5f, 2, 0}, false}};
    for (const Facing& f : cases) {
        hen->transform().setPosition({0, 0, 0});
        // Starts the hen facing the wrong way, so the expected scale appears only if it turns by
        // itself.
        hen->transform().setLocalScale(f.right ? hen->leftMoveScale : hen->rightMoveScale);
        hen->changeState(ChickenState::Move);
        patrol().setPosition(f.target);
        frames(1);
        const Vec3 expected = f.right ? hen->rightMoveScale : hen->leftMoveScale;
        EXPECT_EQ(hen->transform().localScale(), expected) << f.target.x << "," << f.target.y;
        // Arrived: back to standing, still facing the same way.
        patrol().setPosition(hen->transform().position() + Vec3(0.1f, 0, 0));
        // The near point lies 0.1 to the right even when the hen faces left, so those cases also
        // show that arriving does not turn it.
        frames(1);
        EXPECT_EQ(hen->nowState, ChickenState::Idle);
        EXPECT_EQ(hen->transform().localScale(), expected);
    }
}

TEST_F(ChickenStateTest, RunningIsTwiceAsFastAsWalking) {
    for (ChickenState s : {ChickenState::Move, ChickenState::Run}) {
        hen->transform().setPosition({-4, 0, 0});
        hen->changeState(s);
        // Eight units of room keep the hen from arriving within the second, which would end the
        // walk and spoil the measured distance.
        patrol().setPosition({4, 0, 0});
        seconds(1);
        const float speed = s == ChickenState::Run ? 2 * hen->moveSpeed : hen->moveSpeed;
        EXPECT_NEAR(hen->transform().position().x, -4 + speed, 0.05f);
        EXPECT_EQ(hen->nowState, s);
        hen->changeState(ChickenState::Idle);
    }
}

struct Action {
    ChickenState state;
    const char* animState;
    const char* face;
    const char* prop;  // null: the kind's own prop stays
};

TEST_F(ChickenStateTest, EachIdleActionShowsItsPicturesAndHandsBackToIdle) {
    const Action actions[] = {
        {ChickenState::Idle_Jump, "Jump", "ChickenFace/happy", nullptr},
        {ChickenState::Idle_Mirror, "Mirror", "ChickenFace/happy", "ChickenAct/mirror"},
        {ChickenState::Idle_Paint, "Paint", "ChickenFace/happy", "ChickenAct/paint"},
        {ChickenState::Idle_Newspaper, "Newspaper", "ChickenFace/sleepy", "ChickenAct/newspaper"},
        {ChickenState::Idle_Demo, "Demo", "ChickenFace/surprised", "ChickenAct/demo"},
        {ChickenState::Idle_Song, "Song", "ChickenFace/sing", "ChickenAct/song"},
        {ChickenState::Idle_Phone, "Phone", "ChickenFace/happy", "ChickenAct/phone"},
    };
    engine::Animator* anim = hen->modelAni.get();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr);
    for (const Action& a : actions) {
        hen->changeState(a.state);
        frames(2);
        EXPECT_EQ(anim->currentStateName(), a.animState);
        // The controller receives the enum's own number, so renumbering ChickenState changes what
        // it is sent.
        EXPECT_EQ(anim->getInteger("IdleKind"), static_cast<int>(a.state));
        EXPECT_EQ(spriteOf(hen, 9), a.face);
        EXPECT_EQ(spriteOf(hen, 10), a.prop ? a.prop : FieldTable::sprite(1, "Prop"));
        // Idle must still hold when the four seconds end, so the check also needs the hen to draw
        // no follow-up action in that time.
        seconds(4);  // every action is shorter
        EXPECT_EQ(hen->nowState, ChickenState::Idle) << a.animState;
        EXPECT_EQ(anim->currentStateName(), "Idle");
        EXPECT_EQ(spriteOf(hen, 9), FieldTable::sprite(1, "Face"));
        EXPECT_EQ(spriteOf(hen, 10), FieldTable::sprite(1, "Prop"));
    }
}

TEST_F(ChickenStateTest, TheControllerHasEveryParameterTheChickenSets) {
    engine::Animator* anim = hen->modelAni.get();
    // Parameters are looked up by string, so a renamed one still compiles; keep this list in step
    // with the names the chicken sets.
    for (const char* p : {"IdleKind", "Run", "Move", "Select", "IdleAni", "SelectAni", "OutEgg",
                          "OutEggFast", "Merge"})
        EXPECT_TRUE(anim->hasParameter(p)) << p;
}

}  // namespace
}  // namespace fieldtest
