/*
 * Builds the object tree of the wild transition under a given root and hands the pieces to the
 * VelcWildTransition component. Two half pictures and one full picture share a container, while
 * the solid layer hangs directly on the root, so hiding the container leaves that layer alone.
 */
#include "battle/WildTransitionTemplate.h"

#include "battle/VelcWildTransition.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "services/cache/VelkCache.h"

namespace {
using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

// One picture of the transition; a plain band when the picture is missing from the content.
engine::Image& Picture(const std::string& name, engine::Transform& parent, const std::string& picture, Vector2 size,
                       Color fallback) {
    engine::Image& image = Panel(name, parent, {}, size, fallback);
    if (VelkCache::SpriteRef sprite = VelkCache::GetPictureSprite(picture)) {
        // The sprite replaces the plain band, and white keeps the fallback colour from tinting it.
        image.SetSprite(sprite);
        image.SetColor(Color::White());
    }
    image.SetRaycastTarget(false);
    return image;
}
} // namespace

// Expects a root that does not yet have these components, since it adds them without looking for
// existing ones.
void WildTransitionTemplate::Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(20);
    auto* transition = root.AddComponent<VelcWildTransition>();
    const Vector2 screen{1334, tablet ? 1000.0f : 750.0f};
    const Vector2 picture{1334, 420};
    const Color band = Color::FromBytes(230, 230, 240);

    engine::Transform& container = Node("Container", root.transform(), {}, screen).transform();
    transition->container = Ref<engine::GameObject>(&container.gameObject());
    transition->top = Ref<engine::GameObject>(
        &Picture("Top", container, "WILD_TRANSITION_TOP", {picture.x, picture.y / 2}, band).gameObject());
    // Each half is 420 / 2 = 210 high and centred 105 above or below the middle, so the two meet
    // at y 0 and together cover the area of the full picture.
    transition->top->transform().SetLocalPosition({0, picture.y / 4, 0});
    transition->bottom = Ref<engine::GameObject>(
        &Picture("Bottom", container, "WILD_TRANSITION_BOTTOM", {picture.x, picture.y / 2}, band).gameObject());
    transition->bottom->transform().SetLocalPosition({0, -picture.y / 4, 0});
    transition->full =
        Ref<engine::GameObject>(&Picture("Full", container, "WILD_TRANSITION_FULL", picture, band).gameObject());
    // Starts fully transparent, at the size of the whole screen rather than of the 420-high
    // pictures.
    transition->solidLayer = Ref<engine::Image>(&Panel("SolidLayer", root.transform(), {}, screen, Color::Clear()));
    transition->solidLayer->SetRaycastTarget(false);
}
