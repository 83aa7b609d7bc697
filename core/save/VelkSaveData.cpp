// The new-game record, the static flags of the game state and the platform queries.
#include "core/save/VelkSaveData.h"

#include "core/model/Inventory.h"
#include "core/save/SaveDataWallet.h"
#include "engine/input/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "platform/Edition.h"

#include <limits>

namespace {

constexpr std::string_view kSwitchTemplate = "Velk/PROJECT/engine/control/switches";
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The story-switch template's tree: an object whose "ROOT" is an array, read again only when its text
// changed; none, with the reason in `failure`, when it is missing or has another shape.
const engine::Json* SwitchTemplateTree(std::string& failure) {
    const auto text = engine::Resources::Text(kSwitchTemplate);
    if (!text) {
        failure = "The switch template " + std::string(kSwitchTemplate) + " is missing";
        return nullptr;
    }
    static std::string readText;
    static engine::Json readTree;
    if (readTree.IsObject() && *text == readText) {
        return &readTree;
    }
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok || !parsed.value.IsObject() || !parsed.value["ROOT"].IsArray()) {
        failure = "The switch template " + std::string(kSwitchTemplate) + " is not an object with a ROOT array" +
                  (parsed.ok ? "" : " (" + parsed.error + ")");
        return nullptr;
    }
    readText = *text;
    readTree = std::move(parsed.value);
    return &readTree;
}

// The start-up load refuses to start without the template (CheckSwitchTemplate); should it vanish later,
// the failure is logged and a new game gets an empty switch array (every switch reads off until written).
// A record read from a save text gets the empty array at once: the text brings its own switches.
engine::Json SwitchTemplate(bool copied) {
    std::string failure;
    if (const engine::Json* tree = SwitchTemplateTree(failure)) {
        if (copied) {
            return *tree;
        }
    } else {
        engine::Log::Error("[VelkSaveData] " + failure);
    }
    engine::Json empty = engine::Json::MakeObject();
    empty.Set("ROOT", engine::Json::MakeArray());
    return empty;
}

} // namespace

std::shared_ptr<VelkSaveData> VelkSaveData::current;
bool VelkSaveData::initialized = false;
bool VelkSaveData::USE_NEW_SAVING_UTILITY = true;
bool VelkSaveData::blockNextAutosave = false;
bool VelkSaveData::ALLOW_WARDENS = true;
bool VelkSaveData::ForceIPHONE = false;
bool VelkSaveData::ipad = false;
bool VelkSaveData::iPhoneX = false;
bool VelkSaveData::android = false;
bool VelkSaveData::ultraLowQuality = false;
std::vector<int> VelkSaveData::dungeonMaps;

VelkSaveData::VelkSaveData() : VelkSaveData(true) {}

VelkSaveData::VelkSaveData(bool templateSwitches) {
    engine::Random::InitState(engine::Random::Range(kIntMin, kIntMax));
    if (android) {
        settingsLowFPS = true;
    }
    // The store and the purchase service reach the live playthrough through it.
    PremiumWallet::Install(&SaveDataWallet::Instance());
    if (!initialized) {
        initialized = true;
        if (contentLoad) {
            contentLoad();
        }
    }
    Inventory::Clear();
    permanentlyKilledEvents = engine::Json::MakeObject();
    seenZarnling = engine::Json::MakeObject();
    capturedZarnling = engine::Json::MakeObject();
    playerBodies = {"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-DEFAULT"};
    petBodies = {"PETS/MONEXUS", "PETS/LUHAVA"};
    globalGameSwitches = SwitchTemplate(templateSwitches);
    supportCode = engine::Random::Range(1000000, 9999999);
    zarnboxSeed = engine::Random::Range(kIntMin, kIntMax);
    originDeviceID = engine::DeviceInfo::deviceUniqueIdentifier();
    playerName = "NAME";
    playerBodyName = "AVATARS/MALE-DEFAULT";
    playerX = 10;
    playerY = 4;
    mapID = 234;
    if (Edition::IsDesktop()) {
        UpdateSteamSwitches();
    }
}

std::optional<std::string> VelkSaveData::CheckSwitchTemplate() {
    std::string failure;
    if (!SwitchTemplateTree(failure)) {
        return failure;
    }
    return std::nullopt;
}

bool VelkSaveData::RunningAndroid() {
    return android;
}

bool VelkSaveData::RunningIPad() {
    return ipad && !ForceIPHONE;
}

bool VelkSaveData::RunningIPhoneX() {
    return false;
}

bool VelkSaveData::LowMemoryMode() {
    return true;
}

int VelkSaveData::ComputeCurrentTimestamp(std::chrono::system_clock::time_point now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    if (seconds > kIntMax) {
        return kIntMax;
    }
    if (seconds < kIntMin) {
        return kIntMin;
    }
    return static_cast<int>(seconds);
}
