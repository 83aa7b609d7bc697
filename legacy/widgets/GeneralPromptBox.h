// A one-line message over a dark backdrop, shown for a number of frames; when they have run out it tells
// its handler once, and the handler destroys it. Template "GeneralPromptBox".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class GeneralPromptBox;

class GeneralPromptBoxHandler {
public:
    virtual ~GeneralPromptBoxHandler() = default;
    virtual void generalPromptBoxCancelled(GeneralPromptBox& button) = 0;
};

class GeneralPromptBox : public engine::Behaviour<GeneralPromptBox> {
public:
    static constexpr const char* kTemplate = "GeneralPromptBox";
    static constexpr int kDefaultFrames = 90;

    GeneralPromptBoxHandler* handler = nullptr;
    engine::Ref<engine::GameObject> blackBox;
    // Carries the widget label.
    engine::Ref<engine::GameObject> label;
    // Frames left; -1 until loaded, and a box never loaded stays silent.
    int timer = -1;

    void Load(const std::string& text, bool showBlackBox = true, int frames = kDefaultFrames);
    void Update() override;

    static void Register();
};
