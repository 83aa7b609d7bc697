#include "legacy/screens/ShopScreenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/VelkMap.h"
#include "services/legacy/Core.h"

#include <string>

namespace {

constexpr int kSortingOrder = 35;

// The older screens write their own English labels.
void Build(engine::GameObject& root, bool tablet) {
    using engine::Color;
    using engine::UiBuilder::Label;
    using engine::UiBuilder::Panel;
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* shop = root.AddComponent<ShopScreenController>();
    engine::Image& back =
        Panel("Background", root.transform(), {}, {1334, tablet ? 1000.0f : 750.0f}, Color::FromBytes(60, 44, 30));
    Label("Title", back.transform(), {0, 280}, {900, 70}, "SHOP", 46);
    engine::Image& exit = Panel("ExitButton", back.transform(), {0, -290}, {240, 70}, Color::FromBytes(120, 40, 40));
    auto* button = exit.gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&exit);
    button->onClick().AddListener(*shop, &ShopScreenController::ExitButtonPressed);
    Label("Label", exit.transform(), {}, {240, 70}, "EXIT", 30);
}

} // namespace

void ShopScreenController::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}

void ShopScreenController::ExitButtonPressed() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    Core::PopContainer();
    engine::Resources::ReleaseUnused();
    if (VelkMap* map = VelkMap::instance.get()) {
        map->ShopFinished();
    }
}
