/*
 * Shows one frame of the named animation at a time on a UI picture. Play sets the animation and
 * Update advances the timer and index; both end in RefreshDisplay, which looks the frame list up
 * afresh through CurrentFrames. Without a display or a frame set no picture is touched, though
 * Play still records its name and timer.
 */
#include "battle/MonsterAnimator.h"

#include "battle/BattleNavigation.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

MonsterAnimator::MonsterAnimator(engine::Ref<engine::Image> display, FrameSet frames,
                                 std::map<std::string, float> frameLimits, bool fitDesktop)
    : display(std::move(display)), frames(std::move(frames)), frameLimits(std::move(frameLimits)),
      fitDesktop(fitDesktop) {}

const std::vector<std::shared_ptr<engine::Sprite>>* MonsterAnimator::CurrentFrames() const {
    if (!frames) {
        return nullptr;
    }
    const auto found = frames->find(animation);
    return found == frames->end() || !found->second ? nullptr : found->second.get();
}

void MonsterAnimator::Play(const std::string& name, float timer) {
    animation = name;
    frameIndex = 0;
    frameTimer = timer;
    RefreshDisplay();
}

void MonsterAnimator::Update() {
    if (!display || !frames) {
        return;
    }
    frameTimer += engine::Time::deltaTime();
    const auto limit = frameLimits.find(animation);
    if (limit == frameLimits.end() || frameTimer < limit->second) {
        return;
    }
    // One call advances one frame at most and the timer restarts from zero, so a slow update
    // delays the animation instead of skipping frames.
    frameIndex += 1;
    frameTimer = 0;
    const std::vector<std::shared_ptr<engine::Sprite>>* list = CurrentFrames();
    if (!list || frameIndex >= static_cast<int>(list->size())) {
        frameIndex = 0;
        // With three frames, index 3 wraps to 0, which for ATTACK and HIT becomes the first IDLE
        // frame.
        if (animation == "ATTACK" || animation == "HIT") {
            animation = "IDLE";
        }
    }
    RefreshDisplay();
}

void MonsterAnimator::RefreshDisplay() {
    if (!display || !frames) {
        return;
    }
    // A species without frames (or an animation without any) shows nothing rather than a stale picture.
    const std::vector<std::shared_ptr<engine::Sprite>>* list = CurrentFrames();
    if (!list || list->empty()) {
        display->SetSprite(nullptr);
        display->SetEnabled(false);
        return;
    }
    display->SetEnabled(true);
    // The index is a public field and may not fit the current list, so it is clamped.
    display->SetSprite(
        (*list)[static_cast<std::size_t>(std::clamp(frameIndex, 0, static_cast<int>(list->size()) - 1))]);
    display->SetNativeSize();
    if (fitDesktop) {
        BattleNavigation::FitMonsterPicture(*display);
    }
}
