// The trainer opening's template: full-screen strips and layers, the slashes and letters, the trainer
// picture, the caption window and the party bar, laid out on the 1334 x 750 canvas (1334 x 1000 on
// tablets).
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "services/cache/VelkCache.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Panel;

// Build places the slots 80 units apart from x = -200, so six of them end at 200. A seventh would
// be centred at 280, beyond the bar's half width of 260.
constexpr int kPartySlots = 6;

// Takes the bare picture name; the folder prefix is added here, so callers must not include it.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return VelkCache::GetPictureSprite("TrainerOpening/" + name);
}

// A full-screen strip showing a picture of the opening.
Ref<Transform> Strip(const std::string& name, Transform& parent, Vector2 position, float height) {
    engine::Image& image = Panel(name, parent, position, {1334, height}, Color::White());
    // With raycasts off a full-screen strip takes no touches; the other panels and letters of the
    // template are set up the same way.
    image.SetRaycastTarget(false);
    return Ref<Transform>(&image.transform());
}

// All four letters are made at the same default position, so they lie on top of each other until
// something moves them.
Ref<Transform> Letter(const std::string& name, Transform& parent, const std::string& text, Color color) {
    engine::Text& label = Label(name, parent, {}, {300, 300}, text, 220, color);
    label.SetRaycastTarget(false);
    return Ref<Transform>(&label.transform());
}

} // namespace

void VelkTrainerOpening::Register() {
    // Both templates share one builder. The tablet flag changes nothing but the height of the
    // full-screen elements, 1000 instead of 750.
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(kTemplateIPad, [](engine::GameObject& root) { Build(root, true); });
}

void VelkTrainerOpening::Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(40);
    // The component is added before its elements so that each one can be stored in its field as it
    // is built.
    auto* opening = root.AddComponent<VelkTrainerOpening>();
    Transform& top = root.transform();
    const float height = tablet ? 1000.0f : 750.0f;

    // The background and strips take the pictures of the opening's look when it loads.
    engine::Image& background = Panel("Background", top, {}, {1334, height}, Color::White());
    background.SetRaycastTarget(false);
    opening->bg = Ref<Transform>(&background.transform());
    opening->_backgroundRT = Ref<engine::RectTransform>(background.gameObject().GetComponent<engine::RectTransform>());
    // Each strip has a twin one canvas width to the left. A covers -667 to 667 and B covers -2001
    // to -667, so the pair forms one unbroken band that can scroll right without a gap. The offset
    // must stay equal to the strip width.
    opening->rayA = Strip("RayA", top, {0, 0}, height);
    opening->rayB = Strip("RayB", top, {-1334, 0}, height);
    opening->linesA = Strip("LinesA", top, {0, 0}, height);
    opening->linesB = Strip("LinesB", top, {-1334, 0}, height);

    // Both slashes get the same size, picture and angle. Turned by 45 degrees, a length of 1900
    // spans about 1343 units across, just more than the 1334 of the canvas.
    for (auto [field, name] : {std::pair{&opening->x1, "X1"}, std::pair{&opening->x2, "X2"}}) {
        engine::Image& slash = Panel(name, top, {}, {1900, 90}, Color::White());
        slash.SetSprite(Picture("SLASH"));
        slash.SetRaycastTarget(false);
        slash.transform().SetLocalRotationZ(45);
        *field = Ref<Transform>(&slash.transform());
    }
    const Color gold = Color::FromBytes(255, 210, 60);
    opening->v1 = Letter("V1", top, "V", gold);
    opening->s1 = Letter("S1", top, "S", gold);
    opening->v2 = Letter("V2", top, "V", Color::White());
    opening->s2 = Letter("S2", top, "S", Color::White());

    opening->trainerEchoes =
        Ref<Transform>(&engine::UiBuilder::Node("TrainerEchoes", top, {}, {1334, height}).transform());
    engine::Image& trainer = Panel("Trainer", top, {-1334, -410}, {400, 600}, Color::White());
    // The pivot is the bottom right corner, so the x of -1334 is the picture's right edge. The
    // canvas ends at -667 on the left, so the trainer starts wholly out of view.
    trainer.rectTransform()->SetPivot({1, 0});
    trainer.SetRaycastTarget(false);
    opening->trainer = Ref<Transform>(&trainer.transform());

    engine::Image& window = Panel("BlackWindow", top, {-330, -300}, {640, 96}, Color::FromBytes(12, 12, 16, 230));
    window.SetRaycastTarget(false);
    opening->blackWindow = Ref<Transform>(&window.transform());
    // The label is a child of the window and moves with it. It spans -200 to 320 inside the
    // window's -320 to 320, which leaves 120 units free on the left.
    opening->blackWindowText =
        Ref<engine::Text>(&Label("BlackWindowText", window.transform(), {60, 0}, {520, 80}, "", 40));

    engine::Image& bar = Panel("PartyBar", top, {380, 300}, {520, 90}, Color::FromBytes(12, 12, 16, 200));
    bar.SetRaycastTarget(false);
    opening->partyBar = Ref<Transform>(&bar.transform());
    for (int i = 0; i < kPartySlots; ++i) {
        engine::Image& slot =
            Panel("Slot" + std::to_string(i), bar.transform(), {-200.0f + 80.0f * i, 0}, {64, 64}, Color::White());
        slot.SetSprite(Picture("SLOT"));
        slot.SetRaycastTarget(false);
        opening->partySlots.emplace_back(&slot.transform());
    }

    // Built last and with alpha 0, the layer stays invisible until WhiteOut raises its alpha.
    engine::Image& solid = Panel("SolidLayer", top, {}, {1334, height}, Color{1, 1, 1, 0});
    solid.SetRaycastTarget(false);
    opening->solidLayer = Ref<engine::Image>(&solid);
}
