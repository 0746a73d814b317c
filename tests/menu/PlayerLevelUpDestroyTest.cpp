/*
 * Covers a clean-up component that destroys the object of the world's live level-up handler when
 * it starts, and stays silent when there is none.
 */
#include "menu/PlayerLevelUpDestroy.h"

#include "levelup/PlayerLevelUp.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Progression::PlayerLevelUp;

class PlayerLevelUpDestroyTest : public TestSupport::WorldTest {};

TEST_F(PlayerLevelUpDestroyTest, RemovesTheLiveHandlersObjectWhenItStarts) {
    // A Ref turns false once its object is destroyed, so it can still be tested where a plain
    // pointer would dangle.
    Core::Ref<Core::GameObject> handlerObject = &T.Create("Player level up");
    handlerObject->AddComponent<PlayerLevelUp>();
    ASSERT_NE(PlayerLevelUp::Instance(T.World), nullptr);

    T.Create("Menu cleanup").AddComponent<Menu::PlayerLevelUpDestroy>();
    EXPECT_TRUE(handlerObject); // not before it starts
    T.StepFrame();
    EXPECT_FALSE(handlerObject);
    EXPECT_EQ(PlayerLevelUp::Instance(T.World), nullptr);
}

TEST_F(PlayerLevelUpDestroyTest, WithoutAHandlerItDoesNothing) {
    Core::LogCapture log;
    Core::Ref<Core::GameObject> other = &T.Create("Something else");
    T.Create("Menu cleanup").AddComponent<Menu::PlayerLevelUpDestroy>();
    T.StepFrame();
    EXPECT_TRUE(other);
    // An empty log shows that a missing handler is not reported.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
