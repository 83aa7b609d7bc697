// The older family's introduction: four lines of story typed one character at a time, each waiting for a
// tap, then a fade to black and the legacy field "FieldScreen".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>

class IntroductionScreenController : public engine::Behaviour<IntroductionScreenController> {
public:
    static constexpr const char* kScene = "IntroductionScreen";
    static constexpr const char* kTable = "INTRODUCTION";
    static constexpr int kLastLine = 3;
    static constexpr float kTypingSeconds = 0.02f;
    static constexpr float kFadeSeconds = 3.5f;
    static constexpr float kBlackEnough = 0.9f;
    static constexpr float kWaitAfterFade = 2.0f;

    engine::Ref<engine::WidgetLabel> label;
    engine::Ref<engine::WidgetSprite> black;
    int textIndex = 0;
    std::string expectedLine;
    float timer = 0;
    bool readyForNext = false;
    bool fadingToWorld = false;
    bool waitingAfterFade = false;

    void Start() override;
    void Update() override;

    static void Register();
};
