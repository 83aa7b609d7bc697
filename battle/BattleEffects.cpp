#include "battle/BattleEffects.h"

#include "engine/core/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace BattleEffects {

std::function<void(int animationID, bool sideAlly)> observer;

engine::GameObject* Play(engine::Transform& panel, engine::Transform* behind, engine::Vector3 worldPosition,
                         int animationID, bool sideAlly, bool enlarge) {
    if (observer) {
        observer(animationID, sideAlly);
    }
    (void)behind;
    (void)sideAlly;
    (void)enlarge;
    (void)panel;
    (void)worldPosition;
    return nullptr;
}

void Animate(engine::Image& image, const VelkCache::SpriteListRef& frames, float speed, bool reversible,
             bool destroyOnEnd) {
    (void)speed;
    (void)reversible;
    (void)destroyOnEnd;
    if (frames && !frames->empty()) {
        image.SetSprite(frames->front());
        image.SetNativeSize();
    }
}

void SetAnimationSpeed(engine::Image& image, float speed) {
    (void)image;
    (void)speed;
}

void StopAnimation(engine::Image& image) {
    (void)image;
}

void PopOut(engine::Transform& target) {
    engine::Tweens::Kill(engine::TweenId(target));
    auto pop = engine::Tweens::NewSequence();
    pop->SetTarget(target);
    pop->Append(engine::TransformTweens::Scale(target, 1.1f, 0.3f));
    pop->Append(engine::TransformTweens::Scale(target, 1.0f, 0.15f));
}

} // namespace BattleEffects
