// The effect player and the frame animators as the battle and its screens use them: one place that makes
// effect objects and frame-animated images, so the screens only say what plays where.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "services/cache/VelkCache.h"

#include <functional>

namespace BattleEffects {

// Told of every effect played (its id and side); tests watch the battle's timelines through it.
extern std::function<void(int animationID, bool sideAlly)> observer;

// Plays effect `animationID` for a side: an effect object under `panel` at `worldPosition` with the canvas
// back-end, its behind-the-monsters sprites going to `behind`; local scale 1, or 1.25 when `enlarge`. The
// object removes itself after 5 s. None when no effect player is registered.
engine::GameObject* Play(engine::Transform& panel, engine::Transform* behind, engine::Vector3 worldPosition,
                         int animationID, bool sideAlly, bool enlarge);

// Frame animation of an image: `frames` shown in turn, `speed` seconds each, looping (back and forth when
// `reversible`), or removing the image's object after the last frame when `destroyOnEnd`.
void Animate(engine::Image& image, const VelkCache::SpriteListRef& frames, float speed, bool reversible,
             bool destroyOnEnd);
// Changes the seconds per frame of an image's running frame animation.
void SetAnimationSpeed(engine::Image& image, float speed);
// Stops an image's frame animation; the image keeps the frame it shows.
void StopAnimation(engine::Image& image);

// Pops an interface node out: its running tweens stop, it grows to 1.1 in 0.3 s and settles at 1 in 0.15 s.
void PopOut(engine::Transform& target);

} // namespace BattleEffects
