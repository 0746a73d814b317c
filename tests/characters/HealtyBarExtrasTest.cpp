/*
 * Checks that a health bar's extras write the name and the health into the two texts linked to
 * them. A copied bar must write into its own child texts and leave the template's alone, and a
 * missing link must be skipped.
 */
#include "characters/HealtyBarExtras.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Menu;

namespace {

// A bar template with its two texts as children, as a character template carries it.
TEST(HealtyBarExtras, AnInstantiatedBarWritesIntoItsOwnTexts) {
    TestSupport::TestWorld t;
    Core::GameObject& bar = t.World.CreateTemplate("bar");
    auto& name = t.World.CreateGameObject("name", &bar).AddComponent<UI::Text>();
    auto& hp = t.World.CreateGameObject("hp", &bar).AddComponent<UI::Text>();
    auto& extras = bar.AddComponent<HealtyBarExtras>();
    extras.PlayerName = &name;
    extras.PlayerHP = &hp;

    // Copying the bar with its children has to redirect both links to the copied texts.
    Core::GameObject& copy = t.World.Instantiate(bar);
    auto* copied = copy.GetComponent<HealtyBarExtras>();
    ASSERT_NE(copied, nullptr);
    copied->ShowName("Gnasher");
    // Negative health is printed as it is, without clamping.
    copied->ShowHealth(-3);

    EXPECT_EQ(copy.FindChild("name")->GetComponent<UI::Text>()->Content(), "Gnasher");
    EXPECT_EQ(copy.FindChild("hp")->GetComponent<UI::Text>()->Content(), "-3");
    EXPECT_EQ(name.Content(), ""); // the template is untouched
    EXPECT_EQ(hp.Content(), "");
}

TEST(HealtyBarExtras, AnUnlinkedTextIsSkipped) {
    TestSupport::TestWorld t;
    auto& extras = t.CreateWith<HealtyBarExtras>("bar");
    auto& hp = t.Create("hp").AddComponent<UI::Text>();
    extras.PlayerHP = &hp;
    // PlayerName isn't linked here, so this call must do nothing and leave the health text
    // working.
    extras.ShowName("Gnasher");
    extras.ShowHealth(120);
    EXPECT_EQ(hp.Content(), "120");
}

} // namespace
