/*
 * Runs two independent routines from Awake: one retries service initialization and sign-in until
 * both succeed, the other fetches the remote configuration over and over. They meet only in the
 * service object, and the fetch loop doesn't wait for the sign-in. Each completed fetch reaches
 * ApplyRemoteSettings, which sets the interval that the loop reads when it begins its next wait.
 */
#include "core/config/Update2023.h"

#include "engine/codec/Json.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Task.h"
#include "engine/routine/Waits.h"

namespace {
constexpr const char* kEnvironment = "production";
constexpr float kAttemptLimitSeconds = 10.0f;
constexpr float kAttemptPauseSeconds = 5.0f;

void Report(std::string_view line) {
    engine::Log::Info("[4.0.0] " + std::string(line));
}
} // namespace

void Update2023::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    Instance = this;
    const engine::Ref<engine::Object> lifetime(this);
    engine::Routines::Run(EnsureServicesInitializationProcess(), 0.0f, lifetime);
    engine::Routines::Run(EnsureRemoteConfigFetchProcess(), 0.0f, lifetime);
}

engine::Routine Update2023::EnsureServicesInitializationProcess() {
    // An attempt that uses its whole limit puts 10 + 5 = 15 seconds between two starts. The flag
    // is tested only after the pause, so the routine also waits 5 seconds after a success before
    // it ends.
    while (!ServicesInitialized) {
        // An attempt that runs past its limit is cancelled and counts as finished, like one that failed.
        engine::Task attempt =
            engine::Routines::Run(TryServicesInitialization(), kAttemptLimitSeconds, engine::Ref<engine::Object>(this));
        co_await attempt;
        if (attempt.IsCancelled()) {
            Report("Services initialization timed out.");
        }
        co_await engine::UnscaledSeconds{kAttemptPauseSeconds};
    }
}

engine::Routine Update2023::TryServicesInitialization() {
    if (ServicesInitialized) {
        Report("Services already initialized.");
        co_return;
    }
    Report("Initializing services...");
    auto initialization = engine::RemoteConfig::Current().InitializeServices(kEnvironment);
    co_await initialization;
    // Every early return leaves ServicesInitialized false, which is what makes the outer loop try
    // again from the beginning.
    if (!initialization->Succeeded()) {
        Report("Services initialization failed: " + initialization->Error());
        co_return;
    }
    Report("Services initialized.");
    if (engine::RemoteConfig::Current().IsSignedIn()) {
        Report("Player already signed in.");
    } else {
        Report("Signing in anonymously...");
        auto signIn = engine::RemoteConfig::Current().SignInAnonymously();
        co_await signIn;
        if (!signIn->Succeeded()) {
            Report("Anonymous sign-in failed: " + signIn->Error());
            co_return;
        }
        Report("Player signed in.");
    }
    // Set only once initialization and sign-in are both done, so an attempt cancelled at either
    // wait is repeated.
    ServicesInitialized = true;
    Report("Services initialization complete.");
}

engine::Routine Update2023::EnsureRemoteConfigFetchProcess() {
    engine::RemoteConfig& service = engine::RemoteConfig::Current();
    service.SetEnvironment(kEnvironment);
    // The handler may outlive this component, so it holds a Ref and drops the result when the
    // object is gone, instead of capturing `this` directly.
    service.SetFetchCompletedHandler([self = engine::Ref<Update2023>(this)](engine::RemoteConfig::Origin origin) {
        if (Update2023* update = self.get()) {
            update->ApplyRemoteSettings(origin);
        }
    });
    for (;;) {
        // The user and application attributes are empty records.
        engine::RemoteConfig::Current().Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
        // The interval is read when the wait begins, and a later change doesn't shorten or extend
        // it. If the first server answer arrives during the initial 10-second wait, the 120
        // seconds apply from the second wait on.
        co_await engine::UnscaledSeconds{NextFetchInterval};
    }
}

void Update2023::ApplyRemoteSettings(engine::RemoteConfig::Origin origin) {
    switch (origin) {
    case engine::RemoteConfig::Origin::Remote:
        if (!FetchedConfigOnce) {
            Report("[RemoteConfig] New settings loaded this session for the first time!");
        }
        FetchedConfigOnce = true;
        NextFetchInterval = 120.0f;
        break;
    case engine::RemoteConfig::Origin::Cached:
        Report("[RemoteConfig] No settings loaded this session; using cached values from a previous session.");
        // Without a fresh configuration the next try comes sooner than the usual 120 seconds:
        // after 10 seconds while none has arrived in this run, after 30 once one has.
        NextFetchInterval = FetchedConfigOnce ? 30.0f : 10.0f;
        break;
    case engine::RemoteConfig::Origin::Default:
        Report("[RemoteConfig] No settings loaded this session; using default values.");
        NextFetchInterval = FetchedConfigOnce ? 30.0f : 10.0f;
        break;
    }
}

void Update2023::ForceUpdate() {
    if (Update2023* update = Instance.get()) {
        // Holds until a completed fetch makes ApplyRemoteSettings choose the interval again.
        update->NextFetchInterval = 0.5f;
    }
}
