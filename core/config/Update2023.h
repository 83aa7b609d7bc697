// The game's remote configuration: fetches it on a schedule, signs the player in, and answers typed
// lookups with the default each call site gives, so the game runs without any configuration.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/services/RemoteConfig.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

// A component of an object kept across scene changes; one per process. Its two routines end with it.
class Update2023 : public engine::Component {
public:
    // The service object; reads as none before it starts and once it is destroyed.
    static inline engine::Ref<Update2023> Instance;

    // The online services are initialised and the player is signed in.
    bool ServicesInitialized = false;
    // Seconds to wait after issuing a fetch before issuing the next.
    float NextFetchInterval = 10.0f;
    // A fresh configuration from the server arrived in this run.
    bool FetchedConfigOnce = false;

    // Usable at any time, also before the service object exists; the default when the key is absent or
    // its value does not convert.
    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static bool HasKey(std::string_view key);
    // A comma-separated text value read as a list, entry by entry against the caller's default list: the
    // result has as many entries as the default, each the remote entry at that index when it is there and
    // parses as an integer, otherwise the default's entry. So a short or damaged remote list keeps every entry
    // it got right.
    // Entries outside [min, max] fall back to the default's entry too, with a log line.
    static std::vector<int> GetIntList(std::string_view key, std::string_view defaultList,
                                       int min = std::numeric_limits<int>::min(),
                                       int max = std::numeric_limits<int>::max());
    // A number held to the range it can sensibly hold (a level, hit points, a bonus): a remote value outside
    // [min, max], not finite, or not a number gives the default, with a log line.
    static int GetIntInRange(std::string_view key, int defaultValue, int min, int max);
    static float GetFloatInRange(std::string_view key, float defaultValue, float min, float max);

    // Makes the wait that begins after the next fetch 0.5 seconds (not the wait in progress); nothing
    // while there is no service object.
    static void ForceUpdate();

    void Awake() override;
    // The handler of completed fetches: sets the next wait by the fetch's origin.
    void ApplyRemoteSettings(engine::RemoteConfig::Origin origin);

private:
    engine::Routine EnsureServicesInitializationProcess();
    engine::Routine TryServicesInitialization();
    engine::Routine EnsureRemoteConfigFetchProcess();
};
