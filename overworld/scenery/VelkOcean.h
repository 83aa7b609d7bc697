// The open sea around the cruise ship (template "CruiseOcean", under the map's bottom picture): a band
// of wave crests over six rows of water, 22 columns wide, all tiles switching frame every 0.055 s.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <vector>

class VelkOcean : public engine::Behaviour<VelkOcean> {
public:
    static constexpr const char* kTemplate = "CruiseOcean";
    static constexpr float kFrameSeconds = 0.055f;

    std::vector<std::shared_ptr<engine::Sprite>> topFrames;
    std::vector<std::shared_ptr<engine::Sprite>> bottomFrames;
    std::vector<engine::Ref<engine::WidgetSprite>> topSprites;
    std::vector<engine::Ref<engine::WidgetSprite>> bottomSprites;
    int index = 0;
    float timer = 0;

    static void Register();

    // Reads its frames and builds its tiles.
    void Awake() override;
    // One frame change once 0.055 s have gathered; the rest of the time is dropped.
    void Update() override;

private:
    void AddTile(std::vector<engine::Ref<engine::WidgetSprite>>& band, const std::shared_ptr<engine::Sprite>& frame,
                 float x, float y, int depth);
};
