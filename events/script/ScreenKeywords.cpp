/*
 * Opens menus, tutorials and other screens for a script. Most handlers forward to one map
 * operation and do nothing without a map. The title, credits and store page keywords do not use
 * the map at all, and ExecuteEvent starts another event by its id.
 */
#include "events/script/ScreenKeywords.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/input/SystemLinks.h"
#include "events/EventMap.h"
#include "events/script/KeywordCall.h"
#include "platform/VelkPages.h"

namespace {

// Runs `operation` on the live map; nothing outside the map scene.
} // namespace

void ScreenKeywords::PickStarter(KeywordCall& call) {
    call.OnMap(&EventMap::ShowStarterSelectionMenu);
}

void ScreenKeywords::OpenHatchery(KeywordCall& call) {
    call.OnMap(&EventMap::ShowHatcheryMenu);
}

void ScreenKeywords::OpenShop(KeywordCall& call) {
    call.OnMap(&EventMap::OpenRegularShop);
}

void ScreenKeywords::ZarnboxTutorial(KeywordCall& call) {
    call.OnMap(&EventMap::ShowZarnBoxTutorial);
}

void ScreenKeywords::PremiumTutorial(KeywordCall& call) {
    call.OnMap(&EventMap::ShowPremiumTutorial);
}

void ScreenKeywords::RonTutorialWheel(KeywordCall& call) {
    call.OnMap(&EventMap::RonTutorialWheel);
}

void ScreenKeywords::RonTutorialPremium(KeywordCall& call) {
    call.OnMap(&EventMap::RonTutorialPremium);
}

void ScreenKeywords::RonTutorialFinish(KeywordCall& call) {
    call.OnMap(&EventMap::FinishRonTutorial);
}

void ScreenKeywords::ShowZarnmiteCounter(KeywordCall& call) {
    call.OnMap(&EventMap::ShowZarnmiteCounter);
}

void ScreenKeywords::WarpTotem(KeywordCall& call) {
    call.OnMap(&EventMap::DisplayWarpTotem);
}

// Runs the same map operation as the wardens menu button, so a change to that operation affects
// this keyword too.
void ScreenKeywords::WardenDefeated(KeywordCall& call) {
    call.OnMap(&EventMap::WardensMenuButtonPressed);
}

void ScreenKeywords::VolleyballScene(KeywordCall& call) {
    call.OnMap(&EventMap::EnterVolleyballScene);
}

void ScreenKeywords::TitleScreen(KeywordCall& call) {
    // Loads the scene without asking for a map, so it works outside the map scene as well.
    engine::SceneManager::LoadScene("VelkTitle");
}

void ScreenKeywords::Credits(KeywordCall& call) {
    // Tablets have a credits scene of their own; both scene names must exist for this choice to
    // work.
    engine::SceneManager::LoadScene(VelkSaveData::RunningIPad() ? "VelkCredits-IPAD" : "VelkCredits");
}

void ScreenKeywords::OpenItunes(KeywordCall& call) {
    engine::SystemLinks::Open(VelkPages::Current().storePage);
}

void ScreenKeywords::ExecuteEvent(KeywordCall& call) {
    const auto id = call.Int(1);
    EventMap* map = call.Map();
    // Only positive ids are run. The player (0) and the pet (-1) are passed over without a log
    // line, while an unreadable id is logged by Int.
    if (id && *id > 0 && map) {
        map->ExecuteEvent(*id);
    }
}
