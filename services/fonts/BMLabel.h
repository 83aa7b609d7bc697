// A label drawn with a bitmap font: rebuilds its character objects when the text changes, and recolours
// or re-orders them when the colour or drawing order changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "services/fonts/BMFonte.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Nothing in the game adds this component.
class BMLabel : public engine::Behaviour<BMLabel> {
public:
    static constexpr int kDefaultOrder = 200;

    // Set in the template: the description's resource path and the character sheet.
    std::string fontFile;
    std::shared_ptr<engine::Sprite> bitmapFile;

    // What the screens set.
    std::string text;
    engine::Color color = engine::Color::White();
    int zOrder = kDefaultOrder;

    // What the character objects show now.
    std::optional<BMFonte> font;
    std::vector<engine::Ref<engine::GameObject>> sprites;
    std::string displayedText;
    engine::Color displayedColor = engine::Color::White();
    int displayedZOrder = kDefaultOrder;

    void Start() override;
    void Update() override;
    void RemapAfterCopy(const engine::CloneMap& map) override;

private:
    template <class Change> void ForEachRenderer(Change change);
};
