/*
 * Builds the menu scene in code: the world objects, the widgets and the listeners that tie them to
 * the lobby. BuildMenuScene checks its input and runs one MenuBuilder, whose steps fill the
 * lobby's fields with references to what they make. The steps share the lobby, the navigator and
 * the lock overlay, so these must exist before a step uses them. The lobby's root stays asleep
 * until the steps are done, then wakes with its links set. Clicks and changed values go from a
 * widget's event to a lobby, navigator or component method.
 */
#include "menu/MenuScene.h"

#include "characters/BodyFactory.h"
#include "menu/ControlsSettings.h"
#include "menu/Lobby.h"
#include "menu/ReplayKeeper.h"
#include "menu/VersionDisplayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/media/VirtualCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScreenNavigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/WidgetRect.h"
#include "progression/BuyNewMonster.h"
#include "progression/MaxBaseUnitUpgrade.h"
#include "progression/Money.h"
#include "progression/MonsterLibrary.h"
#include "progression/PeriodGift.h"
#include "progression/PlayerNameRule.h"
#include "progression/SavedValues.h"
#include "progression/StartUnitUpgrade.h"
#include "progression/UpgradeDisplayer.h"
#include "progression/ValuesBalancer.h"

#include <fmt/format.h>
#include <functional>

namespace Menu {

namespace {

// The library is read as stages of eight: a monster's index is its branch plus 8 times its stage,
// so branch 2 at stage 1 is monster 10 and the first eight are the babies.
constexpr int Branches = 8;
constexpr int StagesPerBranch = 3;
constexpr int BattleMaps = 3;
// The gift, settings, bestiary and quit buttons stand in one column under the money.
constexpr Core::Vector2 RightColumn = UI::WidgetRect::TopRight;

// Buttons that end something: the game, a save.
Media::Color DangerColor() { return {0.86f, 0.32f, 0.28f, 1.0f}; }

// Builds the scene's objects on the 1920 x 1080 reference canvas (origin bottom-left, y up).
class MenuBuilder {
public:
    // Keeps references to the world and the content, so it must not outlive them. Data is
    // dereferenced here, which is why BuildMenuScene checks it first.
    MenuBuilder(Core::World& world, const MenuContent& content)
        : _world(world), _content(content), _data(*content.Data) {}

    MenuSceneObjects Build();

private:
    // Positions are local to the parent. With active false the object is put to sleep before a
    // component is added, so the caller can link its fields and then wake it, or leave it hidden
    // until it is shown.
    Core::GameObject& Make(const std::string& name, Core::GameObject* parent, float x = 0, float y = 0,
                           bool active = true) {
        Core::GameObject& object = _world.CreateGameObject(name, parent);
        object.SetActive(active);
        if (x != 0 || y != 0)
            object.GetTransform().SetLocalPosition({x, y, 0});
        return object;
    }
    // The object is awake from the start, so links set afterwards are in time just where a parent
    // is still asleep, as the lobby's root is during the build.
    template <typename C> C& MakeWith(const std::string& name, Core::GameObject* parent, float x = 0, float y = 0) {
        return Make(name, parent, x, y).AddComponent<C>();
    }
    UI::Text& Label(const std::string& name, Core::GameObject* parent, float x, float y, std::string text,
                    float size = 32.0f) {
        auto& label = MakeWith<UI::Text>(name, parent, x, y);
        label._text = std::move(text);
        label._fontSize = size;
        return label;
    }
    // The caption is the first child and must stay so: BuildControls finds a key's text through
    // GetChild(0).
    UI::Button& Button(const std::string& name, Core::GameObject* parent, float x, float y, std::string caption) {
        auto& button = MakeWith<UI::Button>(name, parent, x, y);
        Label("Caption", &button.GetGameObject(), 0, 0, std::move(caption), 36.0f);
        return button;
    }
    // A toggle whose lock icon is its child lockChild (the children before it are decoration):
    // its caption first, or, for a picture tab, an image of the sprite.
    UI::Toggle& LockToggle(const std::string& name, Core::GameObject* parent, float x, float y, int lockChild,
                           const std::string& caption, const std::string& picture = {}) {
        auto& toggle = MakeWith<UI::Toggle>(name, parent, x, y);
        if (picture.empty())
            Label("Caption", &toggle.GetGameObject(), 0, 0, caption, 28.0f);
        else
            MakeWith<UI::Image>("Picture", &toggle.GetGameObject())._sprite = picture;
        // Fills the children between the first and the lock: lockChild 1 adds no decoration,
        // lockChild 2 adds Deco 1, and the lock then comes out as child 1 or 2.
        for (int c = 1; c < lockChild; ++c)
            Make(fmt::format("Deco {}", c), &toggle.GetGameObject());
        auto& lock = MakeWith<UI::Image>("Lock", &toggle.GetGameObject(), 0, -0.1f);
        lock._sprite = "lock";
        return toggle;
    }
    // Gives a widget its own size on the canvas in place of the window's default.
    template <typename C> C& Sized(C& widget, float width, float height) {
        // Adds a new WidgetRect, so use it once for a widget and not on an object that already has
        // one.
        widget.GetGameObject().template AddComponent<UI::WidgetRect>()._size = {width, height};
        return widget;
    }
    // A pop-up screen of the navigator with a back button: its shade covers the whole window,
    // its content keeps together in the middle, the back button keeps to the top-left corner
    // (and goes back, unless given its own action).
    Core::GameObject& Screen(const std::string& name, const std::string& title, std::function<void()> back = {}) {
        // Needs _navigator, and _lobby too when back is given, so Build sets both before the
        // steps. The screen starts hidden and appears when the navigator opens it.
        Core::GameObject& screen = Make(name, &_navigator->GetGameObject(), 0, 0, false);
        UI::WidgetRect::AnchorTo(screen, UI::WidgetRect::Center);
        MakeWith<UI::Image>("Shade", &screen)._color = Media::Color(0.05f, 0.07f, 0.12f, 0.95f);
        Label("Title", &screen, 960, 980, title, 56.0f);
        UI::Button& backButton = Sized(Button("Back", &screen, 150, 980, "Back"), 240, 90);
        UI::WidgetRect::AnchorTo(backButton.GetGameObject(), UI::WidgetRect::TopLeft);
        if (back)
            backButton.OnClick.AddPersistentListener(*_lobby, std::move(back));
        else
            backButton.OnClick.AddPersistentListener(*_navigator, [navigator = _navigator] { navigator->Back(); });
        return screen;
    }

