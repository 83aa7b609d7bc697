#include "battle/BattleTemplates.h"

#include "battle/VelcWildTransition.h"
#include "battle/VelkBattle.h"
#include "battle/VelkBattleTemplate.h"
#include "battle/VelkGameOver.h"
#include "battle/VelkGameOverScene.h"
#include "battle/WildTransitionTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <string>

void BattleTemplates::Register() {
    const std::string tablet = VelkBattle::kTabletSuffix;
    engine::Templates::Register(VelkBattle::kTemplate,
                                [](engine::GameObject& root) { VelkBattleTemplate::Build(root, false); });
    engine::Templates::Register(VelkBattle::kTemplate + tablet,
                                [](engine::GameObject& root) { VelkBattleTemplate::Build(root, true); });
    engine::Templates::Register(VelcWildTransition::kTemplate,
                                [](engine::GameObject& root) { WildTransitionTemplate::Build(root, false); });
    engine::Templates::Register(VelcWildTransition::kTemplate + tablet,
                                [](engine::GameObject& root) { WildTransitionTemplate::Build(root, true); });
    engine::SceneManager::RegisterScene(VelkGameOver::kScene, [] { VelkGameOverScene::Build(false); });
    engine::SceneManager::RegisterScene(VelkGameOver::kScene + tablet, [] { VelkGameOverScene::Build(true); });
}
