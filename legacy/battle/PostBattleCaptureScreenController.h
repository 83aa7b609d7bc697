// The screen after a successful capture: the captured species' box; the monster joins the older party (or
// the storage list when the party is full) and is recorded as seen and captured; back returns to the owner
// of the battle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "legacy/widgets/SpriteButton.h"

class PostBattleCaptureScreenController : public engine::Behaviour<PostBattleCaptureScreenController>,
                                          public SpriteButtonHandler {
public:
    static constexpr const char* kTemplate = "CaptureContainer";

    // Carries a MonsterInfoBox.
    engine::Ref<engine::GameObject> captureBox;
    engine::Ref<engine::GameObject> backButton;

    void Start() override;
    void spriteButtonPressed(SpriteButton& button) override;
};