    void BuildRoot();
    void BuildCamera();
    void BuildMonsterView(Core::GameObject& main);
    void BuildStages(Core::GameObject& main);
    void BuildStats(Core::GameObject& main);
    void BuildTopBar(Core::GameObject& main);
    void BuildUpgrades(Core::GameObject& main);
    void BuildBestiary(Core::GameObject& main);
    void BuildSettings(Core::GameObject& main);
    void BuildControls(Core::GameObject& settings);
    void BuildDailyReward(Core::GameObject& main);
    Core::GameObject& BuildClearConfirmation();
    void BuildQuit(Core::GameObject& main);
    void BuildMaps(Core::GameObject& main);
    void BuildEndBattle();
    Progression::AbstractUpgrade& AddUpgrade(Core::GameObject& object, const std::string& kind);

    Core::World& _world;
    const MenuContent& _content;
    const MenuSceneData& _data;
    // Null until Build makes the root. Listeners capture a copy of the pointer, not the builder,
    // which is gone once BuildMenuScene returns.
    Lobby* _lobby = nullptr;
    UI::ScreenNavigator* _navigator = nullptr;
    // The unlock button sits on it, so it is only there over a locked egg.
    Core::GameObject* _lockOverlay = nullptr;
    // Filled step by step; entries whose widgets were not built, such as the controls screen
    // without bindings, keep their empty defaults.
    MenuSceneObjects _built;
};

void MenuBuilder::BuildRoot() {
    // Asleep until _balance is set, so the component does not wake without its balancer. The
    // camera, the upgrades and the gift follow the same order.
    Core::GameObject& money = Make("Money", nullptr, 0, 0, false);
    money.AddComponent<Progression::Money>()._balance = _content.Balancer;
    money.SetActive(true);
    _built.Money = *money.GetComponent<Progression::Money>();
}

// The camera looks at the turntable from in front, a little above.
void MenuBuilder::BuildCamera() {
    Core::GameObject& target = Make("Turntable", nullptr, 0, 0);
    target.GetTransform().SetPosition({0.0f, 0.9f, 0.0f});
    Core::GameObject& rig = Make("CameraRig", nullptr, 0, 0, false);
    auto& vcam = rig.AddComponent<Media::VirtualCamera>();
    // Counted from the turntable's point (0, 0.9, 0), this puts the camera at (0, 2.5, -4.2).
    vcam._followOffset = {0.0f, 1.6f, -4.2f};
    vcam._fieldOfView = 45.0f;
    vcam.Follow = target;
    vcam.LookAt = target;
    rig.SetActive(true);
    Core::GameObject& camera = Make("MainCamera", nullptr, 0, 0, false);
    camera.AddComponent<Media::Camera>()._rig = vcam;
    camera.SetActive(true);
}

void MenuBuilder::BuildMonsterView(Core::GameObject& main) {
    const auto& monsters = _content.Library->Monsters;
    for (size_t i = 0; i < monsters.size(); ++i) {
        // One hidden model for a library entry, added in library order, so MonsterMeshes takes the
        // same index as the library: ShowHatched passes IndexOf straight to ShowMesh. The entries
        // must not be null, as they are dereferenced here.
        Core::GameObject& model = Make("Model " + monsters[i]->Id, nullptr, 0, 0, false);
        // Half a turn about the y axis brings the model's positive z side round to the camera,
        // which stands at negative z.
        model.GetTransform().SetLocalEulerAngles({0, 180, 0});
        auto& renderer = model.AddComponent<Media::Renderer>();
        renderer._look = Characters::BodyFactory::ToBodyLook(monsters[i]->bodyTemplate.Look);
        _lobby->MonsterMeshes.emplace_back(&model);
    }
    Core::GameObject& egg = Make("Egg", nullptr, 0, 0);
    auto& eggLook = egg.AddComponent<Media::Renderer>();
    eggLook._look.Shape = "sphere";
    eggLook._look.BodyColor = _data.EggColor;
    eggLook._look.AccentColor = _data.EggColor;
    eggLook._look.Scale = {0.9f, 1.2f, 0.9f};
    eggLook._look.Eyes = 0;
    // Hatching sets the spawn trigger on this animator, waits for the crack, and then plays Shine
    // and shows FXStar, both made below.
    _lobby->Egg = egg.AddComponent<Media::Animator>();
    Core::GameObject& star = Make("FXStar heal", nullptr, 0, 0, false);
    star.AddComponent<Media::ParticleEffect>()._duration = 1.0f;
    _lobby->FXStar = star;
    _lobby->Shine = MakeWith<UI::UiAnimation>("Shine", &main, 960, 540);

    // One group holds the padlock and, later, the unlock button, so the lobby's fades change the
    // alpha of both together. FadeOut ends by putting the object to sleep, which takes the button
    // away too.
    Core::GameObject& lock = Make("Lock", &main, 0, 0);
    _lobby->Lock = lock.AddComponent<UI::CanvasGroup>();
    MakeWith<UI::Image>("Padlock", &lock, 960, 640)._sprite = "lock";
    _lockOverlay = &lock;

    // The tabs keep together along the bottom whatever the window's shape.
    Core::GameObject& bar = Make("Branch bar", &main, 0, 0);
    UI::WidgetRect::AnchorTo(bar, UI::WidgetRect::Bottom);
    for (int b = 0; b < Branches; ++b) {
        // Each tab shows its branch's baby; without one in the library, its number.
        const std::string picture =
            static_cast<size_t>(b) < monsters.size() ? monsters[static_cast<size_t>(b)]->sprite : "";
        // Tabs stand 120 apart around 960: tab 0 at 960 - 120 * 3.5 = 540 and tab 7 at 1380.
        // Dividing by 2.0f keeps the half; whole-number division would give 3 and shift the row 60
        // to the right.
        auto& toggle = LockToggle(fmt::format("Branch {}", b), &bar, 960.0f + 120.0f * (b - (Branches - 1) / 2.0f), 110,
                                  1, std::to_string(b + 1), picture);
        // A toggle reports being switched off as well as on, and only switching on picks a branch.
        // The tab's number is captured by value, as b changes with the loop.
        toggle.OnValueChanged.AddPersistentListener(*_lobby, [lobby = _lobby, b](bool on) {
            if (on)
                lobby->ChangeMonster(b);
        });
        // Added in branch order, so a toggle's place in the list is its branch.
        _lobby->BotomBranchesToggles.emplace_back(&toggle);
    }
    UI::Button& previous = Button("Previous", &main, 640, 520, "<");
    UI::Button& next = Button("Next", &main, 1280, 520, ">");
    previous.GetGameObject().AddComponent<UI::WidgetRect>()._size = {110, 110};
    next.GetGameObject().AddComponent<UI::WidgetRect>()._size = {110, 110};
    previous.OnClick.AddPersistentListener(*_lobby, [lobby = _lobby] { lobby->SwitchToPreviousMonster(); });
    next.OnClick.AddPersistentListener(*_lobby, [lobby = _lobby] { lobby->SwitchToNextMonster(); });
    _lobby->PreviousBabyMonsterButton = previous;
    _lobby->NextBabyMonsterButton = next;
}

void MenuBuilder::BuildStages(Core::GameObject& main) {
    Core::GameObject& stages = Make("Stages", &main, 0, 0);
    UI::WidgetRect::AnchorTo(stages, UI::WidgetRect::Bottom);
    _lobby->Stages = stages.AddComponent<UI::CanvasGroup>();
    auto& group = stages.AddComponent<UI::ToggleGroup>();
    for (int s = 0; s < StagesPerBranch; ++s) {
        // The toggles stand at 770, 960 and 1150. With lockChild 2 the children are the caption,
        // one decoration and the lock.
        auto& toggle = LockToggle(fmt::format("Stage {}", s), &stages, 770.0f + 190.0f * s, 250, 2,
                                  fmt::format("Stage {}", s + 1));
        toggle.SetGroup(&group);
        toggle.OnValueChanged.AddPersistentListener(*_lobby,
                                                    [lobby = _lobby](bool on) { lobby->TryChangeStageByToggle(on); });
        _lobby->StagesLock.emplace_back(&toggle);
    }
    auto& line = MakeWith<UI::Image>("Stages line", &main, 960, 200);
    line._color = Media::Color(0.39f, 0.69f, 0.94f, 1.0f);
    line.GetGameObject().AddComponent<UI::WidgetRect>()._size = {380, 10};
    _lobby->StagesLine = line;
}

void MenuBuilder::BuildStats(Core::GameObject& main) {
    Core::GameObject& stats = Make("Stats", &main, 0, 0);
    UI::WidgetRect::AnchorTo(stats, UI::WidgetRect::Left);
    _lobby->StatsUI = stats.AddComponent<UI::CanvasGroup>();
    Label("Health label", &stats, 240, 760, "Health", 28.0f);
    _lobby->HealthText = Label("Health", &stats, 240, 710, "0", 40.0f);
    Label("Attack label", &stats, 240, 640, "Attack", 28.0f);
    _lobby->AttackText = Label("Attack", &stats, 240, 590, "0", 40.0f);
    _lobby->AbilityImage = Sized(MakeWith<UI::Image>("Ability", &stats, 170, 470), 120, 120);
    _lobby->PercImage = Sized(MakeWith<UI::Image>("Perc", &stats, 310, 470), 120, 120);
    _lobby->_defaultMAD.LobbyIcon = _data.DefaultAbilityIcon;
    _lobby->_defaultMPD.LobbyIcon = _data.DefaultPerkIcon;
}

void MenuBuilder::BuildTopBar(Core::GameObject& main) {
    Label("Level label", &main, 120, 1030, "Level", 24.0f);
    _lobby->LevelText = Label("Level", &main, 120, 990, "1", 40.0f);
    _lobby->ExperienceSlider = Sized(MakeWith<UI::Slider>("Experience", &main, 420, 1020), 360, 40);
    _lobby->ExperienceText = Label("Experience", &main, 420, 975, "0/100", 26.0f);
    auto& name = MakeWith<UI::InputField>("Name", &main, 960, 1010);
    name._characterLimit = static_cast<int>(Progression::PlayerNameRule::MaxCharacters);
    name.OnEndEdit.AddPersistentListener(*_lobby, [l = _lobby](const std::string& text) { l->SavePlayerName(text); });
    _lobby->PlayerNameField = name;
    // Only there while progress cannot be saved (made then, so a normal menu holds the same
    // objects as ever).
    if (const Progression::SavedValues* values = _content.Balancer ? _content.Balancer->Values : nullptr;
        values && !values->IsKept())
        _lobby->SaveNoteText = Label("Save note", &main, 960, 960, "", 22.0f);
    // Under the field while it plays, fading out: why the name was not taken.
    Core::GameObject& refusal = Make("Name refusal", &main, 960, 915);
    auto& refusalClip = refusal.AddComponent<UI::UiAnimation>();
    refusalClip._clip = "RefusalFlash";
    refusalClip._duration = 4.0f;
    // On unscaled time the message's four seconds pass even if game time is slowed or stopped.
    refusalClip._unscaledTime = true;
    _lobby->_nameRefusal = refusalClip;
    _lobby->_nameRefusalText = Label("Text", &refusal, 0, 0, "", 26.0f);
    Label("Money label", &main, 1780, 1040, "Coins", 24.0f);
    _lobby->MoneyText = Label("Money", &main, 1780, 1000, "0", 40.0f);
    auto& version = MakeWith<VersionDisplayer>("Version", &main, 1840, 30);
    version._versionText = Label("Text", &version.GetGameObject(), 0, 0, "", 20.0f);
    version._version = _content.Version;
}

// Adds the upgrade that kind names: "Unlock" and "MaxBaseUnit" have their own types, and any other
// text gives a StartUnitUpgrade. The object must still be asleep, since the links are set after
// the component is added.
Progression::AbstractUpgrade& MenuBuilder::AddUpgrade(Core::GameObject& object, const std::string& kind) {
    Progression::ValuesBalancer* balancer = _content.Balancer;
    Progression::SavedValues* values = balancer ? balancer->Values : nullptr;
    if (kind == "Unlock") {
        auto& unlock = object.AddComponent<Progression::BuyNewMonster>();
        unlock._balance = balancer;
        unlock._savedValues = values;
        // Once the upgrade goes through, this starts the hatching and marks the branch's baby as
        // unlocked.
        unlock._onUpgrade.AddPersistentListener(*_lobby, [lobby = _lobby] { lobby->Unlock(); });
        return unlock;
    }
    Progression::AbstractUpgrade& upgrade =
        kind == "MaxBaseUnit"
            ? static_cast<Progression::AbstractUpgrade&>(object.AddComponent<Progression::MaxBaseUnitUpgrade>())
            : object.AddComponent<Progression::StartUnitUpgrade>();
    upgrade._savedValues = values;
    return upgrade;
}

// The unlock button stands under the egg; the other upgrades sit at the left.
void MenuBuilder::BuildUpgrades(Core::GameObject& main) {
    // Entries other than the unlock step down by 160: the first at 300, the second at 140. A third
    // would land at -20, below the canvas edge.
    float otherY = 300;
    for (const MenuUpgradeData& entry : _data.Upgrades) {
        const bool unlock = entry.Kind == "Unlock";
        const float x = unlock ? 960.0f : 240.0f;
        const float y = unlock ? 380.0f : otherY;
        if (!unlock)
            otherY -= 160;
        // Asleep until the upgrade, the button and the displayer on it are linked.
        Core::GameObject& object = Make(entry.Kind + " upgrade", unlock ? _lockOverlay : &main, x, y, false);
        Progression::AbstractUpgrade& upgrade = AddUpgrade(object, entry.Kind);
        auto& button = object.AddComponent<UI::Button>();
        auto& displayer = object.AddComponent<Progression::UpgradeDisplayer>();
        displayer._currentUpgrade = &upgrade;
        displayer._upgradeButton = &button;
        displayer._useAd = entry.UseAd;
        displayer._buttonImage = object.AddComponent<UI::Image>();
        displayer._valueText = Label("Value", &object, 0, 18, "", 32.0f);
        displayer._costText = Label("Cost", &object, 30, -26, "", 28.0f);
        displayer._currencyImage = MakeWith<UI::Image>("Currency", &object, -60, -26);
        displayer._moneyIcon = "coin";
        displayer._adsIcon = "ad";
        displayer._buyColor = _data.BuyColor;
        displayer._adsColor = _data.AdsColor;
        // A press goes to the displayer, which holds the upgrade; for the unlock, the upgrade's
        // _onUpgrade then leads to Lobby::Unlock.
        button.OnClick.AddPersistentListener(displayer, [d = &displayer] { d->TryBuyUpgrade(); });
        if (unlock) {
            // The lobby and the displayer share this one text. With several unlock entries in the
            // data, the lobby and the result would keep the last one's.
            _lobby->UnlockCostText = displayer._costText;
            _built.UnlockButton = button;
        } else {
            Label("Name", &object, 0, 76, entry.Kind == "MaxBaseUnit" ? "Max units" : "Start units", 24.0f);
        }
        object.SetActive(true);
        _built.Upgrades.emplace_back(displayer);
    }
}

void MenuBuilder::BuildBestiary(Core::GameObject& main) {
    Core::GameObject& screen = Screen("Bestiary screen", "Bestiary");
    for (int s = 0; s < StagesPerBranch; ++s)
        for (int b = 0; b < Branches; ++b) {
            // Rows are stages and columns are branches: stage 1, branch 2 is entry 10, at (720,
            // 560). The stage loop runs outside, so entries are added in index order and
            // _bestiaryIcons lines up with the library.
            const int index = b + Branches * s;
            auto& bg =
                MakeWith<UI::Image>(fmt::format("Entry {}", index), &screen, 400.0f + 160.0f * b, 760.0f - 200.0f * s);
            bg._color = Media::Color(0.2f, 0.24f, 0.32f, 1.0f);
            Sized(bg, 140, 170);
            auto& icon = MakeWith<UI::Image>("Icon", &bg.GetGameObject());
            const auto& monsters = _content.Library->Monsters;
            if (static_cast<size_t>(index) < monsters.size())
                icon._sprite = monsters[static_cast<size_t>(index)]->sprite;
            MakeWith<UI::Image>("Lock", &bg.GetGameObject())._sprite = "lock";
            // Just the background is linked here. HelperSetupBestiaryLinks is called after the
            // loops, when the list is complete, so entries added later would miss it.
            _lobby->_bestiaryIcons.push_back({&bg, nullptr, nullptr});
        }
    _lobby->HelperSetupBestiaryLinks();
    _lobby->_unlockedStageCountText = Label("Counter", &screen, 960, 180, "", 40.0f);
    UI::Button& open = Sized(Button("Bestiary button", &main, 1780, 680, "Bestiary"), 260, 96);
    UI::WidgetRect::AnchorTo(open.GetGameObject(), RightColumn);
    open.OnClick.AddPersistentListener(*_navigator, [n = _navigator, s = &screen] { n->Open(*s); });
    _built.BestiaryButton = open;
    _built.BestiaryScreen = screen;
}

void MenuBuilder::BuildSettings(Core::GameObject& main) {
    Core::GameObject& screen = Screen("Settings screen", "Settings");
    Label("Sound label", &screen, 700, 760, "Sound", 36.0f);
    _lobby->_soundSlider = MakeWith<UI::Slider>("Sound", &screen, 1100, 760);
    // An indicator, not a control: ApplyAudio switches it on while the level is above 0.
    _lobby->_soundToggle = MakeWith<UI::Toggle>("Sound icon", &screen, 800, 760);
    Label("Music label", &screen, 700, 640, "Music", 36.0f);
    _lobby->_musicSlider = MakeWith<UI::Slider>("Music", &screen, 1100, 640);
    _lobby->_musicIcon = MakeWith<UI::Toggle>("Music icon", &screen, 800, 640);
    Label("Vibrations label", &screen, 700, 520, "Vibrations", 36.0f);
    _lobby->_vibrationsToggle = MakeWith<UI::Toggle>("Vibrations", &screen, 1100, 520);
    _lobby->_vibrationsIcon = MakeWith<UI::Toggle>("Vibrations icon", &screen, 880, 520);
    Label("Auto aim label", &screen, 700, 400, "Auto aim", 36.0f);
    // No change listener is added for this one: its state is read when SaveSettingsData runs.
    _lobby->_autoAimToggle = MakeWith<UI::Toggle>("Auto aim", &screen, 1100, 400);
    for (UI::Toggle* icon : {_lobby->_soundToggle.Get(), _lobby->_musicIcon.Get(), _lobby->_vibrationsIcon.Get()})
        icon->SetInteractable(false);
    // A moved slider is heard at once through the mixer, while the store changes when Save is
    // pressed. SetupSettings sets the controls without notifying, so loading does not come through
    // here.
    _lobby->_soundSlider->OnValueChanged.AddPersistentListener(*_lobby, [l = _lobby](float v) { l->UpdateSound(v); });
    _lobby->_musicSlider->OnValueChanged.AddPersistentListener(*_lobby, [l = _lobby](float v) { l->UpdateMusic(v); });
    _lobby->_vibrationsToggle->OnValueChanged.AddPersistentListener(*_lobby,
                                                                    [l = _lobby](bool v) { l->UpdateVibrations(v); });
    UI::Button& save = Button("Save", &screen, 960, 260, "Save");
    save.OnClick.AddPersistentListener(*_lobby, [l = _lobby, n = _navigator] {
        l->SaveSettingsData();
        n->Back();
    });
    UI::Button& clear = Button("Clear data", &screen, 1500, 140, "Clear game data");
    Core::GameObject& confirm = BuildClearConfirmation();
    clear.OnClick.AddPersistentListener(*_navigator, [n = _navigator, c = &confirm] { n->Open(*c); });
    // The test money button: it pays only under the cheat name.
    UI::Button& cheat = Button("Money cheat", &screen, 420, 140, "+100");
    cheat.OnClick.AddPersistentListener(*_lobby, [l = _lobby] { l->GetMoneyCheat(); });
    _lobby->CheatPlayerName = _data.CheatPlayerName;
    // Without a mixer ApplyAudio still switches the icons and sets no levels.
    _lobby->_musicMixer = _content.Mixer;

    BuildControls(screen);

    UI::Button& open = Sized(Button("Settings button", &main, 1780, 790, "Settings"), 260, 96);
    UI::WidgetRect::AnchorTo(open.GetGameObject(), RightColumn);
    open.OnClick.AddPersistentListener(*_navigator, [n = _navigator, s = &screen] { n->Open(*s); });
    _built.SettingsButton = open;
    _built.SettingsScreen = screen;
}

// Nothing of a save can be had back: the clear asks first, and then the lobby shows the
// fresh save at once.
Core::GameObject& MenuBuilder::BuildClearConfirmation() {
    Core::GameObject& screen = Screen("Clear data screen", "Clear game data?");
    Label("Warning", &screen, 960, 640, "Your money, monsters, level, name and gift days will be gone for good.",
          36.0f);
    UI::Button& yes = Sized(Button("Clear everything", &screen, 760, 420, "Clear everything"), 400, 110);
    yes.GetGameObject().AddComponent<UI::Image>()._color = DangerColor();
    // Clear first, then show: ShowFreshSave closes the open screens and redraws the lobby from the
    // store, so the other way round it would show the old save.
    yes.OnClick.AddPersistentListener(*_lobby, [l = _lobby] {
        l->ClearGameData();
        l->ShowFreshSave();
    });
    UI::Button& no = Sized(Button("Cancel", &screen, 1160, 420, "Cancel"), 400, 110);
    no.OnClick.AddPersistentListener(*_navigator, [n = _navigator] { n->Back(); });
    _built.ClearConfirmScreen = screen;
    return screen;
}

// The keys, from the settings: an action and its key a row, the reset, and the gamepad's layout.
void MenuBuilder::BuildControls(Core::GameObject& settings) {
    // Without key bindings there is nothing to set, so neither the screen nor its button in the
    // settings is made.
    if (!_content.Bindings)
        return;
    Core::GameObject& screen = Screen("Controls screen", "Controls");
    auto& controls = screen.AddComponent<ControlsSettings>();
    controls._bindings = _content.Bindings;
    // Counts on the actions being numbered from 0 without gaps, with Count after the last.
    for (int a = 0; a < static_cast<int>(Characters::InputAction::Count); ++a) {
        const auto action = static_cast<Characters::InputAction>(a);
        // Rows are 74 apart, the first at 880 and the second at 806. The ninth lands at 288, so a
        // tenth, at 214, would pass the status line at 250.
        const float y = 880.0f - 74.0f * static_cast<float>(a);
        Label(fmt::format("{} label", Characters::KeyBindings::ActionName(action)), &screen, 760, y,
              std::string(Characters::KeyBindings::ActionName(action)), 32.0f);
        UI::Button& key = Sized(
            Button(fmt::format("{} key", Characters::KeyBindings::ActionName(action)), &screen, 1160, y, ""), 300, 64);
        key.OnClick.AddPersistentListener(controls, [c = &controls, action] { c->Rebind(action); });
        controls._rows.push_back({action, key.GetGameObject().GetChild(0).GetComponent<UI::Text>()});
    }
    controls._status = Label("Status", &screen, 960, 250, "", 28.0f);
    Label("Gamepad", &screen, 960, 190,
          "Gamepad: left stick moves, A or RT attacks, B or LT the ability, Start pauses; "
          "the d-pad and A / B work the menus",
          24.0f);
    UI::Button& reset = Sized(Button("Reset keys", &screen, 960, 110, "Reset to defaults"), 420, 80);
    reset.OnClick.AddPersistentListener(controls, [c = &controls] { c->ResetToDefaults(); });
    UI::Button& open = Sized(Button("Controls button", &settings, 1500, 280, "Controls"), 300, 90);
    open.OnClick.AddPersistentListener(*_navigator, [n = _navigator, s = &screen] { n->Open(*s); });
    _built.ControlsButton = open;
    _built.ControlsScreen = screen;
}

void MenuBuilder::BuildDailyReward(Core::GameObject& main) {
    Core::GameObject& screen = Screen("Daily screen", "Daily reward");
    // Half a step for each slot after the first keeps the row centred on 960: seven slots start at
    // 960 - 110 * 6 = 300 and end at 1620. With no slots the loop is skipped and
    // SetupDailyRewardView has no row to fill.
    const float first = 960.0f - 110.0f * static_cast<float>(_data.DaySlots - 1);
    for (int i = 0; i < _data.DaySlots; ++i) {
        Core::GameObject& slot = Make(fmt::format("Slot {}", i), &screen, first + 220.0f * i, 620);
        // PlaceFocus reads this size and adds its margins, so the focus frame comes to 236 by 255.
        slot.AddComponent<UI::WidgetRect>()._size = {190, 230};
        slot.AddComponent<UI::Image>()._color = Media::Color(0.2f, 0.24f, 0.32f, 1.0f);
        // The day text must stay a direct child of the slot: PlaceFocus takes the text's parent as
        // the slot to frame.
        _lobby->_dayTexts.emplace_back(Label("Day", &slot, 0, 70, "", 30.0f));
        _lobby->_rewardAmountTexts.emplace_back(Label("Amount", &slot, 0, -10, "", 36.0f));
        Core::GameObject& cleared = Make("Cleared", &slot, 0, -80);
        Label("Tick", &cleared, 0, 0, "<#5fd38a>Claimed", 24.0f);
        // The three lists grow together, one entry a slot; SetupDailyRewardView logs an error when
        // their lengths differ and fills as many slots as the shortest has.
        _lobby->_clearedMarks.emplace_back(&cleared);
    }
    // Starts hidden here; PlaceFocus moves it under the slot of the next claim and shows it, and
    // the claim hides it again.
    Core::GameObject& focus = Make("Focus", &screen, 0, 0, false);
    _lobby->_focusRect = focus.AddComponent<UI::WidgetRect>();
    focus.AddComponent<UI::Image>()._color = Media::Color(1.0f, 0.85f, 0.3f, 0.35f);
    UI::Button& claim = Button("Claim gift", &screen, 960, 300, "Claim");
    claim.OnClick.AddPersistentListener(*_lobby, [l = _lobby] { l->ClaimDailyGift(); });
    _built.ClaimGiftButton = claim;
    _built.DailyScreen = screen;

    // On the main screen rather than the daily one, because the claim goes back from the daily
    // screen before it plays this.
    Core::GameObject& fx = Make("Reward FX", &main, 960, 540, false);
    auto& rewardClip = fx.AddComponent<UI::UiAnimation>();
    // Also the wait before the coins are paid: the claim routine waits for this duration after
    // starting the clip, so a longer clip delays the payment.
    rewardClip._duration = _data.RewardClipSeconds;
    rewardClip._clip = "RewardFlash"; // shown while it plays, fading out
    Label("Text", &fx, 0, 0, "<#ffd24d>Reward!", 72.0f);
    _lobby->_dailyRewardFX = *fx.GetComponent<UI::UiAnimation>();

    Core::GameObject& giftObject = Make("Gift", &main, 0, 0, false);
    UI::Button& giftButton = Sized(Button("Gift button", &giftObject, 1780, 900, "Gift"), 260, 96);
    UI::WidgetRect::AnchorTo(giftButton.GetGameObject(), RightColumn);
    giftButton.OnClick.AddPersistentListener(*_navigator, [n = _navigator, s = &screen] { n->Open(*s); });
    auto& gift = giftObject.AddComponent<Progression::PeriodGift>();
    gift._claimButton = giftButton;
    gift._savedValues = _content.Balancer ? _content.Balancer->Values : nullptr;
    giftObject.SetActive(true);
    _lobby->_giftButtonManager = gift;
    _built.Gift = gift;
    _built.GiftButton = giftButton;
}

void MenuBuilder::BuildMaps(Core::GameObject& main) {
    Core::GameObject& screen = Screen("Map screen", "Choose a map");
    for (int map = 0; map < BattleMaps; ++map) {
        Core::GameObject& card = Make(fmt::format("Map {}", map), &screen, 560.0f + 400.0f * map, 560);
        card.AddComponent<UI::WidgetRect>()._size = {340, 420};
        // Gathers one card's parts; the cards are added in map order, so a card's place in
        // _bMapsUI is its map number.
        BattleMapUI ui;
        ui.Icon = card.AddComponent<UI::Image>();
        ui.Button = card.AddComponent<UI::Button>();
        // A map beyond the names given in the data gets a blank one.
        const std::string name =
            static_cast<size_t>(map) < _data.MapNames.size() ? _data.MapNames[static_cast<size_t>(map)] : "";
        Label("Name", &card, 0, 150, name, 40.0f);
        ui.RequiredLevelText = Label("Required", &card, 0, -60, "", 28.0f);
        ui.LockMarker = Make("Lock", &card, 0, 20);
        MakeWith<UI::Image>("Padlock", &*ui.LockMarker)._sprite = "lock";
        ui.NewMapMarker = Make("New", &card, 120, 180);
        Label("Text", &*ui.NewMapMarker, 0, 0, "<#ffd24d>New!", 30.0f);
        ui.Button->OnClick.AddPersistentListener(*_lobby, [l = _lobby, map] { l->ToBattle(map); });
        _lobby->_bMapsUI.push_back(ui);
    }
    _lobby->_lockedMapColor = _data.LockedMapColor;
    UI::Button& battle = Button("Battle", &main, 1640, 200, "Battle!");
    battle.OnClick.AddPersistentListener(*_navigator, [n = _navigator, s = &screen] { n->Open(*s); });
    _lobby->BattleButton = battle;
    _built.BattleButton = battle;
    _built.MapScreen = screen;
}

void MenuBuilder::BuildEndBattle() {
    // Back goes through the lobby here, so that an unclaimed reward can be asked about before the
    // screen is left; _eBLeaveConfirm, made last, puts that question.
    Core::GameObject& screen = Screen("End battle screen", "Battle over", [l = _lobby] { l->LeaveEndBattleScreen(); });
    _lobby->_endBattleView = screen;
    // Victory and defeat share the same spot and both start hidden, so at most one should be
    // shown.
    _lobby->_victoryLabel = Make("Victory", &screen, 960, 880, false);
    Label("Text", &*_lobby->_victoryLabel, 0, 0, "<#ffd24d>Victory!", 64.0f);
    _lobby->_defeatLabel = Make("Defeat", &screen, 960, 880, false);
    Label("Text", &*_lobby->_defeatLabel, 0, 0, "<#e2574c>Defeat", 64.0f);
    // The captions and values go in pairs by position, and the loop's 7 must match both, so change
    // all three together.
    const char* captions[] = {"Place", "Time", "Level reached", "Kills", "Killed by", "Experience", "Coins"};
    Core::Ref<UI::Text>* values[] = {&_lobby->_eBPlaceText,      &_lobby->_eBPlayTimeText, &_lobby->_eBLevelText,
                                     &_lobby->_eBKillsCountText, &_lobby->_eBKillerText,   &_lobby->_eBExpRewardText,
                                     &_lobby->_eBMoneyRewardText};
    for (int i = 0; i < 7; ++i) {
        // From 790 in steps of 62, the seventh row comes to 418, which leaves the space below for
        // the level and the claim button.
        const float y = 790.0f - 62.0f * i;
        Label(fmt::format("{} label", captions[i]), &screen, 820, y, captions[i], 32.0f);
        *values[i] = Label(captions[i], &screen, 1120, y, "", 36.0f);
    }
    Label("Level label", &screen, 820, 330, "Level", 28.0f);
    _lobby->_eBGlobalLevelText = Label("Level", &screen, 820, 290, "", 36.0f);
    _lobby->_eBGlobalExpSlider = MakeWith<UI::Slider>("Experience", &screen, 1120, 300);
    _lobby->_eBGlobalExpText = Label("Experience", &screen, 1120, 250, "", 26.0f);
    _lobby->_eBClaimRewardButton = Button("Claim reward", &screen, 960, 150, "Claim");
    // Only a game that keeps replays gets the button, so headless battles build the scene they
    // always built (object ids decide outcomes).
    if (IReplayKeeper* keeper = _world.GetService<IReplayKeeper>()) {
        UI::Button& save = Sized(Button("Save replay", &screen, 1560, 150, "Save replay"), 300, 96);
        UI::Text& said = Label("Replay saved", &screen, 1560, 80, "", 24.0f);
        _lobby->_eBReplayText = said;
        // The keeper is held as a plain pointer, so it must outlive this button. The text is held
        // as a Ref and looked up at the press; with it gone, no replay is saved.
        save.OnClick.AddPersistentListener(*_lobby, [keeper, text = Core::Ref<UI::Text>(said)] {
            if (UI::Text* shown = text.Get())
                shown->SetContent(keeper->SaveReplay());
        });
    }

    Core::GameObject& confirm = Screen("Leave reward screen", "Your reward is waiting");
    Label("Question", &confirm, 960, 700, "Leave without claiming your reward?", 44.0f);
    UI::Button& claim = Button("Claim it", &confirm, 760, 500, "Claim it");
    claim.OnClick.AddPersistentListener(*_lobby, [l = _lobby] { l->ClaimBeforeLeaving(); });
    UI::Button& leave = Button("Leave without it", &confirm, 1160, 500, "Leave");
    leave.OnClick.AddPersistentListener(*_lobby, [l = _lobby] { l->LeaveWithoutReward(); });
    _lobby->_eBLeaveConfirm = confirm;
}

// Under the other menu buttons: the way out of the game.
void MenuBuilder::BuildQuit(Core::GameObject& main) {
    // The column goes down in steps of 110: gift at 900, settings 790, bestiary 680 and quit 570.
    // At 96 high, the buttons leave 14 between them.
    UI::Button& quit = Sized(Button("Quit", &main, 1780, 570, "Quit"), 260, 96);
    UI::WidgetRect::AnchorTo(quit.GetGameObject(), RightColumn);
    quit.GetGameObject().AddComponent<UI::Image>()._color = DangerColor();
    quit.OnClick.AddPersistentListener(*_lobby, [l = _lobby] { l->Quit(); });
    _built.QuitButton = quit;
}

MenuSceneObjects MenuBuilder::Build() {
    BuildRoot();
    BuildCamera();
    // Woken last, so its start finds every link in place.
    Core::GameObject& root = Make("Lobby", nullptr, 0, 0, false);
    _navigator = &root.AddComponent<UI::ScreenNavigator>();
    // An empty screen at the bottom: with the pop-ups closed, nothing lies over the main screen.
    _navigator->_initialScreen = Make("Home", &root);
    _lobby = &root.AddComponent<Lobby>();
    _lobby->_valuesBalancer = _content.Balancer;
    _lobby->MonsterLibrary = _content.Library;
    _lobby->_rotationSensetivity = _data.RotationSensetivity;
    // A sibling of the pop-up screens, not one of the navigator's, so it stays in place while they
    // open and close.
    Core::GameObject& main = Make("Main screen", &root);

    // Has to run before BuildUpgrades, because it makes the lock overlay that carries the unlock
    // button. Take care when moving any step: it changes the order in which objects are made, and
    // BuildEndBattle notes that object ids decide outcomes.
    BuildMonsterView(main);
    BuildStages(main);
    BuildStats(main);
    BuildTopBar(main);
    BuildUpgrades(main);
    BuildBestiary(main);
    BuildSettings(main);
    BuildDailyReward(main);
    BuildMaps(main);
    BuildEndBattle();
    BuildQuit(main);
    _built.Lobby = *_lobby;
    _built.Navigator = *_navigator;
    root.SetActive(true);
    return _built;
}

} // namespace

// The data and the library are dereferenced while building and the lobby calls the balancer, so
// without any of the three the result is empty, which the caller has to check for. Key bindings
// and a mixer may be absent.
MenuSceneObjects BuildMenuScene(Core::World& world, const MenuContent& content) {
    if (!content.Data || !content.Library || !content.Balancer) {
        Core::Log::Error("The menu scene has no data, library or balancer; nothing was built");
        return {};
    }
    return MenuBuilder(world, content).Build();
}

} // namespace Menu
