// Animates one legacy walking figure on the sprite widget of its object: five animations, four facings,
// side frames mirrored for the right when the character has no left and right frames of its own, and the
// figure's emoticon bubble. The figure's object sits inside a holder that the field moves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/characters/CharacterSpriteData.h"
#include "legacy/characters/Emoticon.h"

#include <memory>
#include <string>

class GameCharacterController : public engine::Behaviour<GameCharacterController> {
public:
    std::string characterName;
    std::shared_ptr<CharacterSpriteData> characterData;
    engine::Ref<engine::WidgetSprite> widgetSprite;
    std::string animationType;
    std::string animationDirection;
    int animationIndex = 0;
    bool animationReversing = false;
    float animationTimer = 0.0f;
    bool loaded = false;
    float idleInterval = 0.08f;
    float walkInterval = 0.07f;
    float runInterval = 0.043f;
    float hitInterval = 0.185f;
    float attackInterval = 0.07f;
    engine::Ref<Emoticon> currentEmoticon;

    // A size of 0 or less takes the frame's own.
    void Load(const std::string& name, int preferredWidth, int preferredHeight);
    void TurnToDirection(const std::string& direction);
    void ChangeAnimation(const std::string& animation);
    void RefreshDisplay();
    bool HasIdleFramesForDirection(const std::string& direction) const;
    bool HasLeftRightFrames() const;
    // The folder of the current direction; empty for an unknown one.
    std::string DirectionForAnimationDirection() const;
    float IntervalForAnimationType() const;

    void ShowEmoticon(const std::string& name, float duration, int extraX, int extraY);
    void KillEmoticon();
    bool HasEmoticon() const { return static_cast<bool>(currentEmoticon); }

    // Advances the frames by `deltaTime` seconds: at most one frame, the rest of the time kept.
    void Step(float deltaTime);
    void Update() override;

private:
    void ShowFrame(const std::shared_ptr<engine::Sprite>& frame);
};
