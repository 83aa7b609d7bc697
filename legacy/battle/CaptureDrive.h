// The capture bar: the enemy's idle frames beside a bar that grows by 0.3 % a frame to the target the battle
// rolled, then, 45 frames after it stops, "SUCCESS!" (at 100) or "DATA CORRUPTED!", reported to the battle
// 120 or 90 frames later.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "services/cache/MonsterData.h"

#include <memory>

class BattleScreenController;

class CaptureDrive : public engine::Behaviour<CaptureDrive> {
public:
    static constexpr const char* kTemplate = "CaptureDrive";
    static constexpr float kFull = 100.0f;
    static constexpr float kGrowth = 0.3f;
    static constexpr float kFrameTime = 0.045f;
    static constexpr int kVerdictFrames = 45;
    static constexpr int kSucceededFrames = 120;
    static constexpr int kFailedFrames = 90;

    // A widget sprite showing the enemy's idle frames.
    engine::Ref<engine::GameObject> monsterImage;
    engine::Ref<engine::GameObject> label;
    // Filled by its x scale, 0 to 1.
    engine::Ref<engine::GameObject> bar;
    std::shared_ptr<MonsterData> monsterData;
    engine::Ref<BattleScreenController> battleScreenController;
    int spriteIndex = 0;
    float spriteTimer = 0;
    float percentage = 0;
    float growTarget = 0;
    int delayTimer = -1;
    int failedTimer = -1;
    int succeededTimer = -1;
    bool started = false;

    // Without the enemy's frames the bar still fills and reports; it shows no picture.
    void Load(std::shared_ptr<MonsterData> data, float target);
    void Start() override;
    void Update() override;

private:
    void ShowIdleFrame();
};
