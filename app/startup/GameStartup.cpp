/*
 * Connects the shared services to the game by filling their function hooks, then registers the
 * templates and installs the content load. Nothing is loaded by the last step, which only leaves a
 * function for the first record. The hooks look up the current record when they are called, so
 * they can be installed before there is one and follow it when it is replaced.
 */
#include "app/startup/GameStartup.h"

#include "app/startup/GameContentLoad.h"
#include "battle/BattleTemplates.h"
#include "core/cloud/VelkCloudScene.h"
#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "effects/EffectTemplates.h"
#include "events/EventTemplates.h"
#include "frontend/FrontendTemplates.h"
#include "legacy/LegacyTemplates.h"
#include "menus/MenuTemplates.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "overworld/OverworldTemplates.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"
#include "platform/premium/VelkPremium.h"
#include "platform/social/VelkFBPopup.h"
#include "services/cache/VelkCacheContext.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/music/MusicVolumes.h"
#include "services/text/LanguageSelectorTemplate.h"
#include "services/util/ServiceHooks.h"

void GameStartup::InstallHooks() {
    ServiceHooks::desktopEdition = Edition::IsDesktop;
    ServiceHooks::androidEdition = [] { return VelkSaveData::android; };
    ServiceHooks::storySwitch = [](int id) {
        // Without a current record every story switch reads as off.
        return VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(id);
    };
    VelkCacheContext::playerBodyName = [] {
        return VelkSaveData::current ? VelkSaveData::current->playerBodyName : std::string();
    };
    VelkCacheContext::lowMemoryMode = VelkSaveData::LowMemoryMode;
    VelkCacheContext::isHDAnimation = VelkSteam::IsHDAnimation;
    // No record gives no levels at all, which the reader can tell apart from a volume of zero.
    MusicVolumes::source = []() -> std::optional<MusicVolumes::Levels> {
        if (!VelkSaveData::current) {
            return std::nullopt;
        }
        return MusicVolumes::Levels{VelkSaveData::current->settingsMusicVolume,
                                    VelkSaveData::current->settingsSFXVolume};
    };
}

void GameStartup::RegisterTemplates() {
    MusicPlayerTemplate::Register();
    LanguageSelectorTemplate::Register();
    GameSavedContainer::Register();
    VelkCloudScene::Register();
    EffectTemplates::Register();
    BattleTemplates::Register();
    MenuTemplates::Register();
    LegacyTemplates::Register();
    VelkPremium::Register();
    VelkFBPopup::Register();
    EventTemplates::Register();
    FrontendTemplates::Register();
    OverworldTemplates::Register();
    VelkMultiplayerLobbyScene::Register();
}

// Must run before the first record is made, since the content load is installed here.
void GameStartup::Run() {
    InstallHooks();
    RegisterTemplates();
    GameContentLoad::Install();
}
