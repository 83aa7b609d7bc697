// The older family's game-over screen: the picture fades in, and once it is 85 % opaque a release of the
// primary pointer moves the legacy player to the checkpoint and reloads the field.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

class GameOverScreenController : public engine::Behaviour<GameOverScreenController> {
public:
    static constexpr const char* kScene = "GameOverScreen";
    static constexpr const char* kPicture = "LEGACY/GAMEOVER";
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr float kAcceptAlpha = 0.85f;

    engine::Ref<engine::WidgetSprite> gameOverSprite;
    bool finishedFade = false;

    void Start() override;
    void Update() override;

    static void Register();
};
