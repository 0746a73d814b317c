#pragma once

#include "platform/core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Core {
class World;
}

namespace SDK {

enum class AdsInitializationError { InternalError, InvalidArgument, NetworkError };
enum class AdsLoadError { NotInitialized, InvalidArgument, NoFill, NetworkError, InternalError };
enum class AdsShowError { NotInitialized, InvalidArgument, NotReady, AlreadyShowing, VideoPlayerError, InternalError };
// How a shown ad ended: watched to the end, or closed early.
enum class AdsShowCompletionState { Completed, Skipped };

std::string_view ToString(AdsInitializationError error);
std::string_view ToString(AdsLoadError error);
std::string_view ToString(AdsShowError error);
std::string_view ToString(AdsShowCompletionState state);

class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

class IAdsLoadListener {
public:
    virtual ~IAdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) = 0;
};

class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
    virtual void OnShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) = 0;
};

struct AdsNetworkSettings {
    // Whether the device can run the ads network at all.
    bool Supported = true;
    // Unscaled seconds from Initialize to its notice, and from Load to its notice. Unscaled
    // time is frame time: real time in the window, the simulated frames in a headless run, so
    // loads take the same frames whatever speed a simulation runs at, and pausing the game
    // (time scale 0) does not hold them up.
    double InitializationDelaySeconds = 0.5;
    double LoadDelaySeconds = 1.0;
    // Share of loads that get an ad, from 0 (none) to 1 (every one). The draws come from the
    // network's own generator, seeded here, so ads never shift the game's random sequence and a
    // seeded run replays.
    float FillRate = 1.0f;
    uint64_t FillSeed = 0;
    // How long a test ad plays, in unscaled seconds; closing it earlier counts as skipped.
    double AdLengthSeconds = 5.0;
    // True: an ad completes by itself once its length has passed (a headless run has nobody to
    // press close). False: it plays until CloseShowingAd (the window's close button).
    bool CloseAutomatically = true;
};

// The ads network in test mode. Nothing is fetched: loads fill at the configured rate after the
// configured delay, and a shown ad is a test ad that the window draws full-screen.
//
// Every notice is delivered on the main thread at the BeforeUpdate point of a later frame, never
// inside the call that asked for it, in the order the notices fell due (ties in the order they
// were asked for). Each Load gives exactly one load notice and each Show either a failure or a
// start followed by a completion. Listeners are held weakly: a notice for an expired listener is
// dropped. An exception escaping a listener is logged and the other notices still go out.
class AdsNetwork {
public:
    // Registers itself as the world's ads network until it is destroyed; the world must outlive it.
    explicit AdsNetwork(Core::World& world, AdsNetworkSettings settings = {});
    ~AdsNetwork();
    AdsNetwork(const AdsNetwork&) = delete;
    AdsNetwork& operator=(const AdsNetwork&) = delete;

    static AdsNetwork* Of(Core::World& world);

    const AdsNetworkSettings& Settings() const { return _settings; }
    // Takes effect for calls made from now on (the fill generator is reseeded).
    void SetSettings(const AdsNetworkSettings& settings);

    bool IsSupported() const { return _settings.Supported; }
    // Completes after the initialisation delay; fails on an unsupported device, an empty game
    // identifier or an unreachable network. Test mode is the only mode this network serves.
    void Initialize(std::string gameId, bool testMode, std::weak_ptr<IAdsInitializationListener> listener);
    bool IsInitialized() const { return _initialized; }
    const std::string& GameId() const { return _gameId; }
    bool TestMode() const { return _testMode; }

    // Fetches one ad for the unit; a unit that has loaded stays ready until an ad of it is shown.
    void Load(std::string adUnitId, std::weak_ptr<IAdsLoadListener> listener);
    bool IsReady(std::string_view adUnitId) const { return _ready.contains(std::string(adUnitId)); }
    // Shows a ready ad of the unit (using it up). Fails when the unit has no ad ready or another
    // ad is on screen or about to be.
    void Show(std::string adUnitId, std::weak_ptr<IAdsShowListener> listener);

    // The ad on screen, for the window's test ad and for tests.
    bool IsShowing() const { return _showing.has_value(); }
    std::string ShowingAdUnitId() const { return _showing ? _showing->AdUnitId : std::string(); }
    // Unscaled seconds the ad on screen has played.
    double ShowingSeconds() const;
    // The player taps the ad: a click notice.
    void ClickShowingAd();
    // The player closes the ad: completed when its length has passed, else skipped.
    void CloseShowingAd();

    // Failure injection for tests: the next load (or show) that would succeed fails instead.
    void FailNextLoad(AdsLoadError error = AdsLoadError::InternalError);
    void FailNextShow(AdsShowError error = AdsShowError::VideoPlayerError);

    // Notices asked for and not yet delivered (the ad on screen is not one until it ends).
    int PendingNotices() const { return static_cast<int>(_notices.size()); }

private:
    struct Notice {
        double DueAt;
        uint64_t Sequence;
        std::function<void()> Deliver;
    };
    struct ShowingAd {
        std::string AdUnitId;
        std::weak_ptr<IAdsShowListener> Listener;
        double StartedAt = 0.0;
        bool CloseRequested = false;
    };

    double Now() const;
    void Queue(double delaySeconds, std::function<void()> deliver);
    void QueueShowFailure(std::string adUnitId, std::weak_ptr<IAdsShowListener> listener, AdsShowError error,
                          std::string message);
    // The BeforeUpdate point: due notices, then the end of the ad on screen.
    void DeliverDue();
    void FinishShowingAd();
    bool DrawFill();
    bool NetworkReachable() const;

    Core::World* _world;
    int _phaseCallback = 0;
    AdsNetworkSettings _settings;
    Core::Random _fillRandom;
    std::string _gameId;
    bool _testMode = false;
    bool _initialized = false;
    std::set<std::string> _ready;
    // Between Show and its start notice: a second Show then fails as if an ad were on screen.
    bool _showPending = false;
    std::optional<ShowingAd> _showing;
    std::optional<AdsLoadError> _failNextLoad;
    std::optional<AdsShowError> _failNextShow;
    std::vector<Notice> _notices;
    uint64_t _nextSequence = 0;
};

} // namespace SDK
