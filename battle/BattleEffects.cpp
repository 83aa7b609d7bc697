/*
 * Starts effects and frame animations by creating objects and components that then run by
 * themselves. The state of an animation lives in the QuickAnimator beside the image, so
 * SetAnimationSpeed and StopAnimation find it again by component lookup and do nothing when there
 * is none. The observer is the only state held here.
 */
#include "battle/BattleEffects.h"

#include "effects/animators/QuickAnimator.h"
#include "effects/decorations/ElasticUI.h"
#include "effects/player/SkillAnimation.h"
#include "engine/core/Templates.h"

namespace BattleEffects {

std::function<void(int animationID, bool sideAlly)> observer;

engine::GameObject* Play(engine::Transform& panel, engine::Transform* behind, engine::Vector3 worldPosition,
                         int animationID, bool sideAlly, bool enlarge) {
    // Told before the object is made, so it hears of an effect even when Play then returns null.
    if (observer) {
        observer(animationID, sideAlly);
    }
    engine::GameObject* object = engine::Templates::Instantiate(SkillAnimation::kTemplate, &panel);
    SkillAnimation* effect = object ? object->GetComponent<SkillAnimation>() : nullptr;
    if (!effect) {
        return nullptr;
    }
    object->transform().SetPosition(worldPosition);
    // The canvas choice and the layer behind are set before Execute, so the effect has both when
    // it starts.
    effect->useCanvas = true;
    effect->behindTransform = engine::Ref<engine::Transform>(behind);
    effect->Execute(animationID, sideAlly);
    const float scale = enlarge ? 1.25f : 1.0f;
    object->transform().SetLocalScale({scale, scale, scale});
    return object;
}

void Animate(engine::Image& image, const VelkCache::SpriteListRef& frames, float speed, bool reversible,
             bool destroyOnEnd) {
    auto* animator = image.gameObject().AddComponent<QuickAnimator>();
    animator->useFramesAsList = true;
    // A null list is replaced by an empty one, so the animator is given a list object either way.
    animator->framesAsList = frames ? frames : std::make_shared<VelkCache::SpriteList>();
    animator->speed = speed;
    animator->reversible = reversible;
    animator->destroyOnEnd = destroyOnEnd;
    // The first frame shows at once, not only from the animator's first step.
    if (frames && !frames->empty()) {
        image.SetSprite(frames->front());
        // The native size is that of the current sprite, so it must follow SetSprite.
        image.SetNativeSize();
    }
}

void SetAnimationSpeed(engine::Image& image, float speed) {
    if (auto* animator = image.GetComponent<QuickAnimator>()) {
        animator->speed = speed;
    }
}

void StopAnimation(engine::Image& image) {
    if (auto* animator = image.GetComponent<QuickAnimator>()) {
        engine::GameObject::Destroy(animator);
    }
}

void PopOut(engine::Transform& target) {
    // An ElasticUI already there is reused, so repeated pops do not pile up components.
    auto* elastic = target.gameObject().GetComponent<ElasticUI>();
    if (!elastic) {
        elastic = target.gameObject().AddComponent<ElasticUI>();
    }
    elastic->PopOut(0);
}

} // namespace BattleEffects
