/*
 * Kills two bots in a running match, one of them carrying a Revive changer, and compares what
 * becomes of them. The buff has to be in place before the kills, because it is the death that sets
 * it off. The dead bot's AI stops and its movement locks first, and its body is switched off only
 * after a delay.
 */
#include "modes/BotDeathDisabler.h"

#include "abilities/changers/ChangerTemplate.h"
#include "abilities/changers/Revive.h"
#include "ai/AiInput.h"
#include "characters/Character.h"
#include "characters/actions/StatsChanger.h"
#include "modes/BattleRoyale.h"
#include "platform/core/GameObject.h"
#include "support/BattleArena.h"

#include <gtest/gtest.h>

using Characters::Character;
using TestSupport::BattleArena;
using TestSupport::BattleArenaTest;

// A dead bot is switched off and leaves the field; a bot that a revive brought back goes on.
TEST_F(BattleArenaTest, ADeadBotLeavesTheFieldARevivedOneStays) {
    ASSERT_NO_FATAL_FAILURE(B.StartMatch());
    ASSERT_NO_FATAL_FAILURE(B.FinishCountdown());
    ASSERT_GE(B.Mode().Bots().size(), 2u);
    AI::AiInput& deadAi = *B.Mode().Bots()[0];
    AI::AiInput& revivedAi = *B.Mode().Bots()[1];
    Character& dead = *deadAi.GetCharacter();
    Character& revived = *revivedAi.GetCharacter();
    auto& revive = Abilities::MakeChangerTemplate<Abilities::Revive>(B.A.T.World, "Second life");
    revive._fx = Abilities::AddHolderEffect(revive.GetGameObject(), 0.5f, false);
    Abilities::StatsChanger::BuffToCharacter(revive, revived);

    BattleArena::Kill(dead, &B.Player());
    BattleArena::Kill(revived, &B.Player());
    B.Frames(2);
    EXPECT_EQ(deadAi.Mode, AI::AiInput::AiMode::Disabled);
    EXPECT_TRUE(dead.MovementLocked());
    EXPECT_TRUE(dead.GetGameObject().ActiveSelf()) << "the body falls first";
    // The body was still active after two frames and must be gone 1.6 seconds later. Checking the
    // revived bot after the same wait also shows that it is not switched off late.
    B.Seconds(1.6);
    EXPECT_FALSE(dead.GetGameObject().ActiveSelf());

    ASSERT_TRUE(revived.IsAlive());
    EXPECT_EQ(revivedAi.Mode, AI::AiInput::AiMode::Active);
    EXPECT_TRUE(revived.GetGameObject().ActiveSelf());
}
