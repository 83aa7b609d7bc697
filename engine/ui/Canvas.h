// A screen overlay of canvas elements, drawn after the cameras. Canvas space is screen points (origin
// bottom-left); the scaler sizes the canvas so that a layout made for the reference resolution fills
// the screen, matching its width, its height or a blend of both. Elements draw in hierarchy order:
// a parent before its children, siblings in order.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Canvas : public Behaviour<Canvas>, public RenderPass {
public:
    static constexpr Vector2 kReferenceResolution{1334.0f, 750.0f};
    // Overlay canvases draw after cameras of lower depth than this, in ascending sorting order.
    static constexpr float kOverlayPassOrder = 1000.0f;

    // A new object with a rectangle and a canvas.
    static Canvas& Create(std::string name, Transform* parent = nullptr);

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height; between blends them (on a log scale).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // Canvas units across the screen.
    Vector2 size() const;

    // A canvas below another canvas is part of that one's drawing and does not draw by itself.
    bool IsRootCanvas() const;
    // Places the canvas over the screen and every element from its anchors. Drawing and pointer tests do
    // it only when a layout setting, the hierarchy or the screen changed since the last time (see
    // RectTransform::CurrentLayout), so it is done at most once a frame and hit-tests use the layout the
    // frame was drawn with.
    void UpdateLayout();
    // The deepest element under a screen point that catches the pointer; null when none does.
    GameObject* Raycast(Vector2 screenPoint);

    // Brings the layout of every canvas up to date at once, so positions read now are current.
    static void ForceUpdateCanvases();
    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases() { return enabled_; }
    // Layouts done so far (each UpdateLayout that walked the elements), for tests and benchmarks.
    static std::uint64_t LayoutCount() { return layouts_; }

    void OnEnable() override;
    void OnDisable() override;
    float PassOrder() const override { return kOverlayPassOrder + static_cast<float>(sortingOrder_); }
    void Render(Renderer& renderer) override;

private:
    // Places the canvas itself over the screen; cheap, done every time.
    void Place();
    // UpdateLayout unless the layout it made last still holds.
    void LayOutIfChanged();

    Vector2 referenceResolution_ = kReferenceResolution;
    float match_ = 0.0f;
    int sortingOrder_ = 0;

    bool laidOut_ = false;
    RectTransform::LayoutStamp layout_; // the layout as it stood after the last UpdateLayout

    static inline std::uint64_t layouts_ = 0;
    static inline std::vector<Canvas*> enabled_;
    static inline bool hooked_ = false; // the canvases' raycaster is registered
};

} // namespace engine
