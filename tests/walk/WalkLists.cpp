/*
 * Answers the walk's lookups from constant tables: each scans its table from the top and stops at
 * the first row that fits, giving null or false when none does. Controls are matched by the end of
 * their path, within one scene or in every scene; keys are matched by the scene's whole name.
 * Nothing here changes at run time, so calls need no order and a returned reason stays valid for
 * the whole run.
 */
#include "tests/walk/WalkLists.h"

#include <string_view>

namespace {

// A row whose reason is null is skipped by the lookups, whatever its scene and path say.
struct Entry {
    std::string_view scene; // empty: every scene
    std::string_view path;  // the end of the control's path
    const char* reason;
};

// Paths are compared as plain text from the end, so a row keeps the parent's name: "WorldMap/0"
// leaves "WorldMap/10" alone, while a bare "0" would match both.
constexpr Entry kQuietControls[] = {
    {"", "MapContainer/InterfaceContainer/MapJoystickCollider",
     "the joystick's area steers while it is held; a tap is no step"},
    {"", "LobbyContainer/MainButtons/RankedButton", "it waits for the online server, which the walk does not run"},
    {"", "LobbyContainer/MainButtons/CasualButton", "it waits for the online server, which the walk does not run"},
    {"", "Canvas/CategoryHeaderBG/Category0",
     "the backpack opens on its first category, so its tab shows what is shown"},
    {"", "LeaderboardScreen/Prev100", "the leaderboard pages come from the online server, which the walk does not run"},
    {"", "LeaderboardScreen/Next100", "the leaderboard pages come from the online server, which the walk does not run"},
    {"", "WorldScreen/0", "the player's marker stands on the first point, so a press there has nowhere to go"},
    {"Genesis", "Genesis/NameOkButton",
     "with no name typed it only sounds the refusal; the name comes from the keyboard, which the walk does not type"},
    {"", "WorldMap/0", "the marker stands on the first waypoint when the map opens, and a press on its own waypoint stays"},
};

// C++ allows no array of length zero, so one row stands here. Its empty scene and path would fit
// every control; the null reason keeps it from matching, so NoWayBack returns null for any input.
constexpr Entry kScreensThatStay[] = {
    {"", "", nullptr},
};

struct QuietScene {
    std::string_view scene;
    const char* reason;
};

constexpr const char* kOlderFamily = "the older family's screens are touch screens; the desktop edition never opens them";
constexpr const char* kDeveloperScene = "a developer scene that shows or works by itself";

// An empty scene is no wildcard here: names must be equal.
constexpr QuietScene kQuietKeys[] = {
    {"AvatarSelection", kOlderFamily}, {"BattleScreen", kOlderFamily},      {"ExploreScreen", kOlderFamily},
    {"FieldScreen", kOlderFamily},     {"GameOverScreen", kOlderFamily},    {"Genesis", kOlderFamily},
    {"IntroductionScreen", kOlderFamily}, {"Titlescreen", kOlderFamily},    {"WorldMap", kOlderFamily},
    {"WorldScreen", kOlderFamily},     {"CachingLoadExample", kDeveloperScene}, {"EventChecker", kDeveloperScene},
    {"ExportZarnlingStats", kDeveloperScene}, {"MemTest", kDeveloperScene}, {"One", kDeveloperScene},
    {"Two", kDeveloperScene},
    {"VelkCloud", "the desktop edition hides the cloud button, so it never opens the cloud scene"},
    {"VelkDisclaimer", "no scene of the game opens the disclaimer; it is left for a developer to open"},
};

} // namespace

const char* WalkLists::MeantToDoNothing(const std::string& scene, const std::string& path) {
    for (const Entry& entry : kQuietControls) {
        if (entry.reason && (entry.scene.empty() || entry.scene == scene) && path.ends_with(entry.path)) {
            return entry.reason;
        }
    }
    return nullptr;
}

const char* WalkLists::NoWayBack(const std::string& scene, const std::string& path) {
    for (const Entry& entry : kScreensThatStay) {
        if (entry.reason && (entry.scene.empty() || entry.scene == scene) && path.ends_with(entry.path)) {
            return entry.reason;
        }
    }
    return nullptr;
}

bool WalkLists::KeysMeantToDoNothing(const std::string& scene) {
    for (const QuietScene& entry : kQuietKeys) {
        if (entry.reason && entry.scene == scene) {
            return true;
        }
    }
    return false;
}
