/*
 * Checks which sounds a character's voice plays, and when, by reading the list of plays kept by
 * its audio source. Each test builds a rig with a player in an arena and the audio component on a
 * child object. Attacks, abilities and lethal damage are triggered on the player, and the
 * component answers with the current monster's clip. A clip that arrives during another waits for
 * a fade-out, so its play is recorded some frames later.
 */
#include "menu/CharacterAudio.h"

#include "characters/BodyControl.h"
#include "characters/Character.h"
#include "platform/core/Log.h"
#include "progression/Monster.h"
#include "support/Arena.h"

#include <gtest/gtest.h>
#include <string>

using namespace Menu;
using Characters::Character;

namespace {

// A player in an arena with its voice on a child object.
struct Rig {
    // Declared first so that it is capturing before the arena is built and until after the arena
    // is gone.
    Core::LogCapture log; // the charged attack's perk may be missing: keep its warning quiet
    TestSupport::Arena A;
    Character& player = A.SpawnPlayer({0, 0, 0});
    Media::AudioSource* source = nullptr;
    CharacterAudio* audio = nullptr;

    Rig() {
        Core::GameObject& voice = A.T.Create("voice", &player.GetGameObject());
        voice.SetActive(false); // links are set before the component wakes
        source = &voice.AddComponent<Media::AudioSource>();
        audio = &voice.AddComponent<CharacterAudio>();
        audio->_character = &player;
        audio->_source = source;
        audio->_clipLength = 2.0f;
        voice.SetActive(true);
    }

    const Progression::Monster& Card() const { return *player.Control->ActiveMonsterCard(); }
    // Returns an empty name when nothing has been played, since back() on an empty list is
    // undefined.
    std::string LastPlayed() const { return source->Plays().empty() ? "" : source->Plays().back().Clip.Name; }
    size_t PlayCount() const { return source->Plays().size(); }
};

TEST(CharacterAudio, AttackAbilityAndDeathPlayTheCurrentMonstersSounds) {
    struct Case {
        const char* Label;
        void (*Act)(Rig&);
        // Takes the monster as an argument because the expected clip depends on the card the
        // player holds once the rig exists.
        std::string (*Expected)(const Progression::Monster&);
    };
    const Case cases[] = {
        {"attack", [](Rig& r) { r.player.Attack(); }, [](const Progression::Monster& m) { return m.attackAudio; }},
        {"ability", [](Rig& r) { r.player.Attack2(); },
         [](const Progression::Monster& m) { return m.abilityDescription->AudioOnUse; }},
        {"death", [](Rig& r) { r.player.DamageWithoutCheck(10000); },
         [](const Progression::Monster& m) { return m.dieAudio; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // A new rig for each case starts the play count at zero and leaves no earlier sound to
        // fade out.
        Rig r;
        // The ability case reads this monster's abilityDescription, so the player needs a body
        // that has an ability.
        r.player.Control->SwipeBody(r.A.Monster("boulderkin"));
        c.Act(r);
        ASSERT_EQ(r.PlayCount(), 1u);
        EXPECT_EQ(r.LastPlayed(), c.Expected(r.Card()));
        // Without this, a monster with no clip name would match an empty last play.
        EXPECT_FALSE(r.LastPlayed().empty());
        EXPECT_FLOAT_EQ(r.source->Plays().back().Volume, 1.0f);
        EXPECT_TRUE(r.source->IsPlaying());
    }
}

TEST(CharacterAudio, ASoundThatInterruptsAnotherFadesItOutFirst) {
    Rig r;
    r.player.Attack();
    ASSERT_EQ(r.LastPlayed(), r.Card().attackAudio);
    r.player.DamageWithoutCheck(10000); // the death sound arrives while the attack sound plays
    // The death clip is held back: the count stays at 1 until the attack sound has faded.
    EXPECT_EQ(r.PlayCount(), 1u);

    r.A.T.StepFrames(6); // 0.12 s: half way down
    // The bounds are loose on purpose: about half volume is expected, and the exact curve is left
    // open.
    EXPECT_LT(r.source->Volume(), 0.6f);
    EXPECT_GT(r.source->Volume(), 0.0f);
    EXPECT_EQ(r.PlayCount(), 1u);

    r.A.T.StepFrames(6); // 0.24 s: nearly silent, not yet switched
    EXPECT_EQ(r.PlayCount(), 1u);
    // 6 + 6 + 2 frames of 0.02 s make 0.28 s since the interruption.
    r.A.T.StepFrames(2); // by 0.28 s the new sound has started at full volume
    ASSERT_EQ(r.PlayCount(), 2u);
    EXPECT_EQ(r.LastPlayed(), r.Card().dieAudio);
    EXPECT_FLOAT_EQ(r.source->Plays().back().Volume, 1.0f);
    // The fade lowered the source's own volume, so it must be raised again for the new clip to be
    // heard.
    EXPECT_FLOAT_EQ(r.source->Volume(), 1.0f);
}

TEST(CharacterAudio, ADisabledComponentPlaysNothingUntilItIsEnabledAgain) {
    Rig r;
    r.audio->SetEnabled(false);
    EXPECT_TRUE(r.audio->Muted());
    r.player.Attack();
    EXPECT_EQ(r.PlayCount(), 0u);

    r.audio->SetEnabled(true);
    // The muted attack still took place, so the player has to become ready before attacking again.
    r.A.WaitUntilReady(r.player);
    r.player.Attack();
    EXPECT_EQ(r.LastPlayed(), r.Card().attackAudio);
}

TEST(CharacterAudio, SetAndPlayIgnoresAnAbsentClipAndKeepsAHeldOne) {
    Rig r;
    // An empty clip adds no play to the list.
    r.audio->SetAndPlay({});
    EXPECT_EQ(r.PlayCount(), 0u);
    const Media::AudioClip roar{"roar", 0.5f};
    r.audio->SetAndPlay(roar);
    r.audio->SetAndPlay(roar); // same clip: played again from the start
    EXPECT_EQ(r.PlayCount(), 2u);
    EXPECT_EQ(r.source->Clip(), roar);
}

} // namespace
