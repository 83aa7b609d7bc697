/*
 * Ties each screen's name to the function that builds it, so other code can ask for a screen by
 * name alone. Most screens are entered twice, under the plain name and under the name with the
 * tablet suffix, and both entries share one Build function that differs only by its flag.
 * Registration must come before the first request for one of these names.
 */
#include "battle/BattleTemplates.h"

#include "battle/EvolutionTemplate.h"
#include "battle/VelcWildTransition.h"
#include "battle/VelkBattle.h"
#include "battle/VelkBattleTemplate.h"
#include "battle/VelkCapture.h"
#include "battle/VelkCaptureTemplate.h"
#include "battle/VelkEvolution.h"
#include "battle/VelkEvolution2.h"
#include "battle/VelkGameOver.h"
#include "battle/VelkGameOverScene.h"
#include "battle/WildTransitionTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <string>

void BattleTemplates::Register() {
    // Held as a std::string so that + joins it to the template names even where those are plain
    // character constants.
    const std::string tablet = VelkBattle::kTabletSuffix;
    // The builders capture nothing, so they do not depend on the local suffix string, which is
    // gone once Register returns.
    engine::Templates::Register(VelkBattle::kTemplate,
                                [](engine::GameObject& root) { VelkBattleTemplate::Build(root, false); });
    engine::Templates::Register(VelkBattle::kTemplate + tablet,
                                [](engine::GameObject& root) { VelkBattleTemplate::Build(root, true); });
    engine::Templates::Register(VelcWildTransition::kTemplate,
                                [](engine::GameObject& root) { WildTransitionTemplate::Build(root, false); });
    engine::Templates::Register(VelcWildTransition::kTemplate + tablet,
                                [](engine::GameObject& root) { WildTransitionTemplate::Build(root, true); });
    engine::Templates::Register(VelkCapture::kTemplate,
                                [](engine::GameObject& root) { VelkCaptureTemplate::Build(root, false); });
    engine::Templates::Register(VelkCapture::kTemplate + tablet,
                                [](engine::GameObject& root) { VelkCaptureTemplate::Build(root, true); });
    engine::Templates::Register(VelkEvolution::kTemplate,
                                [](engine::GameObject& root) { EvolutionTemplate::Build(root, false); });
    engine::Templates::Register(VelkEvolution::kTemplate + tablet,
                                [](engine::GameObject& root) { EvolutionTemplate::Build(root, true); });
    // This scene has a single entry, without a tablet twin, and its builder is passed as it is
    // because there is no flag to bind.
    engine::SceneManager::RegisterScene(VelkEvolution2::kScene, VelkEvolution2::BuildScene);
    // Unlike the template builders, these receive no root object to fill.
    engine::SceneManager::RegisterScene(VelkGameOver::kScene, [] { VelkGameOverScene::Build(false); });
    engine::SceneManager::RegisterScene(VelkGameOver::kScene + tablet, [] { VelkGameOverScene::Build(true); });
}
