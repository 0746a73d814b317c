#include "abilities/console/ExpViaConsole.h"
#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "characters/actions/PercBase.h"
#include "content/PerkTemplates.h"
#include "content/RewardSettings.h"
#include "levelup/BotLevelUp.h"
#include "levelup/RandomMonsterCard.h"
#include "levelup/RewardTestSupport.h"
#include "platform/core/Log.h"
#include "platform/sdk/DebugConsole.h"
#include "progression/LevelSystem.h"
#include "progression/Monster.h"
#include "support/Arena.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Characters::Character;
using RewardWindow = Progression::PlayerLevelUp::RewardWindow;

namespace {

const std::filesystem::path AssetsDir(MR_ASSETS_DIR);

std::vector<std::string> RotationNames(const Content::RewardSettings& settings, std::vector<int> entries) {
    std::vector<std::string> names;
    for (int entry : entries)
        names.push_back(settings.PercsToReward[static_cast<std::size_t>(entry)]->PercName);
    return names;
}

// A stage-3 battle with the shipped designer data: a bot enters it with 1,500 experience and
// takes its five rewards on the spot; then the player, given 600 experience from the debug
// console, answers its three windows one after the other and shares the perk rotation.
TEST(LevelUpRewardsScenario, ABotEntersLevelledAndThePlayerAnswersItsWindowsInTurn) {
    TestSupport::Arena A;
    const Content::PerkTemplates perks = Content::PerkTemplates::Load(AssetsDir / "perks.json", A.T.World);
    A.Bodies.SetPercSource(perks.AsPercSource());
    const Content::RewardSettings settings =
        Content::RewardSettings::Load(AssetsDir / "rewards.json", perks, A.Library);
    RewardTests::PlayerRewards R{A, settings.PercsToReward, 4};

    // Every bot picks its starting monster, then its reward handler takes it from there.
    Core::GameObject& botTemplate = *A.Templates.Bot();
    auto& startCard = botTemplate.AddComponent<Progression::RandomMonsterCard>();
    startCard._library = &A.Library;
    startCard._maxStartUnit = settings.MaxStartUnit;
    botTemplate.AddComponent<Progression::BotLevelUp>();

    Character& bot = A.SpawnBot({6, 0, 0});
    const Progression::Monster& start = *bot.Control->ActiveMonsterCard();
    EXPECT_EQ(start.Id, "mossling"); // the first bot of a fresh game starts on branch 1
    std::vector<std::string> evolutions;
    bot.Control->OnSwipeBody.AddListener(
        [&](Characters::BodyControl& body) { evolutions.push_back(body.ActiveMonsterCard()->Id); });
    bot.GetComponent<Progression::LevelSystem>()->AddExp(A.Balancer.GetEnemyInitExp(3));

    EXPECT_EQ(bot.GetComponent<Progression::LevelSystem>()->Level(), 5);
    ASSERT_EQ(evolutions.size(), 2u);
    EXPECT_EQ(evolutions[0], start.NextEvo[0]->Id);
    const auto& finals = A.Monster(evolutions[0]).NextEvo;
    EXPECT_TRUE(std::any_of(finals.begin(), finals.end(), [&](auto* m) { return m->Id == evolutions[1]; }));
    EXPECT_EQ(bot.Control->MonsterTier(), 3);
    EXPECT_EQ(RewardTests::GivenPercs(bot), RotationNames(settings, {1, 2, 3}));
    for (int i = 0; i < bot.GetGameObject().ChildCount(); ++i)
        if (auto* perc = bot.GetGameObject().GetChild(i).GetComponent<Abilities::PercBase>()) {
            EXPECT_TRUE(perc->IsEnabled()) << perc->PercName;
            EXPECT_EQ(perc->CurrentCharacter.Get(), &bot);
        }

    // The player: a new battle starts on the selected baby; three levels from the console.
    SDK::DebugConsole console(A.T.World);
    Character& player = R.StartBattle();
    EXPECT_EQ(R.Card().Id, "sporelet");
    Core::GameObject& tools = A.T.Create("debug tools");
    tools.SetActive(false);
    tools.AddComponent<Abilities::ExpViaConsole>()._target = R.Level();
    tools.SetActive(true);
    ASSERT_TRUE(console.Execute("add.exp 600").Ok);
    EXPECT_EQ(R.Level()->Level(), 3);

    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    EXPECT_EQ(R.EvolutionNames[0]->Content(), "Puffcap");
    R.EvolutionButtons[0]->Click();
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Perc);
    const std::vector<std::string> offered{R.PercNames[0]->Content(), R.PercNames[1]->Content()};
    EXPECT_EQ(offered, RotationNames(settings, {4, 5})); // the bot took entries 1 to 3
    R.PercButtons[1]->Click();
    ASSERT_EQ(R.Handler.OpenWindow(), RewardWindow::Evolution);
    EXPECT_EQ(R.EvolutionNames[0]->Content(), "Mycelord"); // filled anew from the evolved card
    R.EvolutionButtons[0]->Click();
    EXPECT_EQ(R.Handler.OpenWindow(), RewardWindow::None);

    EXPECT_EQ(R.Card().Id, "mycelord");
    EXPECT_EQ(RewardTests::GivenPercs(player), RotationNames(settings, {5}));
    EXPECT_TRUE(A.Saved.IsMonsterUnlocked(4, 1));
    EXPECT_TRUE(A.Saved.IsMonsterUnlocked(4, 2));

    // The match goes on: the perks stay with their owners through the next frames.
    A.T.StepSeconds(1);
    EXPECT_EQ(RewardTests::GivenPercs(player).size(), 1u);
    EXPECT_EQ(RewardTests::GivenPercs(bot).size(), 3u);
    // Nothing was enabled twice, no reward went missing.
    EXPECT_EQ(A.Log.Messages(Core::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(A.Log.Messages(Core::LogLevel::Error), std::vector<std::string>{});
}

} // namespace
