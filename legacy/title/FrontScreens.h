// What the older front-end scenes (title, new game, introduction, world screens) share: their camera and root, a row of
// sound sources, captioned buttons, a black fader, and the relative moves and placements their boxes make.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>
#include <vector>

namespace FrontScreens {

// A camera over the legacy widget layer and the scene's root object with its panel.
engine::GameObject& Root(const std::string& name);
// A screen pushed on the legacy screen stack over a running scene: its own camera above the scene's and a
// panel above the scene's widgets.
inline constexpr float kStackCameraDepth = 50.0f;
void StackScreen(engine::GameObject& root);
// Sound sources on `object` with the clips "Velk/PROJECT/resources/audio/sfx/" + name, in order.
std::vector<engine::Ref<engine::AudioSource>> Sounds(engine::GameObject& object, const std::vector<std::string>& clips);
void Play(const std::vector<engine::Ref<engine::AudioSource>>& sounds, std::size_t index);
// A button picture with its caption, and the black full-screen sprite that fades a scene out (hidden).
engine::WidgetButton& CaptionedButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                      const std::string& caption);
engine::WidgetSprite& Fader(engine::Transform& parent);
// A captioned button whose click calls `method` on `target`; its object.
template <class T, class Method>
engine::GameObject& BoundButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                const std::string& caption, T& target, Method method) {
    engine::WidgetButton& button = CaptionedButton(name, parent, at, caption);
    button.onClick().AddListener(target, method);
    return button.gameObject();
}

// Draws a captioned button at `depth` and its caption just above it, so it shows over the box it lies on.
void RaiseTo(engine::GameObject& button, int depth);

// Moves `object` by (dx, dy) over `seconds` from `at` within `sequence`, snapping to whole units.
void MoveBy(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& object, float dx, float dy,
            float seconds);
// Shifts `object`'s local position by (dx, dy) at once.
void PlaceBy(const engine::Ref<engine::GameObject>& object, float dx, float dy);
void ScaleTo(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& object, float scale,
             float seconds);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
// The widget button on `object` takes presses or not.
void SetEnabled(const engine::Ref<engine::GameObject>& object, bool enabled);
void SetAlpha(const engine::Ref<engine::GameObject>& object, float alpha);
// Shows the fader clear and fades it to black over `seconds` from `at` within `sequence`.
void FadeOut(engine::Sequence& sequence, float at, const engine::Ref<engine::GameObject>& fader, float seconds);

} // namespace FrontScreens
