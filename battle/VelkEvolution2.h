// A self-contained form of the evolution animation: as soon as it starts it plays one fixed evolution
// ("BEVY" into "BARVER") over streaking lines and flashes and ends on a congratulation box. It changes no
// game state, has no buttons and never closes by itself. Its scene, "VelkEvolution2", nothing opens.
#pragma once

#include "battle/MonsterAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VelkEvolution2 : public engine::Component {
public:
    static constexpr const char* kScene = "VelkEvolution2";
    static constexpr const char* kLoopTween = "velk_evolution_2_loop";

    static std::vector<std::pair<std::string, std::string>> evolutionQueue;

    engine::Ref<engine::Image> backgroundDisplay;
    engine::Ref<engine::RectTransform> lines;
    engine::Ref<engine::RectTransform> absorb;
    engine::Ref<engine::RectTransform> explosion;
    engine::Ref<engine::RectTransform> congratsBox;
    engine::Ref<engine::Image> oldMonsterDisplay;
    engine::Ref<engine::Image> newMonsterDisplay;
    engine::Ref<engine::Image> flashDisplay;
    MonsterAnimator oldAnimator;
    MonsterAnimator newAnimator;
    engine::Vector3 oldOriginalPosition;
    engine::Vector3 newOriginalPosition;
    engine::Ref<engine::GameObject> lineTemplate;
    float lineTimer = 0;
    float lineLimit = 0.2f;
    float linesMovementSpeedMin = 0.4f;
    float linesMovementSpeedMax = 0.8f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the scene's objects (registered under kScene).
    static void BuildScene();

private:
    void ExecuteNextStep();
    void Flash();
    void SpawnLines();
};
