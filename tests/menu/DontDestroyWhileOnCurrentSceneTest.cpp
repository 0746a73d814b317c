/*
 * Checks an object that survives scene loads as long as the new scene is in its set. The first
 * live object with a given id is entered in a list kept for the world, and a later copy with the
 * same id removes itself. Entering a scene outside the set, or destroying the object, frees the id
 * for the next copy. The tests compare the live components with that list after each load.
 */
#include "menu/DontDestroyWhileOnCurrentScene.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using Menu::DontDestroyWhileOnCurrentScene;

namespace {

// The lobby's music lives through "Menu" and "Hub"; both scenes carry a copy of it, "Battle"
// does not allow it.
class DontDestroyWhileOnCurrentSceneTest : public TestSupport::WorldTest {
protected:
    void SetUp() override {
        T.Scenes.Register("Menu", [](Core::World& w) { MakeMusic(w, "Music", "music"); });
        T.Scenes.Register("Hub", [](Core::World& w) { MakeMusic(w, "Music", "music"); });
        T.Scenes.Register("Battle", [](Core::World&) {});
    }

    // Static, so the scene builders, which capture nothing, can call it.
    static DontDestroyWhileOnCurrentScene* MakeMusic(Core::World& world, const std::string& name,
                                                     const std::string& id) {
        Core::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        auto& kept = object.AddComponent<DontDestroyWhileOnCurrentScene>();
        kept._uniqId = id;
        kept._scenes = {"Menu", "Hub"};
        // A copy may remove itself as soon as it is activated. The Ref notices this, so the caller
        // gets null and not a dangling pointer.
        Core::Ref<DontDestroyWhileOnCurrentScene> ref = &kept;
        object.SetActive(true);
        return ref.Get();
    }
    void Load(const std::string& scene) {
        T.Scenes.LoadScene(scene);
        // The frame lets the new scene's copy and the kept object sort themselves out before a
        // test counts them.
        T.StepFrame();
    }
    std::vector<DontDestroyWhileOnCurrentScene*> Live() const {
        return T.World.FindObjectsOfType<DontDestroyWhileOnCurrentScene>();
    }
};

TEST_F(DontDestroyWhileOnCurrentSceneTest, TheFirstCopyIsKeptAndLaterCopiesRemoveThemselves) {
    Load("Menu");
    ASSERT_EQ(Live().size(), 1u);
    Core::Ref<DontDestroyWhileOnCurrentScene> first = Live()[0];
    for (const char* scene : {"Hub", "Menu", "Hub"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        ASSERT_EQ(Live().size(), 1u);
        // The count alone could not tell whether the old object or the new copy survived, so the
        // identity is compared too.
        EXPECT_EQ(Live()[0], first.Get());
    }
    EXPECT_EQ(DontDestroyWhileOnCurrentScene::ExistingObjects(T.World).size(), 1u);
}

TEST_F(DontDestroyWhileOnCurrentSceneTest, ASceneOutsideTheSetRemovesTheObjectAndALaterCopyLivesAgain) {
    Load("Menu");
    Core::Ref<DontDestroyWhileOnCurrentScene> first = Live().at(0);
    Load("Battle");
    EXPECT_FALSE(first);
    EXPECT_TRUE(Live().empty());
    EXPECT_TRUE(DontDestroyWhileOnCurrentScene::ExistingObjects(T.World).empty());

    Load("Hub");
    ASSERT_EQ(Live().size(), 1u);
    Core::Ref<DontDestroyWhileOnCurrentScene> again = Live()[0];
    Load("Menu");
    // The copy from "Hub" now owns the id, so the one that "Menu" builds gives way to it.
    EXPECT_TRUE(again);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(DontDestroyWhileOnCurrentSceneTest, DifferentIdsAreKeptSideBySide) {
    Load("Menu");
    MakeMusic(T.World, "Ambience", "ambience");
    Load("Hub");
    // The hub's own music copy is gone, but "ambience" clashes with nothing: one object for each
    // id remains.
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(DontDestroyWhileOnCurrentScene::ExistingObjects(T.World).size(), 2u);
}

TEST_F(DontDestroyWhileOnCurrentSceneTest, AnEmptyIdIsReportedAndTheObjectStaysAPlainSceneObject) {
    Load("Menu");
    Core::LogCapture log;
    Core::Ref<DontDestroyWhileOnCurrentScene> nameless = MakeMusic(T.World, "Nameless", "");
    // Exactly one error is expected, and it names the object.
    EXPECT_EQ(log.Messages(Core::LogLevel::Error), std::vector<std::string>{"Nameless should have uniq id!"});
    ASSERT_TRUE(nameless);
    EXPECT_EQ(DontDestroyWhileOnCurrentScene::ExistingObjects(T.World).size(), 1u); // only the menu's music
    Load("Hub");
    EXPECT_FALSE(nameless); // it went with the lobby's scene
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(DontDestroyWhileOnCurrentSceneTest, TheIdIsFreedWhenTheKeptObjectIsDestroyed) {
    Load("Menu");
    T.World.Destroy(Live().at(0)->GetGameObject());
    EXPECT_TRUE(DontDestroyWhileOnCurrentScene::ExistingObjects(T.World).empty());
    Load("Hub");
    // Had the id stayed taken, the hub's copy would have removed itself and none would be left.
    EXPECT_EQ(Live().size(), 1u);
}

} // namespace
