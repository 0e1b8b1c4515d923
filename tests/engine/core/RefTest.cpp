// Handles to scene objects: what they read once the object is gone, and the loud stop when a
// gone or empty one is used as if alive.
#include <gtest/gtest.h>

#include <string>

#include "../EngineFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;

// An interface a component implements, as the field actors do.
struct Touchable {
    virtual ~Touchable() = default;
    virtual int touches() const = 0;
};
struct Hen : engine::Component, Touchable {
    int touches() const override { return 3; }
};

class RefTest : public EngineTest {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EngineTest::SetUp();
    }
};

// A transform and an interface live exactly as long as the object that carries them.
TEST_F(RefTest, TransformsAndInterfacesReadEmptyWithTheirObject) {
    GameObject* go = make("Hen");
    Hen* hen = go->addComponent<Hen>();
    Ref<engine::Transform> tran = &go->transform();
    Ref<Touchable> touchable = static_cast<Touchable*>(hen);
    Ref<Hen> asHen = hen;
    Ref<Touchable> fromHen = asHen;
    EXPECT_EQ(tran.get(), &go->transform());
    EXPECT_EQ(touchable->touches(), 3);
    EXPECT_EQ(fromHen.get(), touchable.get());

    GameObject::destroy(go);
    step();
    EXPECT_FALSE(tran);
    EXPECT_FALSE(touchable);
    EXPECT_FALSE(fromHen);
    EXPECT_EQ(tran.get(), nullptr);
}

// -> and * on a gone handle, or one that never pointed anywhere, stop with the type's name.
TEST_F(RefTest, UsingAGoneOrEmptyHandleStopsNamingItsType) {
    GameObject* go = make("Hen");
    Ref<Hen> gone = go->addComponent<Hen>();
    Ref<engine::Transform> goneTran = &go->transform();
    Ref<Touchable> goneTouchable = Ref<Touchable>(gone);
    GameObject::destroy(go);
    step();
    Ref<Hen> empty;

    const std::string destroyed = "but its object was destroyed";
    EXPECT_DEATH((void)gone->touches(), "Ref<enginetest::.*Hen> used as if alive, " + destroyed);
    EXPECT_DEATH((void)*gone, "Ref<enginetest::.*Hen> used as if alive, " + destroyed);
    EXPECT_DEATH((void)goneTran->localScale(),
                 "Ref<engine::Transform> used as if alive, " + destroyed);
    EXPECT_DEATH((void)goneTouchable->touches(), "Ref<enginetest::.*Touchable> used as if alive");
    EXPECT_DEATH((void)empty->touches(),
                 "Ref<enginetest::.*Hen> used as if alive, but it points at nothing");
}

// A handle to an interface that no scene object implements is a mistake, caught where it is made.
TEST_F(RefTest, AHandleToSomethingOutsideTheSceneIsRefused) {
    struct Loose : Touchable {
        int touches() const override { return 0; }
    } loose;
    EXPECT_DEATH(Ref<Touchable>{&loose},
                 "Ref<enginetest::.*Touchable> made from something that is not a scene object");
}

}  // namespace
}  // namespace enginetest
