// The online lobby. Only the two calls the battle relies on exist so far: opening the online battle once
// both players' start-up data is in, and taking over again when the battle's finish screen is confirmed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class VelkOnlineRanker;

class VelkMultiplayerLobby : public engine::Behaviour<VelkMultiplayerLobby> {
public:
    // The battle opened over the lobby; none between battles.
    engine::Ref<engine::GameObject> battle;
    // The local player's score and rank; a successful result submission updates it.
    engine::Ref<VelkOnlineRanker> localPlayerRanker;

    // Opens the online battle in the lobby's scene and records it in the match.
    void BothPlayersStartupComplete();
    // Called by the battle's finish screen: the victory music group ends, the battle goes, the caches empty.
    void BattleFinished();
};
