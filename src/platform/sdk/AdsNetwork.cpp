/*
 * Simulates an ads service inside the world's frame loop. Initialize, Load and Show check their
 * request at once but answer through timed notices, which a callback before each update delivers
 * in order of due time; the same callback then ends the ad on screen if it was closed or has
 * played out. Initialisation must have been delivered before a load is accepted, and a load
 * delivered before its unit can be shown. Listeners are held weakly, so one that has gone away is
 * skipped while the state still advances.
 */
#include "platform/sdk/AdsNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerActions.h"
#include "platform/core/World.h"
#include "platform/sdk/Reachability.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace SDK {

namespace {

// Frame lengths in float add up to a delay only to within a few ulps; this much early counts
// as on time, as with routine waits.
constexpr double kTimeTolerance = 1e-6;

// A listener's exception is its own fault: logged, and the other notices still go out.
void Guarded(const std::function<void()>& deliver) {
    try {
        deliver();
    } catch (const std::exception& e) {
        Core::Log::Error("Ads network: a listener failed: {}", e.what());
    } catch (...) {
        Core::Log::Error("Ads network: a listener failed");
    }
}

} // namespace

std::string_view ToString(AdsInitializationError error) {
    switch (error) {
    case AdsInitializationError::InternalError:
        return "internal error";
    case AdsInitializationError::InvalidArgument:
        return "invalid argument";
    case AdsInitializationError::NetworkError:
        return "network error";
    }
    // Reached only by a value outside the enumerators above; having no default label lets
    // compilers warn when a new one lacks its case.
    return "unknown";
}

std::string_view ToString(AdsLoadError error) {
    switch (error) {
    case AdsLoadError::NotInitialized:
        return "not initialized";
    case AdsLoadError::InvalidArgument:
        return "invalid argument";
    case AdsLoadError::NoFill:
        return "no fill";
    case AdsLoadError::NetworkError:
        return "network error";
    case AdsLoadError::InternalError:
        return "internal error";
    }
    return "unknown";
}

std::string_view ToString(AdsShowError error) {
    switch (error) {
    case AdsShowError::NotInitialized:
        return "not initialized";
    case AdsShowError::InvalidArgument:
        return "invalid argument";
    case AdsShowError::NotReady:
        return "not ready";
    case AdsShowError::AlreadyShowing:
        return "already showing";
    case AdsShowError::VideoPlayerError:
        return "video player error";
    case AdsShowError::InternalError:
        return "internal error";
    }
    return "unknown";
}

std::string_view ToString(AdsShowCompletionState state) {
    return state == AdsShowCompletionState::Completed ? "completed" : "skipped";
}

AdsNetwork::AdsNetwork(Core::World& world, AdsNetworkSettings settings)
    : _world(&world), _settings(settings), _fillRandom(settings.FillSeed) {
    world.SetService<AdsNetwork>(this);
    _phaseCallback = world.AddPhaseCallback(Core::FramePhase::BeforeUpdate, [this] { DeliverDue(); });
}

// The phase callback captures this object, so it has to go first, and the world must outlive the
// network. The service entry is cleared only if it still points here, which leaves a network
// registered later in place.
AdsNetwork::~AdsNetwork() {
    _world->RemovePhaseCallback(_phaseCallback);
    if (_world->GetService<AdsNetwork>() == this)
        _world->SetService<AdsNetwork>(nullptr);
}

AdsNetwork* AdsNetwork::Of(Core::World& world) { return world.GetService<AdsNetwork>(); }

// Reseeding restarts the sequence of fill draws. Notices already queued keep their due times, but
// an ad on screen is measured against the new length from the next pass on.
void AdsNetwork::SetSettings(const AdsNetworkSettings& settings) {
    _settings = settings;
    _fillRandom.SetSeed(settings.FillSeed);
}

