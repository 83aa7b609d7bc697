// Developer scene "MemTest": loads every legacy table the older battle needs, then walks the species names
// one every 0.1 s without showing anything, so that the process's memory can be watched.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>
#include <vector>

class MemTest : public engine::Behaviour<MemTest> {
public:
    static constexpr const char* kScene = "MemTest";
    static constexpr float kStepSeconds = 0.1f;

    std::vector<std::string> names;
    int index = 0;
    float timer = 0.0f;
    // Kept for a picture of the current species; nothing fills them yet.
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::WidgetLabel> label;

    // Registers the scene: one object with the test and one with the memory-report timer.
    static void Register();

    void Start() override;
    void Update() override;
    // Showing the current species is not part of the test yet.
    void LoadMonster() {}
};
