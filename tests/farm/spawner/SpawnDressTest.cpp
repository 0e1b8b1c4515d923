// The spawner placing chickens: where, with what look and timer, and what a reused actor keeps.
#include <cmath>

#include "../FieldFixture.h"
#include "engine/physics/Collider2D.h"
#include "farm/chicken/LayingBar.h"

namespace fieldtest {
namespace {

// Spawns chickens through the spawner and inspects the actors that come back. An actor switched
// off goes back to the pool, so the next spawn gets it with the former chicken's state still on
// it, and the tests check that dressing replaces that state. The last test compares the ways of
// asking for a chicken by position, burst and counts, including requests that are refused.
class SpawnDressTest : public FieldTest {};

TEST_F(SpawnDressTest, AReusedLevelFiveActorDressedAsLevelOneIsLevelOneThroughout) {
    startField();
    // Raised before the spawns, so that the interval worked out while dressing already includes
    // it.
    byHand(model()).raiseUpgrade(farm::Upgrade::OutEggSpeed, 1);  // intervals 25 % shorter
    Merge_Chicken* five = spawn(5, {1, 1, 0});
    five->gameObject().setActive(false);

    Merge_Chicken* one = spawn(1, {-1, 0, 0});
    // Asserted rather than expected: with a different actor the checks below would say nothing
    // about leftovers from level 5.
    ASSERT_EQ(one, five);  // the pool handed the same actor back
    // Levels count from 1 and the table from 0, so level 1 is entry 0.
    const data::ChickenKind& kind = field_.table.mergeList[0];
    EXPECT_EQ(one->gameObject().name(), "FChicken01");
    EXPECT_EQ(one->mergeTag, "FChicken01");
    EXPECT_EQ(one->mergeLv, 1);
    EXPECT_EQ(one->mergeName, "닭1");
    EXPECT_EQ(one->EggPrefab(), &field_.eggs[0]);
    EXPECT_FLOAT_EQ(one->eggSpawnTime, 4);
    // The table's interval stays whole in eggSpawnTime, while eggSpawnTemp holds the shortened
    // one: 4 less 25 % is 3.
    EXPECT_FLOAT_EQ(one->eggSpawnTemp, 3);
    for (int layer = 0; layer < farm::ChickenPrefab::kLayerCount; ++layer) {
        EXPECT_EQ(spriteOf(one, layer), kind.spriteModel[static_cast<std::size_t>(layer)]);
        EXPECT_EQ(one->spriteRanders[static_cast<std::size_t>(layer)]->flipX(), layer == 2);
    }
    // The part poses from Pivot on; the model itself is the animator's.
    engine::GameObject* pivot = one->childTranList[1].get();
    EXPECT_FLOAT_EQ(pivot->transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(one->childTranList[2 + 5]->transform().localPosition().x, 0.05f);
    // Standing again puts back level 1's face, not level 5's.
    one->spriteRanders[9]->setSprite(nullptr);
    // The sprite was cleared just above, so only this state change can have brought the face back.
    one->changeState(ChickenState::Idle);
    EXPECT_EQ(spriteOf(one, 9), FieldTable::sprite(1, "Face"));
    EXPECT_TRUE(one->slider->shown());
    EXPECT_TRUE(one->coll()->enabled());
    EXPECT_TRUE(one->collRigid()->enabled());
}

TEST_F(SpawnDressTest, ADressedChickenStartsAFreshIdleWhateverItWasDoing) {
    startField();
    Merge_Chicken* c = spawn(3, {0, 0, 0});
    c->isEggOuting = true;
    c->isEggPause = true;
    c->isMerging = true;
    c->changeState(ChickenState::Merge);
    c->gameObject().setActive(false);

    // Level 3 becomes level 2 on the same actor, so the flags and the Merge state set above are
    // what dressing has to undo.
    ASSERT_EQ(spawn(2, {0, 0, 0}), c);
    EXPECT_EQ(c->nowState, ChickenState::Idle);
    EXPECT_FALSE(c->isEggOuting || c->isEggPause || c->isMerging);
    EXPECT_TRUE(c->slider->shown());
    EXPECT_TRUE(c->coll()->enabled());
    EXPECT_GE(c->idleTime, 0.2f);
    EXPECT_LE(c->idleTime, 7.0f);
}

TEST_F(SpawnDressTest, PlacementAndBurstByKindOfCall) {
    startField();
    engine::GameObject* box = engine::GameObject::create("DropBox");
    box->transform().setPosition({2.5f, -3.25f, 0});

    Merge_Chicken* boxed = spawner().CreateChicken(2, &box->transform());
    EXPECT_EQ(boxed->transform().position(), Vec3(2.5f, -3.25f, 0));  // exactly, no offset
    EXPECT_EQ(fx().chickenCreatePool.getActiveCount(), 1);

    Merge_Chicken* bought = spawner().CreateChicken(field_.table.mergeList[3].mergeTag);
    EXPECT_EQ(bought->mergeLv, 4);
    EXPECT_EQ(fx().chickenCreatePool.getActiveCount(), 2);

    Merge_Chicken* loaded = spawner().CreateChickenLoad(field_.table.mergeList[0].mergeTag);
    EXPECT_EQ(loaded->mergeLv, 1);
    EXPECT_EQ(fx().chickenCreatePool.getActiveCount(), 2);  // loading plays no burst

    // The boxed chicken is left out because its place comes from the box, not from the spawn
    // range.
    for (Merge_Chicken* c : {bought, loaded}) {
        const Vec3 p = c->transform().position();
        EXPECT_LE(std::abs(p.x), farm::field::kSpawnRange.x);
        EXPECT_LE(std::abs(p.y), farm::field::kSpawnRange.y);
    }
    EXPECT_EQ(chickensActive(), 3);
    EXPECT_EQ(chickenPool().ActiveCount(), 3);
    // One past the last level: a refused request answers null and, as the count below shows,
    // leaves no active chicken behind.
    EXPECT_EQ(spawner().CreateChicken(kKinds + 1, nullptr), nullptr);
    EXPECT_EQ(spawner().CreateChicken("Nope"), nullptr);
    EXPECT_EQ(chickensActive(), 3);
}

}  // namespace
}  // namespace fieldtest