void AdsNetwork::Initialize(std::string gameId, bool testMode, std::weak_ptr<IAdsInitializationListener> listener) {
    auto fail = [this, listener](AdsInitializationError error, std::string message) {
        Core::Log::Warning("Ads network: initialisation failed ({}): {}", ToString(error), message);
        Queue(0.0, [listener, error, message] {
            if (auto l = listener.lock())
                l->OnInitializationFailed(error, message);
        });
    };
    if (!_settings.Supported)
        return fail(AdsInitializationError::InternalError, "the ads network is not supported on this device");
    if (gameId.empty())
        return fail(AdsInitializationError::InvalidArgument, "no game identifier was given");
    if (!NetworkReachable())
        return fail(AdsInitializationError::NetworkError, "the network is not reachable");
    if (!testMode)
        Core::Log::Warning("Ads network: only test ads exist here; serving test ads");
    _gameId = std::move(gameId);
    _testMode = testMode;
    // The flag is set on delivery, so a Load made during the delay fails as not initialised. It is
    // set before the listener is told, so that the listener can call Load straight from its
    // callback.
    Queue(_settings.InitializationDelaySeconds, [this, listener] {
        _initialized = true;
        if (auto l = listener.lock())
            l->OnInitializationComplete();
    });
}

void AdsNetwork::Load(std::string adUnitId, std::weak_ptr<IAdsLoadListener> listener) {
    // Capturing by reference is enough here because fail runs before Load returns; the queued
    // notice outlives the call and therefore copies what it needs.
    auto fail = [&](double delay, AdsLoadError error, std::string message) {
        Queue(delay, [listener, adUnitId, error, message] {
            if (auto l = listener.lock())
                l->OnAdFailedToLoad(adUnitId, error, message);
        });
    };
    if (!_initialized)
        return fail(0.0, AdsLoadError::NotInitialized, "the ads network is not initialised");
    if (adUnitId.empty())
        return fail(0.0, AdsLoadError::InvalidArgument, "no ad unit id was given");
    // A real fetch spends its time before it fails, so failures wait out the delay too.
    if (!NetworkReachable())
        return fail(_settings.LoadDelaySeconds, AdsLoadError::NetworkError, "the network is not reachable");
    // Taking the injected error clears it, so it fails one load. A request turned down by an
    // earlier check leaves it armed for the next.
    if (_failNextLoad) {
        const AdsLoadError error = *std::exchange(_failNextLoad, std::nullopt);
        return fail(_settings.LoadDelaySeconds, error, "injected load failure");
    }
    if (!DrawFill())
        return fail(_settings.LoadDelaySeconds, AdsLoadError::NoFill, "no ad to fill the request");
    // Reachability and fill were settled when Load was called; only the result waits. The unit
    // becomes ready before the listener hears of it, so OnAdLoaded may call Show directly.
    Queue(_settings.LoadDelaySeconds, [this, listener, adUnitId] {
        _ready.insert(adUnitId);
        if (auto l = listener.lock())
            l->OnAdLoaded(adUnitId);
    });
}

void AdsNetwork::Show(std::string adUnitId, std::weak_ptr<IAdsShowListener> listener) {
    if (!_initialized)
        return QueueShowFailure(adUnitId, listener, AdsShowError::NotInitialized, "the ads network is not initialised");
    if (adUnitId.empty())
        return QueueShowFailure(adUnitId, listener, AdsShowError::InvalidArgument, "no ad unit id was given");
    // The pending flag covers the gap between an accepted Show and its start notice; without it,
    // two calls in one frame could both be accepted.
    if (_showPending || _showing)
        return QueueShowFailure(adUnitId, listener, AdsShowError::AlreadyShowing, "another ad is on screen");
    // Erasing uses up the loaded ad, even when an injected failure follows, so the unit must be
    // loaded again before another Show.
    if (!_ready.erase(adUnitId))
        return QueueShowFailure(adUnitId, listener, AdsShowError::NotReady, "no ad of this unit is loaded");
    if (_failNextShow) {
        const AdsShowError error = *std::exchange(_failNextShow, std::nullopt);
        return QueueShowFailure(adUnitId, listener, error, "injected show failure");
    }
    _showPending = true;
    // Play time counts from delivery, not from the request. The state changes before OnShowStart,
    // so a listener that asks or closes from there already finds its ad on screen.
    Queue(0.0, [this, listener, adUnitId] {
        _showPending = false;
        _showing = ShowingAd{adUnitId, listener, Now(), false};
        if (auto l = listener.lock())
            l->OnShowStart(adUnitId);
    });
}

double AdsNetwork::ShowingSeconds() const { return _showing ? Now() - _showing->StartedAt : 0.0; }

