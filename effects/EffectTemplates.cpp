/*
 * Fills the engine's template table with builders that turn an empty object into an effect root or
 * a frame player, then registers one shared material. The three frame-player templates differ in
 * the component that draws: a canvas image, a sprite widget or a sprite renderer. Each adds that
 * component first, then the material holder and the frame player.
 */
#include "effects/EffectTemplates.h"

#include "effects/frames/FrameAnimation.h"
#include "effects/player/SkillAnimation.h"
#include "effects/player/SpriteMaterial.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/widgets/WidgetSprite.h"

void EffectTemplates::Register() {
    engine::Templates::Register(SkillAnimation::kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<SkillAnimation>();
    });
    engine::Templates::Register(FrameAnimation::kCanvasTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        // The picture takes no part in pointer hit tests, so it does not block the interface
        // elements beneath it.
        root.AddComponent<engine::Image>()->SetRaycastTarget(false);
        root.AddComponent<DrawMaterial>();
        root.AddComponent<FrameAnimation>();
    });
    engine::Templates::Register(FrameAnimation::kWidgetTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::WidgetSprite>();
        root.AddComponent<DrawMaterial>();
        root.AddComponent<FrameAnimation>();
    });
    engine::Templates::Register(FrameAnimation::kSpriteRendererTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<DrawMaterial>();
        root.AddComponent<FrameAnimation>();
    });
    // The name is passed twice, as the registry key and inside the material; the two must stay
    // equal.
    SpriteMaterial::Register(SkillAnimation::kWhiteMaterial, std::make_shared<const SpriteMaterial>(
                                                                 SpriteMaterial{SkillAnimation::kWhiteMaterial, true}));
}
