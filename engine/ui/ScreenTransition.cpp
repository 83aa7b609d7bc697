/*
 * Runs one full-screen transition at a time on an overlay canvas that is built on first use. Fade,
 * Pixelate and Wind all go through Begin, and Update then moves through covering, holding and
 * clearing, turning elapsed time into progress for Show or ShowWind. Covering and clearing each
 * take the full duration, so a fade of 0.5 seconds lasts about 1.1 with the hold. All the images
 * exist from the start and are shown or hidden through their alpha.
 */
#include "engine/ui/ScreenTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// Above every screen's canvases.
constexpr int kSortingOrder = 32000;
Ref<ScreenTransition> overlay;

} // namespace

ScreenTransition& ScreenTransition::Overlay() {
    if (!overlay) {
        Canvas& canvas = Canvas::Create("ScreenTransition");
        canvas.SetSortingOrder(kSortingOrder);
        GameObject::DontDestroyOnLoad(&canvas.gameObject());
        auto* transition = canvas.gameObject().AddComponent<ScreenTransition>();
        Transform& root = canvas.gameObject().transform();
        Image& curtain = UiBuilder::Panel("Curtain", root, {0, 0}, {0, 0}, Color{0, 0, 0, 0});
        curtain.rectTransform()->SetAnchors({0, 0}, {1, 1});
        // The overlay stays in place after a transition, so its images must not catch the pointer
        // meant for the screens below.
        curtain.SetRaycastTarget(false);
        transition->curtain_ = Ref<Image>(&curtain);
        RectTransform& grid = UiBuilder::Node("Blocks", root, {0, 0}, {0, 0});
        grid.SetAnchors({0, 0}, {1, 1});
        for (int row = 0; row < kBlockRows; ++row) {
            for (int column = 0; column < kBlockColumns; ++column) {
                Image& block =
                    UiBuilder::Panel("Block", grid.gameObject().transform(), {0, 0}, {0, 0}, Color{0, 0, 0, 0});
                // Anchors in sixteenths and ninths of the screen let the blocks tile it at any
                // resolution.
                const Vector2 min{column / float(kBlockColumns), row / float(kBlockRows)};
                block.rectTransform()->SetAnchors(min,
                                                  {(column + 1) / float(kBlockColumns), (row + 1) / float(kBlockRows)});
                block.SetRaycastTarget(false);
                transition->blocks_.emplace_back(&block);
            }
        }
        RectTransform& wind = UiBuilder::Node("Wind", root, {0, 0}, {0, 0});
        wind.SetAnchors({0, 0}, {1, 1});
        for (int row = 0; row < kWindStreaks; ++row) {
            Image& streak =
                UiBuilder::Panel("Streak", wind.gameObject().transform(), {0, 0}, {0, 0}, Color{0, 0, 0, 0});
            streak.SetRaycastTarget(false);
            transition->streaks_.emplace_back(&streak);
        }
        // A fixed scatter: every seventh block, wrapping, so neighbours appear apart.
        const int count = kBlockColumns * kBlockRows;
        for (int i = 0; i < count; ++i) {
            // 67 and the 144 blocks share no factor, so each block is listed exactly once: 0, 67,
            // 134, 57 and so on. A change to the grid must keep this true, or some blocks would
            // never appear.
            transition->order_.push_back((i * 67) % count);
        }
        overlay = Ref<ScreenTransition>(transition);
    }
    return *overlay;
}

void ScreenTransition::Fade(float duration, std::function<void()> covered) {
    Overlay().Begin(Kind::Fade, duration, std::move(covered));
}

void ScreenTransition::Pixelate(float duration, std::function<void()> covered) {
    Overlay().Begin(Kind::Pixelate, duration, std::move(covered));
}

void ScreenTransition::Wind(float duration, float size, std::function<void()> covered) {
    ScreenTransition& overlay = Overlay();
    overlay.windSize_ = std::clamp(size, 0.0f, 1.0f);
    overlay.Begin(Kind::Wind, duration, std::move(covered));
}

ScreenTransition::Kind ScreenTransition::Running() {
    // Asking does not build the overlay; before the first transition the answer is None.
    return overlay ? overlay->kind_ : Kind::None;
}

float ScreenTransition::Cover() {
    return overlay ? overlay->cover_ : 0.0f;
}

