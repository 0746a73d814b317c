#pragma once

namespace Core {
class World;
}

namespace SDK {

// The phone's haptic feedback. No vibration motor exists here, so this only records what the
// game asked for: whether feedback is on, how often it was switched, and the vibrations that
// would have been felt (none while it is off). It starts on, as a phone's setting does.
class Haptics {
public:
    // Registers itself as the world's haptics until it is destroyed.
    explicit Haptics(Core::World& world, bool enabled = true);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // The world's haptics, or null: a machine without a motor has nothing to switch.
    static Haptics* Of(Core::World& world);

    bool IsEnabled() const { return _enabled; }
    // Counted as a switch only when the state changes.
    void SetEnabled(bool enabled);
    // One short vibration; felt (and counted) only while feedback is on.
    void Vibrate();

    int SwitchCount() const { return _switchCount; }
    int VibrationCount() const { return _vibrationCount; }

private:
    Core::World* _world;
    bool _enabled;
    int _switchCount = 0;
    int _vibrationCount = 0;
};

} // namespace SDK
