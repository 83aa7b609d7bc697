// The small animated bubble a legacy figure shows above its head: three frames "EMOTICONS/" + name + 1..3,
// a slow bob, and its own end once its duration has passed. Template "EmoticonPanel".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>
#include <vector>

class Emoticon : public engine::Behaviour<Emoticon> {
public:
    static constexpr const char* kTemplate = "EmoticonPanel";
    // Seconds per frame of the bubbles the figures show.
    static constexpr float kFigureSpeed = 0.25f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::WidgetSprite> spriteRenderer;
    std::string name;
    float timer = 0.0f;
    float totalTimer = 0.0f;
    float speed = 0.0f;
    float duration = 0.0f;
    int index = 0;

    // A new bubble beside `holder` (under its parent) at its position plus (extraX, extraY + 135), running
    // `name` for `duration` seconds at kFigureSpeed; null when the template cannot be built.
    static Emoticon* Show(engine::Transform& holder, const std::string& name, float duration, int extraX, int extraY);

    void Execute(const std::string& emoticonName, float seconds, float secondsPerFrame);
    void Refresh();

    void Update() override;
    void OnDestroy() override;

    static void Register();
};
