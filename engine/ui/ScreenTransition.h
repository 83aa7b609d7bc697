// Screen transitions drawn over every camera: a fade to black, a pixelate that covers the screen in
// blocks and ends by zooming them in, and a wind whose streaks sweep across the screen from the left. The cover rises
// over the transition's duration, calls back once the screen is covered, stays for a moment (a scene load happens under
// it) and clears again. The overlay survives scene loads; it counts frame time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

#include <functional>
#include <vector>

namespace engine {

class ScreenTransition : public Behaviour<ScreenTransition> {
public:
    enum class Kind { None, Fade, Pixelate, Wind };
    // How long the covered screen stays before it clears.
    static constexpr float kHold = 0.1f;
    // The part of a pixelate spent zooming the blocks in, at its end.
    static constexpr float kZoomPart = 0.25f;
    static constexpr int kBlockColumns = 16;
    static constexpr int kBlockRows = 9;
    static constexpr int kWindStreaks = 15;

    static void Fade(float duration, std::function<void()> covered = {});
    static void Pixelate(float duration, std::function<void()> covered = {});
    // `size` (held to 0..1) is the part of the duration by which the streaks set off one after another;
    // each streak crosses the screen in the rest. Clearing, they leave to the right in the same order.
    static void Wind(float duration, float size, std::function<void()> covered = {});
    // The transition under way (None once the screen has cleared) and how much of the screen it hides.
    static Kind Running();
    static float Cover();

    void Update() override;

private:
    enum class Phase { Covering, Holding, Clearing };
    static ScreenTransition& Overlay();
    void Begin(Kind kind, float duration, std::function<void()> covered);
    void Show(float cover);
    // The streaks at `progress` of their sweep; `clearing` sweeps them away instead.
    void ShowWind(float progress, bool clearing);

    Kind kind_ = Kind::None;
    Phase phase_ = Phase::Covering;
    float duration_ = 0.0f;
    float timer_ = 0.0f;
    float cover_ = 0.0f;
    std::function<void()> covered_;
    Ref<Image> curtain_;
    std::vector<Ref<Image>> blocks_;
    std::vector<Ref<Image>> streaks_;
    float windSize_ = 0.0f;
    // The order in which the blocks appear.
    std::vector<int> order_;
};

} // namespace engine
