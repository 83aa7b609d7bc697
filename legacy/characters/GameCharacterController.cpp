/*
 * Plays a character's frames on a sprite widget according to an animation type, a facing and a
 * frame index. Load must come first, since turning, changing animation and redrawing do nothing
 * until it has set the loaded flag. TurnToDirection and ChangeAnimation restart the frames and
 * redraw at once, while Update feeds time to Step, which moves the index. Each redraw goes through
 * RefreshDisplay, which maps the facing to a resource folder, sets the mirroring and shows the
 * frame.
 */
#include "legacy/characters/GameCharacterController.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "legacy/state/Core.h"

#include <cmath>

namespace {

std::string Key(const std::string& text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

void SetMirrored(engine::Transform& place, bool mirrored) {
    engine::Vector3 scale = place.localScale();
    // Taking the absolute value first makes repeated calls harmless and keeps the size of the
    // scale: -1.5 mirrored stays -1.5.
    scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    place.SetLocalScale(scale);
}

} // namespace

void GameCharacterController::Load(const std::string& name, int preferredWidth, int preferredHeight) {
    widgetSprite = engine::Ref<engine::WidgetSprite>(GetComponent<engine::WidgetSprite>());
    characterName = Key(name);
    characterData = Core::LoadCharacterSpriteData(name);
    animationIndex = 0;
    animationType = "IDLE";
    // Facings are UP, DOWN, LEFT and RIGHT, while the frames lie in folders such as BACK and
    // FRONT; DOWN matches the FRONT frame shown below.
    animationDirection = "DOWN";
    if (characterData && widgetSprite) {
        const auto frame = characterData->Get("IDLE", "FRONT", 0);
        widgetSprite->SetSprite(frame);
        const int width = frame && frame->GetTexture() ? frame->GetTexture()->Width() : 0;
        const int height = frame && frame->GetTexture() ? frame->GetTexture()->Height() : 0;
        // This size lasts until ShowFrame next shows a frame with a texture, as that one sets the
        // texture's own size.
        widgetSprite->SetSize(preferredWidth > 0 ? preferredWidth : width,
                              preferredHeight > 0 ? preferredHeight : height);
    }
    loaded = true;
}

void GameCharacterController::TurnToDirection(const std::string& direction) {
    const std::string turned = Key(direction);
    // Turning to the current facing changes nothing, so repeated calls while walking do not
    // restart the animation.
    if (!loaded || turned == animationDirection) {
        return;
    }
    animationDirection = turned;
    animationIndex = 0;
    animationReversing = false;
    RefreshDisplay();
}

void GameCharacterController::ChangeAnimation(const std::string& animation) {
    // Compared as given, so a lower-case name of the running type restarts it.
    if (!loaded || animationType == animation) {
        return;
    }
    animationType = Key(animation);
    animationIndex = 0;
    animationReversing = false;
    RefreshDisplay();
}

bool GameCharacterController::HasIdleFramesForDirection(const std::string& direction) const {
    return characterData && characterData->FrameCountForAnimation("IDLE", engine::Utf8::ToUpper(direction)) > 0;
}

bool GameCharacterController::HasLeftRightFrames() const {
    // Idle frames on either side are enough to stop using the SIDE folder for both sideways
    // facings.
    return HasIdleFramesForDirection("LEFT") || HasIdleFramesForDirection("RIGHT");
}

std::string GameCharacterController::DirectionForAnimationDirection() const {
    if (animationDirection == "UP") {
        return "BACK";
    }
    if (animationDirection == "DOWN") {
        return "FRONT";
    }
    if (animationDirection == "LEFT" || animationDirection == "RIGHT") {
        return HasLeftRightFrames() ? animationDirection : "SIDE";
    }
    return {};
}

float GameCharacterController::IntervalForAnimationType() const {
    if (animationType == "WALK") {
        return walkInterval;
    }
    if (animationType == "RUN") {
        return runInterval;
    }
    if (animationType == "HIT") {
        return hitInterval;
    }
    if (animationType == "ATTACK") {
        return attackInterval;
    }
    // IDLE and any type not named above run at the idle pace.
    return idleInterval;
}

void GameCharacterController::RefreshDisplay() {
    if (!loaded) {
        return;
    }
    // The mirroring is cleared first, so a figure that faced right does not stay flipped after
    // turning elsewhere.
    SetMirrored(transform(), false);
    const std::string folder = DirectionForAnimationDirection();
    if (folder.empty()) {
        return;
    }
    // Side frames face left: facing right mirrors them.
    if (folder == "SIDE" && animationDirection == "RIGHT") {
        SetMirrored(transform(), true);
    }
    if (characterData) {
        ShowFrame(characterData->Get(animationType, folder, animationIndex));
    }
}

void GameCharacterController::ShowFrame(const std::shared_ptr<engine::Sprite>& frame) {
    // Without a frame the last picture stays up, which also covers an index outside the list.
    if (!frame || !widgetSprite) {
        return;
    }
    widgetSprite->SetSprite(frame);
    if (frame->GetTexture()) {
        widgetSprite->SetSize(frame->GetTexture()->Width(), frame->GetTexture()->Height());
    }
}

void GameCharacterController::Step(float deltaTime) {
    if (animationType.empty() || !characterData) {
        return;
    }
    animationTimer += deltaTime;
    const float interval = IntervalForAnimationType();
    if (animationTimer < interval) {
        return;
    }
    // Subtracting keeps the surplus: 0.2 s at an interval of 0.08 s moves one frame and leaves
    // 0.12 s, enough for another frame on the next call.
    animationTimer -= interval;
    if (animationReversing) {
        if (--animationIndex < 0) {
            animationReversing = false;
            // Frame 0 was just shown on the way back, so the forward run resumes at frame 1.
            animationIndex = 1;
        }
    } else if (++animationIndex >=
               characterData->FrameCountForAnimation(animationType, DirectionForAnimationDirection())) {
        const bool sideways = animationDirection == "LEFT" || animationDirection == "RIGHT";
        // Attacks and sideways walks and runs loop from the start: four frames play 0, 1, 2, 3, 0.
        if (animationType == "ATTACK" || (sideways && (animationType == "RUN" || animationType == "WALK"))) {
            animationIndex = 0;
        } else {
            // Other animations swing back and forth: four frames play 0, 1, 2, 3, 2, 1, 0, 1. With
            // a single frame the index turns to -1 and later 1, for which Get returns null, so the
            // picture simply stays.
            animationIndex = characterData->FrameCountForAnimation(animationType, DirectionForAnimationDirection()) - 2;
            animationReversing = true;
        }
    }
    RefreshDisplay();
}

void GameCharacterController::Update() {
    Step(engine::Time::deltaTime());
}

void GameCharacterController::ShowEmoticon(const std::string& name, float duration, int extraX, int extraY) {
    // The old bubble goes first, so a figure keeps one at a time.
    KillEmoticon();
    engine::Transform* holder = transform().parent();
    // The bubble is placed beside the holder, outside the figure's own transform, so mirroring the
    // figure does not flip it. A figure without a parent stands in as its own holder.
    Emoticon* bubble = Emoticon::Show(holder ? *holder : transform(), name, duration, extraX, extraY);
    currentEmoticon = engine::Ref<Emoticon>(bubble);
}

void GameCharacterController::KillEmoticon() {
    if (Emoticon* bubble = currentEmoticon.get()) {
        engine::GameObject::Destroy(&bubble->gameObject());
    }
    // Clearing the reference makes HasEmoticon false at once.
    currentEmoticon = engine::Ref<Emoticon>();
}
