// A looping animated decoration of an older map: the frames of "MAPSPRITES/" + name, read once per name.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MapSprite : public engine::Behaviour<MapSprite> {
public:
    static constexpr const char* kTemplate = "MapSprite";
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;

    std::string name;
    engine::Ref<engine::WidgetSprite> spriteRenderer;
    Frames sprites;
    int index = 0;
    float speed = 0.0f;
    float timer = 0.0f;

    static std::map<std::string, Frames>& cache();

    void Load(const std::string& decorationName, float secondsPerFrame);
    void Refresh();
    void Step(float deltaTime);
    void Update() override;
};
