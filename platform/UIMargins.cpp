/*
 * Builds four edge bars and moves them between a resting place on the edge and a waiting place
 * outside it. The public calls first reset the bars to a known state, which also stops a running
 * slide, and the animated ones then start a new sequence. Slides share one tween id, so one kill
 * reaches the whole group. Visibility follows the object's active state, which is switched off at
 * the end of a closing sequence.
 */
#include "platform/UIMargins.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"

namespace {

struct Edge {
    const char* name;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector2 pivot;
    // Direction from the edge into the screen.
    engine::Vector2 inward;
};

// The order must match the bars array, since both are read with the same index. Anchors count from
// the bottom left, so y = 1 is the top edge.
constexpr std::array<Edge, 4> kEdges = {{
    {"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -1}},
    {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 1}},
    {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {1, 0}},
    {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {-1, 0}},
}};

// Where a bar rests (on its edge) and where it waits out of view.
engine::Vector2 Place(const Edge& edge, bool in) {
    // The waiting place is the inward direction reversed: the top bar, inward (0, -1), waits at
    // (0, 500), and the left one, inward (1, 0), at (-500, 0).
    return in ? engine::Vector2{0, 0}
              : engine::Vector2{-edge.inward.x * UIMargins::kOuterDistance, -edge.inward.y * UIMargins::kOuterDistance};
}

} // namespace

UIMargins& UIMargins::Build(engine::Transform& parent) {
    engine::RectTransform& root = engine::UiBuilder::Node("UIMargins", parent, {}, {});
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    auto* margins = root.gameObject().AddComponent<UIMargins>();
    for (std::size_t i = 0; i < kEdges.size(); ++i) {
        const Edge& edge = kEdges[i];
        engine::Image& bar =
            engine::UiBuilder::Panel(edge.name, root.transform(), {}, {}, engine::Color{0.02f, 0.03f, 0.08f, 0.92f});
        bar.SetRaycastTarget(false);
        auto* rect = bar.GetComponent<engine::RectTransform>();
        rect->SetAnchors(edge.anchorMin, edge.anchorMax);
        rect->SetPivot(edge.pivot);
        const bool horizontal = edge.inward.y != 0;
        // The anchors already stretch a bar along its edge, so 0 on that axis means full length
        // and only the other axis needs the thickness.
        rect->SetSizeDelta(horizontal ? engine::Vector2{0, kThickness} : engine::Vector2{kThickness, 0});
        rect->SetAnchoredPosition(Place(edge, false));
        margins->bars[i] = engine::Ref<engine::RectTransform>(rect);
    }
    root.gameObject().SetActive(false);
    return *margins;
}

void UIMargins::PlaceBars(bool in) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]) {
            bars[i]->SetAnchoredPosition(Place(kEdges[i], in));
        }
    }
}

void UIMargins::Reset(bool in) {
    gameObject().SetActive(in);
    // This also drops the hiding step of an earlier AnimateOut; otherwise a menu reopened before
    // its duration ended would lose its bars.
    engine::Tweens::Kill(kTweenId);
    PlaceBars(in);
}

void UIMargins::ResetIn() {
    Reset(true);
}

void UIMargins::ResetOut() {
    Reset(false);
}

void UIMargins::AnimateIn(float duration) {
    ResetOut();
    // ResetOut has just hidden the object, so it must be shown again before the slide.
    gameObject().SetActive(true);
    Slide(duration, true);
}

void UIMargins::AnimateOut(float duration) {
    // The bars leave the view at once; the object stays active, bars out of view, until the duration ends.
    ResetOut();
    gameObject().SetActive(true);
    // The bars already stand at their targets, so this slide moves nothing visible and serves to
    // time the hiding.
    Slide(duration, false);
}

void UIMargins::Slide(float duration, bool in) {
    engine::Tweens::Kill(kTweenId);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this)->SetId(kTweenId);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]) {
            // Inserting each tween at time 0 moves the bars together rather than one after
            // another.
            sequence->Insert(
                0,
                engine::UiTweens::AnchorPos(*bars[i], Place(kEdges[i], in), duration)->SetEase(engine::Ease::Linear));
        }
    }
    if (!in) {
        // The callback holds a reference it can test, since the object may be gone before the
        // duration ends.
        const engine::Ref<engine::GameObject> self(&gameObject());
        sequence->InsertCallback(duration, [self] {
            if (self) {
                self->SetActive(false);
            }
        });
    }
}
