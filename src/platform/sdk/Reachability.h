#pragma once

namespace Core {
class World;
}

namespace SDK {

// How the device reaches the internet, as a phone reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's network reachability. No network exists here, so the value is whatever the
// program (or a test) sets; it starts as connected. The ads network fails loads while it reads
// NotReachable, and the ad analytics report it with every ad event.
class Reachability {
public:
    // Registers itself as the world's reachability until it is destroyed.
    explicit Reachability(Core::World& world,
                          NetworkReachability initial = NetworkReachability::ReachableViaLocalAreaNetwork);
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    static Reachability* Of(Core::World& world);
    // Whether the world's device has any internet reachability; a world without a registered
    // reachability counts as connected, as a desktop machine usually is.
    static bool IsReachable(Core::World& world);

    NetworkReachability Current() const { return _current; }
    void Set(NetworkReachability value) { _current = value; }
    bool IsReachable() const { return _current != NetworkReachability::NotReachable; }

private:
    Core::World* _world;
    NetworkReachability _current;
};

} // namespace SDK
