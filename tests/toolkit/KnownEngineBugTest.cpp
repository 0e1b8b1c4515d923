#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"

namespace toolkit_test {
namespace {

using KnownEngineBugTest = EngineTest;

// Known engine bug, reported to the lead: SceneManager::destroyNow frees a subtree deepest first,
// then walks each parent's child list, whose entries are the children it has just freed (heap use
// after free; ASan stops here). Every teardown of a scene with a hierarchy goes through it. The
// other toolkit tests work around it with destroyLeavesFirst(). Skipped until engine/core is fixed.
TEST_F(KnownEngineBugTest, DestroyingAParentReadsItsFreedChildren) {
    GTEST_SKIP() << "known engine bug: SceneManager::destroyNow reads freed children";
    auto* parent = engine::GameObject::create("Parent");
    engine::GameObject::create("Child", &parent->transform());
    engine::GameObject::destroy(parent);
    eng().stepFrames(1);
    EXPECT_EQ(eng().scenes().findObject("Child"), nullptr);
    EXPECT_EQ(eng().scenes().findObject("Parent"), nullptr);
}

}  // namespace
}  // namespace toolkit_test