void AdsNetwork::ClickShowingAd() {
    if (!_showing)
        return Core::Log::Warning("Ads network: a click with no ad on screen");
    // The listener and unit are copied because the ad may have ended by delivery. After a click
    // and a close in one frame, the click still arrives first, since notices go out before the ad
    // is finished.
    Queue(0.0, [listener = _showing->Listener, adUnitId = _showing->AdUnitId] {
        if (auto l = listener.lock())
            l->OnShowClick(adUnitId);
    });
}

void AdsNetwork::CloseShowingAd() {
    const Core::PlayerActions::Span span;
    Core::PlayerActions::Report(span, Core::PlayerAction::Kind::CloseAd);
    if (!_showing)
        return Core::Log::Warning("Ads network: a close with no ad on screen");
    // Only a request: FinishShowingAd ends the ad on its next run and tells the listener then.
    _showing->CloseRequested = true;
}

void AdsNetwork::FailNextLoad(AdsLoadError error) { _failNextLoad = error; }

void AdsNetwork::FailNextShow(AdsShowError error) { _failNextShow = error; }

double AdsNetwork::Now() const { return _world->GetTime().UnscaledTimeAsDouble(); }

void AdsNetwork::Queue(double delaySeconds, std::function<void()> deliver) {
    // A negative delay counts as zero, and even a zero delay waits for a delivery pass, so no
    // listener is called from inside its own request.
    _notices.push_back(Notice{Now() + std::max(0.0, delaySeconds), _nextSequence++, std::move(deliver)});
}

void AdsNetwork::QueueShowFailure(std::string adUnitId, std::weak_ptr<IAdsShowListener> listener, AdsShowError error,
                                  std::string message) {
    Queue(0.0, [listener, adUnitId, error, message] {
        if (auto l = listener.lock())
            l->OnShowFailure(adUnitId, error, message);
    });
}

void AdsNetwork::DeliverDue() {
    // Notices asked for during this pass wait for the next frame.
    const uint64_t askedBefore = _nextSequence;
    const double now = Now();
    std::vector<Notice> due;
    std::vector<Notice> later;
    for (Notice& n : _notices)
        (n.Sequence < askedBefore && n.DueAt <= now + kTimeTolerance ? due : later).push_back(std::move(n));
    // The list is replaced before any listener runs: notices they queue are then appended here,
    // not to the list being walked, and are not lost.
    _notices = std::move(later);
    // After a long frame several notices can be due together: one due at 2.0 goes before one due
    // at 3.0 though asked for later. Equal times keep the order of the requests.
    std::stable_sort(due.begin(), due.end(), [](const Notice& a, const Notice& b) { return a.DueAt < b.DueAt; });
    for (Notice& n : due)
        Guarded(n.Deliver);
    FinishShowingAd();
}

void AdsNetwork::FinishShowingAd() {
    if (!_showing)
        return;
    const double played = Now() - _showing->StartedAt;
    const bool playedOut = played + kTimeTolerance >= _settings.AdLengthSeconds;
    // With a length of 5 seconds, a close at 3 ends the ad as skipped and a close at 5 as
    // completed. Without automatic closing, it stays on screen past its length until closed.
    if (!_showing->CloseRequested && !(_settings.CloseAutomatically && playedOut))
        return;
    // The ad leaves the screen before its listener is called, so OnShowComplete can show another
    // loaded ad without being refused as already showing.
    const ShowingAd ended = std::move(*_showing);
    _showing.reset();
    const auto state = playedOut ? AdsShowCompletionState::Completed : AdsShowCompletionState::Skipped;
    Guarded([&] {
        if (auto l = ended.Listener.lock())
            l->OnShowComplete(ended.AdUnitId, state);
    });
}

// Rates at or beyond either end decide without drawing, so they do not advance the seeded
// sequence. In between, a rate of 0.25 fills on a draw of 0.2 but not on 0.25.
bool AdsNetwork::DrawFill() {
    if (_settings.FillRate >= 1.0f)
        return true;
    if (_settings.FillRate <= 0.0f)
        return false;
    return _fillRandom.Value() < _settings.FillRate;
}

bool AdsNetwork::NetworkReachable() const { return Reachability::IsReachable(*_world); }

} // namespace SDK
