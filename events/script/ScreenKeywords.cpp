#include "events/script/ScreenKeywords.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "events/script/KeywordCall.h"
#include "overworld/VelkMap.h"

namespace {

// The game's page in the platform's app store.
constexpr const char* kStorePage = "https://velk.example/store";

// Runs `operation` on the live map; nothing outside the map scene.
} // namespace

void ScreenKeywords::PickStarter(KeywordCall& call) {
    call.OnMap(&VelkMap::ShowStarterSelectionMenu);
}

void ScreenKeywords::OpenHatchery(KeywordCall& call) {
    call.OnMap(&VelkMap::ShowHatcheryMenu);
}

void ScreenKeywords::OpenShop(KeywordCall& call) {
    call.OnMap(&VelkMap::OpenRegularShop);
}

void ScreenKeywords::ZarnboxTutorial(KeywordCall& call) {
    call.OnMap(&VelkMap::ShowZarnBoxTutorial);
}

void ScreenKeywords::PremiumTutorial(KeywordCall& call) {
    call.OnMap(&VelkMap::ShowPremiumTutorial);
}

void ScreenKeywords::RonTutorialWheel(KeywordCall& call) {
    call.OnMap(&VelkMap::RonTutorialWheel);
}

void ScreenKeywords::RonTutorialPremium(KeywordCall& call) {
    call.OnMap(&VelkMap::RonTutorialPremium);
}

void ScreenKeywords::RonTutorialFinish(KeywordCall& call) {
    call.OnMap(&VelkMap::FinishRonTutorial);
}

void ScreenKeywords::ShowZarnmiteCounter(KeywordCall& call) {
    call.OnMap(&VelkMap::ShowZarnmiteCounter);
}

void ScreenKeywords::WarpTotem(KeywordCall& call) {
    call.OnMap(&VelkMap::DisplayWarpTotem);
}

void ScreenKeywords::WardenDefeated(KeywordCall& call) {
    call.OnMap(&VelkMap::WardensMenuButtonPressed);
}

void ScreenKeywords::VolleyballScene(KeywordCall& call) {
    call.OnMap(&VelkMap::EnterVolleyballScene);
}

void ScreenKeywords::TitleScreen(KeywordCall& call) {
    engine::SceneManager::LoadScene("VelkTitle");
}

void ScreenKeywords::Credits(KeywordCall& call) {
    engine::SceneManager::LoadScene(VelkSaveData::RunningIPad() ? "VelkCredits-IPAD" : "VelkCredits");
}

void ScreenKeywords::OpenItunes(KeywordCall& call) {
    // The engine has no browser hand-off yet; the address is logged for the player to open.
    engine::Log::Info(std::string("[VelkEvent] the game's store page: ") + kStorePage);
}

void ScreenKeywords::ExecuteEvent(KeywordCall& call) {
    const auto id = call.Int(1);
    VelkMap* map = call.Map();
    if (id && *id > 0 && map) {
        map->ExecuteEvent(*id);
    }
}
