// Frame player of one monster picture, shared by the battle and the evolution screens: each animation's frame
// stays up for its entry in `frameLimits`; IDLE loops, ATTACK and HIT play once and fall back to IDLE. An
// animation with no limit holds its frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MonsterAnimator {
public:
    // "IDLE", "ATTACK", "HIT" -> frames.
    using FrameSet =
        std::shared_ptr<std::map<std::string, std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>>>;

    MonsterAnimator() = default;
    // `fitDesktop`: the desktop edition draws the picture at two thirds of its size.
    MonsterAnimator(engine::Ref<engine::Image> display, FrameSet frames, std::map<std::string, float> frameLimits,
                    bool fitDesktop = true);

    int frameIndex = 0;
    // May be set negative to hold the current frame that much longer.
    float frameTimer = 0;
    engine::Ref<engine::Image> display;
    std::string animation = "IDLE";
    // None until the first summon in a battle.
    FrameSet frames;
    std::map<std::string, float> frameLimits;
    bool fitDesktop = true;

    // Restarts `name` at frame 0 with the given timer and shows it.
    void Play(const std::string& name, float timer = 0);
    void Update();
    void RefreshDisplay();

private:
    // The frames of `animation`, or null when there are none.
    const std::vector<std::shared_ptr<engine::Sprite>>* CurrentFrames() const;
};
