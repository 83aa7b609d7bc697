// Pieces the older battle's templates share: the layout constants of a screen 750 units tall, sorting
// orders, and builders of nodes, pictures, sprite buttons, labels, panels and the dark picker backdrop.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"

#include <memory>
#include <string>

namespace BattleTemplateParts {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline constexpr float kHalfHeight = 375.0f;
inline constexpr float kCameraDepth = 40.0f;
// Sorting orders, back to front.
inline constexpr int kSkyOrder = 0;
inline constexpr int kGroundOrder = 1;
inline constexpr int kCornerOrder = 2;
inline constexpr int kShadowOrder = 10;
inline constexpr int kMonsterOrder = 20;
inline constexpr int kDarkOrder = 30;
inline constexpr int kInterfaceOrder = 600;
inline constexpr int kInterfaceLabelsOrder = 650;
inline constexpr int kPickerOrder = 850;
inline constexpr int kPickerLabelsOrder = 880;
inline constexpr int kFloatingOrder = 950;

// Half the screen's width in layout units.
float HalfWidth();
// The picture "LEGACY/BATTLE/" + name.
std::shared_ptr<engine::Sprite> Picture(const std::string& name);
GameObject& Node(const std::string& name, engine::Transform& parent, Vector3 at = {});
engine::SpriteRenderer& Picture(const std::string& name, engine::Transform& parent, Vector3 at,
                                std::shared_ptr<engine::Sprite> sprite, int order);
// A sprite button: a picture with a touch area the size of the picture.
GameObject& Button(const std::string& name, engine::Transform& parent, Vector3 at, const std::string& picture,
                   int order);
engine::WidgetLabel& Text(const std::string& name, engine::Transform& parent, Vector3 at, Vector2 size, int font,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::WidgetPanel& Panel(GameObject& object, int order);
engine::Ref<GameObject> RefOf(GameObject& object);
// A dark backdrop over the whole screen that keeps presses from what lies under it.
void PickerBackdrop(GameObject& root);
// The older battle's own camera, for the battle and the screens that outlive it.
void ScreenCamera(const std::string& name, GameObject& container);

} // namespace BattleTemplateParts
