/*
 * Plays out a capture whose target is already known. Load stores the target and lets Update begin
 * the run, which goes through the bar's growth, a pause, the verdict text and a second countdown
 * before the battle is told. The idle animation runs beside this on elapsed time, while the bar
 * and the countdowns are counted in frames.
 */
#include "legacy/battle/CaptureDrive.h"

#include "engine/core/Time.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

engine::WidgetLabel* LabelOf(const engine::Ref<engine::GameObject>& object) {
    return object ? LegacyWidgets::LabelOf(object.get()) : nullptr;
}

} // namespace

void CaptureDrive::Load(std::shared_ptr<MonsterData> data, float target) {
    monsterData = std::move(data);
    if (monsterData) {
        monsterData->loadSprites();
        if (auto* picture = monsterImage ? monsterImage->GetComponent<engine::WidgetSprite>() : nullptr) {
            // Shown at half the frame's size: a 200 by 160 frame takes 100 by 80.
            picture->SetSize(monsterData->frameWidth / 2, monsterData->frameHeight / 2);
        }
    }
    spriteIndex = 0;
    ShowIdleFrame();
    growTarget = target;
    started = true;
}

void CaptureDrive::Start() {
    if (battleScreenController) {
        battleScreenController->LightenStatusBoxLabels();
    }
    if (engine::WidgetLabel* text = LabelOf(label)) {
        text->SetText("0%");
    }
}

void CaptureDrive::ShowIdleFrame() {
    auto* picture = monsterImage ? monsterImage->GetComponent<engine::WidgetSprite>() : nullptr;
    if (!picture) {
        return;
    }
    // An empty list, or an index past its end, clears the picture instead of reading out of range.
    const bool framed = monsterData && spriteIndex < static_cast<int>(monsterData->idleSprites->size());
    picture->SetSprite(framed ? (*monsterData->idleSprites)[static_cast<std::size_t>(spriteIndex)] : nullptr);
}

void CaptureDrive::Update() {
    spriteTimer += engine::Time::deltaTime();
    if (spriteTimer >= kFrameTime) {
        // Subtracting keeps the remainder, so uneven frame times don't slow the animation; one
        // update still advances it by one picture at most.
        spriteTimer -= kFrameTime;
        const int frames = monsterData ? static_cast<int>(monsterData->idleSprites->size()) : 0;
        spriteIndex = frames > 0 ? (spriteIndex + 1) % frames : 0;
        ShowIdleFrame();
    }
    if (!started) {
        return;
    }
    if (percentage < growTarget) {
        percentage += kGrowth;
        if (engine::WidgetLabel* text = LabelOf(label)) {
            text->SetText(std::to_string(static_cast<int>(std::lround(percentage))) + "%");
        }
        if (bar) {
            // A fill amount, so a last step past the target still draws a full bar at most.
            bar->transform().SetLocalScale({std::clamp(percentage / kFull, 0.0f, 1.0f), 1, 1});
        }
        if (percentage >= growTarget) {
            // The last step can overshoot, so the value is put back before the verdict reads it:
            // with a target of 99.95 the bar reaches 100.2, which would otherwise count as full.
            percentage = growTarget;
            delayTimer = kVerdictFrames;
        }
        return;
    }
    // One countdown runs at a time. When this one reaches 0 it starts one of the other two, and a
    // timer at 0 or -1 is idle, so the outcome is reported once.
    if (delayTimer > 0) {
        if (--delayTimer == 0) {
            const bool full = percentage >= kFull;
            if (engine::WidgetLabel* text = LabelOf(label)) {
                text->SetText(full ? "SUCCESS!" : "DATA CORRUPTED!");
                text->SetColor(full ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
            }
            (full ? succeededTimer : failedTimer) = full ? kSucceededFrames : kFailedFrames;
        }
    } else if (failedTimer > 0) {
        if (--failedTimer == 0 && battleScreenController) {
            battleScreenController->captureDriveFailed();
        }
    } else if (succeededTimer > 0) {
        if (--succeededTimer == 0 && battleScreenController) {
            battleScreenController->captureDriveSucceeded();
        }
    }
}
