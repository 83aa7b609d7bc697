/*
 * Animates a grass tile and throws up leaves when it is stepped on. Load must come first: it fills
 * the three picture lists, and while they are empty the other methods draw nothing. Update then
 * plays either the shaking, while containsWildZarnling is set, or the trampling that StepOn
 * starts; both share one index and one timer. Leaf bursts are objects of their own, tracked in
 * leafBursts so that DestroyObjects can remove those still fading.
 */
#include "overworld/field/VelkGrass.h"

#include "effects/animators/QuickAnimator.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFallbackCode = 8;
constexpr int kFramesPerCode = 10;
constexpr float kShakeStep = 0.03f;
constexpr float kTrampleStep = 0.1f;
constexpr float kLeavesFrameTime = 0.22f;
constexpr int kLeavesDepth = 100;

// Gives null for a short list as well as a missing one, because Pick reads up to index 9 without a
// range check.
std::shared_ptr<VelkCache::SpriteList> FramesOf(int code) {
    const VelkCache::SpriteListRef frames = VelkCache::GetGrassFrames(code);
    if (frames && static_cast<int>(frames->size()) >= kFramesPerCode) {
        return frames;
    }
    return nullptr;
}

VelkGrass::Frames Pick(const VelkCache::SpriteList& all, std::initializer_list<int> pictures) {
    VelkGrass::Frames out;
    for (int k : pictures) {
        out.push_back(all[static_cast<std::size_t>(k)]);
    }
    return out;
}

} // namespace

bool VelkGrass::IsKnownCode(int tileCode) {
    return (tileCode >= 8 && tileCode <= 17) || tileCode == 21 || tileCode == 23 || tileCode == 24 || tileCode == 31;
}

void VelkGrass::Load(int code) {
    tileCode = IsKnownCode(code) ? code : kFallbackCode;
    std::shared_ptr<VelkCache::SpriteList> all = FramesOf(tileCode);
    if (!all && tileCode != kFallbackCode) {
        MapWarning("grass code " + std::to_string(tileCode) + " lacks pictures; drawing it as code 8");
        // Only the pictures fall back: tileCode keeps the code that was asked for.
        all = FramesOf(kFallbackCode);
    }
    if (!all) {
        MapWarning("grass code 8 lacks pictures; the grass is not drawn");
        shakingFrames.clear();
        stepFrames.clear();
        leavesFrames.clear();
        return;
    }
    shakingFrames = Pick(*all, {0, 1, 2, 3, 4});
    // Starts and ends on picture 1, the resting one, so a finished trample needs no reset.
    stepFrames = Pick(*all, {1, 5, 6, 5, 1});
    leavesFrames = Pick(*all, {7, 8, 9});
    Show(shakingFrames[1]);
}

void VelkGrass::Show(const std::shared_ptr<engine::Sprite>& frame) {
    engine::WidgetSprite* widget = display.get();
    if (!widget || !frame) {
        return;
    }
    widget->SetSprite(frame);
    widget->SetSize(static_cast<int>(frame->Size().x), static_cast<int>(frame->Size().y));
}

void VelkGrass::ResetToRest() {
    containsWildZarnling = false;
    animationIndex = 0;
    animationReversing = false;
    animationTimer = 0;
    if (shakingFrames.size() > 1) {
        Show(shakingFrames[1]);
    }
}

void VelkGrass::Update(float deltaTime) {
    if (shakingFrames.empty()) {
        return;
    }
    const int shakingCount = static_cast<int>(shakingFrames.size());
    if (containsWildZarnling) {
        // Drops a trample in progress, so it does not resume once the shaking ends.
        steppingOn = false;
        animationTimer += deltaTime;
        // A long frame is caught up in several steps: 0.1 s makes three of 0.03 s and leaves about
        // 0.01 s on the timer.
        while (animationTimer >= kShakeStep) {
            animationTimer -= kShakeStep;
            if (animationReversing) {
                // Runs to and fro: from 0 the index goes 1, 2, 3, 4, then 4 again at the turn, 3,
                // 2, 1, 0, and on to 1. The last picture is held for two steps, the first for one.
                if (--animationIndex < 0) {
                    animationIndex = 1;
                    animationReversing = false;
                }
            } else if (++animationIndex >= shakingCount) {
                animationIndex = shakingCount - 1;
                animationReversing = true;
            }
            animationIndex = std::clamp(animationIndex, 0, shakingCount - 1);
            Show(shakingFrames[static_cast<std::size_t>(animationIndex)]);
        }
    } else if (steppingOn) {
        const int stepCount = static_cast<int>(stepFrames.size());
        animationTimer += deltaTime;
        while (animationTimer >= kTrampleStep && steppingOn) {
            animationTimer -= kTrampleStep;
            // The first change comes 0.1 s after StepOn and shows index 1; the fifth step, at 0.5
            // s, passes the end, stops the trample and stays on index 4.
            if (++animationIndex >= stepCount) {
                steppingOn = false;
                animationIndex = stepCount - 1;
            }
            Show(stepFrames[static_cast<std::size_t>(animationIndex)]);
        }
    }
}

void VelkGrass::StepOn() {
    // A shaking tile keeps its rhythm when stepped on, but the leaves below still fly.
    if (!containsWildZarnling) {
        animationIndex = 0;
        steppingOn = true;
        animationReversing = false;
        animationTimer = 0;
    }
    engine::GameObject* tile = obj.get();
    if (!tile || leavesFrames.empty()) {
        return;
    }
    // Created beside the tile, not under it, so destroying the tile does not take the leaves
    // along.
    engine::GameObject* leaves = engine::GameObject::Create("GrassLeaves", tile->transform().parent());
    auto* widget = leaves->AddComponent<engine::WidgetSprite>();
    widget->SetDepth(kLeavesDepth);
    widget->SetPivot({0.5f, 0.0f});
    auto* animator = leaves->AddComponent<QuickAnimator>();
    animator->frames = leavesFrames;
    animator->speed = kLeavesFrameTime;
    const std::shared_ptr<engine::Sprite>& first = leavesFrames.front();
    widget->SetSprite(first);
    widget->SetSize(static_cast<int>(first->Size().x), static_cast<int>(first->Size().y));
    const engine::Vector3 at = tile->transform().localPosition();
    leaves->transform().SetLocalPosition({at.x, at.y + 32, at.z});
    leaves->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::TransformTweens::Scale(leaves->transform(), 1.7f, 1.5f);
    engine::Ref<engine::GameObject> burst(leaves);
    auto fade = engine::Tweens::NewSequence();
    fade->Append(engine::ColorTweens::To(*widget, {1, 1, 1, 0}, 2.0f));
    // The callback holds its own reference and nothing of the grass, and tests it because
    // DestroyObjects may have removed the leaves before the two-second fade ends.
    fade->AppendCallback([burst] {
        if (burst) {
            engine::GameObject::Destroy(burst.get());
        }
    });
    fade->SetTarget(*leaves);
    // Forgets bursts that have already gone, so the list does not grow with every step.
    std::erase_if(leafBursts, [](const engine::Ref<engine::GameObject>& gone) { return !gone; });
    leafBursts.push_back(burst);
}

void VelkGrass::DestroyObjects() {
    for (const engine::Ref<engine::GameObject>& burst : leafBursts) {
        if (burst) {
            engine::GameObject::Destroy(burst.get());
        }
    }
    leafBursts.clear();
    if (obj) {
        engine::GameObject::Destroy(obj.get());
    }
}
