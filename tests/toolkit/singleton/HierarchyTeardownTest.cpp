#include <gtest/gtest.h>

#include "../ToolkitTestSupport.h"

namespace toolkit_test {
namespace {

using HierarchyTeardownTest = EngineTest;

// Destroying a parent frees its whole subtree; the children must not be read after they are freed
// (ASan catches that) and none may survive.
TEST_F(HierarchyTeardownTest, DestroyingAParentTakesItsChildrenCleanly) {
    auto* parent = engine::GameObject::create("Parent");
    engine::GameObject::create("Child", &parent->transform());
    engine::GameObject::destroy(parent);
    eng().stepFrames(1);
    EXPECT_EQ(eng().scenes().findObject("Child"), nullptr);
    EXPECT_EQ(eng().scenes().findObject("Parent"), nullptr);
}

}  // namespace
}  // namespace toolkit_test
