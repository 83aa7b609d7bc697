// The template "PREFABS/ChasmTitle": the post-game backdrop's layers, rocks, light and fire parents on a
// canvas of its own, drawn behind the title's canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "frontend/FrontendUi.h"
#include "frontend/title/ChasmTitlescreen.h"

#include <array>
#include <string>

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector2;
using FrontendUi::Picture;

// The name serves twice, as the object's name and as the end of the picture path: "SKY" loads
// "ChasmTitle/SKY". Renaming a layer therefore changes its picture too.
engine::RectTransform& Layer(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    return *Picture(name, parent, position, size, "ChasmTitle/" + name).rectTransform();
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(-1);
    auto* chasm = root.AddComponent<ChasmTitlescreen>();

    engine::RectTransform& container = engine::UiBuilder::Node("Container", root.transform(), {}, {1334, 750});
    chasm->container = &container;
    Transform& inside = container.transform();
    engine::RectTransform& sky = Layer("SKY", inside, {0, 60}, {2000, 1240});
    engine::RectTransform& far = Layer("FAR", inside, {0, -40}, {2000, 640});
    // Made between FAR and PRISON, while TopFire comes after all the rocks, so the two fire
    // parents hold different places among the container's children.
    engine::RectTransform& botFire = engine::UiBuilder::Node("BotFire", inside, {0, 0}, {10, 10});
    engine::RectTransform& prison = Layer("PRISON", inside, {0, 90}, {420, 620});
    // A child of the prison, so it follows that layer's parallax without an entry of its own.
    engine::Image& light = Picture("Light", prison.transform(), {0, 120}, {220, 220}, "ChasmTitle/LIGHT");
    chasm->light = Ref<engine::Image>(&light);
    engine::RectTransform& bridge = Layer("BRIDGE", inside, {0, -250}, {1500, 220});
    const Vector2 rockAt[5] = {{-520, 160}, {480, 260}, {-380, -120}, {560, -60}, {-620, -300}};
    const Vector2 rockSize[5] = {{220, 180}, {180, 150}, {260, 200}, {240, 190}, {320, 240}};
    std::array<engine::RectTransform*, 5> rocks{};
    for (int i = 0; i < 5; ++i) {
        rocks[static_cast<std::size_t>(i)] = &Layer("ROCK" + std::to_string(i + 1), inside, rockAt[i], rockSize[i]);
    }
    const Vector2 crockAt[5] = {{-250, 250}, {250, 200}, {-120, -60}, {320, 40}, {90, 300}};
    for (int i = 0; i < 5; ++i) {
        // All five share one picture and size. They go into `crocks`, not `layers`, so they bob
        // but take no parallax.
        chasm->crocks[static_cast<std::size_t>(i)] =
            Picture("CRock" + std::to_string(i + 1), inside, crockAt[i], {70, 56}, "ChasmTitle/CROCK").rectTransform();
    }
    engine::RectTransform& topFire = engine::UiBuilder::Node("TopFire", inside, {0, 0}, {10, 10});
    engine::Image& fire = Picture("FireTemplate", topFire.transform(), {0, -700}, {48, 64}, "ChasmTitle/FIRE");
    // The original stays inactive and unseen; SpawnFires copies it and activates each copy.
    fire.gameObject().SetActive(false);
    chasm->fireTemplate = Ref<engine::GameObject>(&fire.gameObject());
    chasm->botFire = &botFire;
    chasm->topFire = &topFire;
    // The order must match the rows of kParallax, which are read by the same index: rocks[3], the
    // object "ROCK4", is second and so gets -3.5 and -1.0.
    chasm->layers = {rocks[0], rocks[3], rocks[1], rocks[2], rocks[4], &prison, &bridge, &far, &sky};

    // Attached to the root and not to the container, so the container's zoom and sideways shift
    // leave this cover in place.
    engine::Image& solid =
        engine::UiBuilder::Panel("SolidLayer", root.transform(), {}, {1334, 1100}, engine::Color::Black());
    // The fade changes only the cover's alpha and the panel stays, so it must not take taps even
    // when invisible.
    solid.SetRaycastTarget(false);
    chasm->solidLayer = Ref<engine::Image>(&solid);
}

} // namespace

// Defined beside the template because Build is visible only in this source file.
void ChasmTitlescreen::Register() {
    engine::Templates::Register(kTemplate, Build);
}