// Replaces whatever is under way: the cover restarts from 0, and an earlier callback that has not
// run yet is dropped.
void ScreenTransition::Begin(Kind kind, float duration, std::function<void()> covered) {
    kind_ = kind;
    phase_ = Phase::Covering;
    duration_ = std::max(duration, 0.0f);
    timer_ = 0.0f;
    covered_ = std::move(covered);
    // A pixelate leaves the blocks at twice their size, so the scale is put back here. The name
    // must match the node made in Overlay.
    gameObject().transform().Find("Blocks")->SetLocalScale({1, 1, 1});
    Show(0.0f);
}

void ScreenTransition::ShowWind(float progress, bool clearing) {
    curtain_->SetColor(Color{0, 0, 0, 0});
    float covered = 0.0f;
    for (int row = 0; row < kWindStreaks; ++row) {
        // Streaks set off in a fixed scatter so that neighbours do not move together.
        const float start = windSize_ * static_cast<float>((row * 7) % kWindStreaks) / float(kWindStreaks - 1);
        const float sweep = 1.0f - windSize_;
        // At size 1 no time is left for crossing, so a streak appears whole at its start instead
        // of dividing by zero.
        const float reach =
            sweep > 0.0f ? std::clamp((progress - start) / sweep, 0.0f, 1.0f) : (progress >= start ? 1.0f : 0.0f);
        const float bottom = row / float(kWindStreaks);
        const float top = (row + 1) / float(kWindStreaks);
        Image& streak = *streaks_[static_cast<std::size_t>(row)];
        if (clearing) {
            streak.rectTransform()->SetAnchors({reach, bottom}, {1, top});
            covered += 1.0f - reach;
        } else {
            streak.rectTransform()->SetAnchors({0, bottom}, {reach, top});
            covered += reach;
        }
        streak.SetColor(Color{0, 0, 0, 1});
    }
    cover_ = covered / float(kWindStreaks);
}

void ScreenTransition::Show(float cover) {
    cover_ = cover;
    for (auto& streak : streaks_) {
        streak->SetColor(Color{0, 0, 0, 0});
    }
    // Also taken when the kind is None, which lets Show(0) clear the curtain and the blocks at the
    // end.
    if (kind_ != Kind::Pixelate) {
        curtain_->SetColor(Color{0, 0, 0, cover});
        for (auto& block : blocks_) {
            block->SetColor(Color{0, 0, 0, 0});
        }
        return;
    }
    curtain_->SetColor(Color{0, 0, 0, 0});
    // Rounded to the nearest block: a cover of 0.5 shows 72 of 144. As the cover falls, the blocks
    // that came last go first.
    const int shown = static_cast<int>(cover * static_cast<float>(blocks_.size()) + 0.5f);
    for (std::size_t i = 0; i < order_.size(); ++i) {
        blocks_[static_cast<std::size_t>(order_[i])]->SetColor(Color{0, 0, 0, int(i) < shown ? 1.0f : 0.0f});
    }
}

void ScreenTransition::Update() {
    if (kind_ == Kind::None) {
        return;
    }
    timer_ += Time::deltaTime();
    // A duration of 0 counts as complete at once, so the screen is covered on the first update.
    const float progress = duration_ > 0 ? std::min(timer_ / duration_, 1.0f) : 1.0f;
    switch (phase_) {
    case Phase::Covering: {
        if (kind_ == Kind::Wind) {
            ShowWind(progress, false);
        } else if (kind_ == Kind::Pixelate) {
            // The blocks cover the screen first, then zoom in.
            const float blocks = std::min(progress / (1.0f - kZoomPart), 1.0f);
            const float zoom = std::max(progress - (1.0f - kZoomPart), 0.0f) / kZoomPart;
            gameObject().transform().Find("Blocks")->SetLocalScale({1 + zoom, 1 + zoom, 1});
            Show(blocks);
        } else {
            Show(progress);
        }
        if (progress >= 1.0f) {
            phase_ = Phase::Holding;
            timer_ = 0.0f;
            // The callback is moved out and the phase set before the call, so it may start another
            // transition: Begin can store a new callback and phase, and nothing after the call
            // overwrites them.
            if (auto covered = std::move(covered_)) {
                covered_ = {};
                covered();
            }
        }
        break;
    }
    case Phase::Holding:
        if (timer_ >= kHold) {
            phase_ = Phase::Clearing;
            timer_ = 0.0f;
        }
        break;
    case Phase::Clearing:
        kind_ == Kind::Wind ? ShowWind(progress, true) : Show(1.0f - progress);
        if (progress >= 1.0f) {
            // Set before Show, so that its branch for the other kinds runs and hides the curtain
            // as well as every block.
            kind_ = Kind::None;
            Show(0.0f);
        }
        break;
    }
}

} // namespace engine
