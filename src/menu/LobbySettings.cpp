// The lobby's settings: audio levels, vibration and auto-aim, and the clear-data action.
#include "menu/Lobby.h"
#include "platform/core/World.h"
#include "platform/sdk/Haptics.h"
#include "platform/ui/ScreenNavigator.h"
#include "progression/SavedValues.h"

#include <algorithm>

namespace Menu {
namespace {

// A level just above zero lands near -40 dB and a full one at -40 + 30 = -10 dB. Zero never
// reaches this range, because AudioLevel answers it with the mixer's silence value.
constexpr float QuietestDecibels = -40.0f;
constexpr float DecibelRange = 30.0f;

} // namespace

float Lobby::AudioLevel(float value) {
    if (!(value > 0.0f)) // not-a-number counts as silence too
        return Media::AudioMixer::SilenceDecibels;
    // The cap keeps 2.0 at the same -10 dB as 1.0, while 0.5 gives 0.5 * 30 - 40 = -25 dB.
    return std::min(value, 1.0f) * DecibelRange + QuietestDecibels;
}

// The controls are filled without firing their change events, and the three update calls at the
// end then apply the values once, even when a control is not linked.
void Lobby::SetupSettings() {
    const float sound = Values().Sound();
    const float music = Values().Music();
    const bool vibrations = Values().Vibrations();
    if (_soundSlider)
        _soundSlider->SetValueWithoutNotify(sound);
    if (_musicSlider)
        _musicSlider->SetValueWithoutNotify(music);
    if (_vibrationsToggle)
        _vibrationsToggle->SetIsOnWithoutNotify(vibrations);
    if (_autoAimToggle)
        _autoAimToggle->SetIsOnWithoutNotify(Values().AimBot());
    UpdateSound(sound);
    UpdateMusic(music);
    UpdateVibrations(vibrations);
}

void Lobby::ApplyAudio(const Core::Ref<UI::Toggle>& icon, float value, std::initializer_list<const char*> parameters) {
    if (icon)
        icon->SetIsOnWithoutNotify(value > 0.0f);
    // The icon is set before this check, so it still follows the value when there is no mixer.
    if (!_musicMixer)
        return;
    for (const char* parameter : parameters)
        _musicMixer->SetFloat(parameter, AudioLevel(value));
}

void Lobby::UpdateSound(float value) {
    ApplyAudio(_soundToggle, value, {Media::AudioMixer::SfxVolume, Media::AudioMixer::UiVolume});
}

void Lobby::UpdateMusic(float value) { ApplyAudio(_musicIcon, value, {Media::AudioMixer::MusicVolume}); }

void Lobby::UpdateVibrations(bool value) {
    if (_vibrationsIcon)
        _vibrationsIcon->SetIsOnWithoutNotify(value);
    if (SDK::Haptics* haptics = SDK::Haptics::Of(GetWorld()))
        haptics->SetEnabled(value);
}

void Lobby::SaveSettingsData() {
    if (!IsLinked())
        return;
    const Progression::SavedValues::Action action(&Values());
    if (_soundSlider)
        Values().SetSound(_soundSlider->Value());
    if (_musicSlider)
        Values().SetMusic(_musicSlider->Value());
    if (_vibrationsToggle)
        Values().SetVibrations(_vibrationsToggle->IsOn());
    if (_autoAimToggle)
        Values().SetAimBot(_autoAimToggle->IsOn());
}

void Lobby::ClearGameData() {
    if (!IsLinked())
        return;
    if (_soundSlider)
        _soundSlider->SetValue(1.0f);
    if (_musicSlider)
        _musicSlider->SetValue(1.0f);
    if (_vibrationsToggle)
        _vibrationsToggle->SetIsOn(true);
    // Applied here too, so the levels and haptics follow even where the scene wired nothing to
    // the controls' change events.
    UpdateSound(1.0f);
    UpdateMusic(1.0f);
    UpdateVibrations(true);
    // The cleared store holds the settings from the start: one save.
    const Progression::SavedValues::Action action(&Values());
    Values().ClearAll();
    SaveSettingsData();
}

void Lobby::ShowFreshSave() {
    if (!IsLinked())
        return;
    if (UI::ScreenNavigator* navigator = Navigator())
        while (navigator->Back()) {
        }
    ResetScene();
    StoreSelectedBranch(CBranch);
    // The money shown everywhere (the upgrades' prices too) follows the cleared amount.
    Values().RepeatMoney();
}

} // namespace Menu
