// The canvas of the frame benchmarks: 30 panels of 10 elements each (a backdrop, six pictures, two labels,
// one with markup, and a button) over the screen.
#pragma once

#include "bench/support/HeadlessDrawing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::bench {

// The number of elements made.
inline int BuildCanvasPanels(const Pictures& pictures) {
    Canvas& canvas = Canvas::Create("Canvas");
    constexpr int kPanels = 30;
    int elements = 0;
    // Every panel and child goes through this lambda, so the count follows what is really created.
    // The canvas is made outside it and is not counted.
    auto node = [&elements](const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        ++elements;
        return object;
    };
    for (int p = 0; p < kPanels; ++p) {
        // Six columns by five rows, symmetric about zero: x runs from -525 to 525 and y from -280
        // to 280. Panel 7 lands at (-315, -140). Steps of 210 and 140 leave gaps of 10 between
        // panels of 200 x 130.
        const Vector2 at{static_cast<float>((p % 6) * 210 - 525), static_cast<float>((p / 6) * 140 - 280)};
        GameObject* panel = node("Panel", canvas.transform(), at, {200, 130});
        panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.3f, 0.8f});
        for (int i = 0; i < 6; ++i) {
            GameObject* icon = node("Icon", panel->transform(), {static_cast<float>(i * 30 - 75), 30}, {28, 28});
            // The index wraps at the three entries of Pictures, so each picture appears twice per
            // panel and neighbouring icons never share one.
            icon->AddComponent<Image>()->SetSprite(Sprite::Create(pictures[i % 3], {0.5f, 0.5f}));
        }
        auto* name = node("Name", panel->transform(), {0, -5}, {190, 30})->AddComponent<Text>();
        name->SetFontSize(18);
        name->SetText("Slot " + std::to_string(p));
        auto* level = node("Level", panel->transform(), {0, -30}, {190, 24})->AddComponent<Text>();
        level->SetFontSize(16);
        level->SetText("<color=#ffc000>Lv</color> " + std::to_string(p + 1));
        GameObject* button = node("Button", panel->transform(), {60, -50}, {60, 24});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }
    // 30 panels of 1 + 6 + 2 + 1 nodes give 300.
    return elements;
}

} // namespace engine::bench
