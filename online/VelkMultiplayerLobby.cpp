#include "online/VelkMultiplayerLobby.h"

#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "online/VelkOnlineMatch.h"
#include "services/cache/VelkCache.h"

#include <string>

void VelkMultiplayerLobby::BothPlayersStartupComplete() {
    VelkCache::ClearAll();
    VelkBattle::backgroundToUse = "multiplayer";
    const std::string path =
        std::string(VelkBattle::kTemplate) + (VelkSaveData::RunningIPad() ? VelkBattle::kTabletSuffix : "");
    engine::GameObject* root = engine::Templates::Instantiate(path);
    VelkBattle* component = root ? root->GetComponent<VelkBattle>() : nullptr;
    if (!component) {
        return;
    }
    component->incomingOnlineBattle = true;
    component->incomingMatch = VelkOnlineMatch::instance;
    battle = engine::Ref<engine::GameObject>(root);
    if (VelkOnlineMatch::instance) {
        VelkOnlineMatch::instance->battleInstance = engine::Ref<VelkBattle>(component);
        VelkOnlineMatch::instance->knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
    }
}

void VelkMultiplayerLobby::BattleFinished() {
    engine::Tweens::Kill(VelkBattle::kFanfareGroup);
    if (battle) {
        engine::GameObject::Destroy(battle.get());
    }
    battle = nullptr;
    VelkCache::ClearAll();
}
