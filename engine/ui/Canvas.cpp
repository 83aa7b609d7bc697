/*
 * Lays out, draws and hit-tests the tree of elements below each root canvas. Three recursive walks
 * do the work, all skipping inactive children: LayOut and DrawNode go from parent to child,
 * RaycastNode goes the opposite way so that what was drawn last is hit first. Render and the
 * shared pointer callback both pass through LayOutIfChanged before they walk, so drawing and
 * hit-testing agree on positions. OnEnable and OnDisable maintain the static list from which the
 * pointer callback and ForceUpdateCanvases find their canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Canvases take the pointer before anything in the world.
constexpr int kRaycastPriority = 100;

// Works from the top down: a node's own rectangle is synced and its grid arranged before the walk
// goes into the children.
void LayOut(GameObject& node) {
    if (auto* rect = node.GetComponent<RectTransform>()) {
        rect->SyncPosition();
    }
    if (auto* grid = node.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) {
        grid->Arrange();
    }
    for (Transform* child : node.transform().children()) {
        if (child->gameObject().activeSelf()) {
            LayOut(child->gameObject());
        }
    }
}

// The context is passed by value, so a group's alpha reaches the whole branch but not the
// siblings. A group at 0.5 inside another at 0.5 draws at 0.25.
void DrawNode(GameObject& node, CanvasDrawContext context) {
    node.VisitComponents<CanvasGroup>([&context](const CanvasGroup& group) {
        if (group.enabled()) {
            context.alpha *= group.alpha();
        }
    });
    if (context.alpha <= 0.0f) {
        return;
    }
    // Drawing an image or a text adds or removes no component.
    node.VisitComponents<Graphic>([&context](Graphic& graphic) {
        if (graphic.enabled()) {
            graphic.Draw(context);
        }
    });
    const RectMask* mask = node.GetComponent<RectMask>();
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const bool clips = mask && mask->enabled() && rect;
    // Pushed after the node's own graphics are drawn, so the mask cuts only what lies below the
    // node. The return for zero alpha comes earlier, which keeps each push paired with its pop.
    if (clips) {
        context.renderer.PushClip(rect->PixelBounds(context.screenHeight));
    }
    for (Transform* child : node.transform().children()) {
        if (child->gameObject().activeSelf()) {
            DrawNode(child->gameObject(), context);
        }
    }
    if (clips) {
        context.renderer.PopClip();
    }
}

// Children before their parent and later siblings first: the reverse of drawing order.
GameObject* RaycastNode(GameObject& node, Vector2 point, bool blocks) {
    // Once a group clears the flag, nothing deeper can set it again. The children are still
    // walked, but none of them can be hit.
    node.VisitComponents<CanvasGroup>([&blocks](const CanvasGroup& group) {
        if (group.enabled() && !group.blocksRaycasts()) {
            blocks = false;
        }
    });
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const RectMask* mask = node.GetComponent<RectMask>();
    // A point outside the mask rules out the children only; the node's own graphics are still
    // tested below, just as they are drawn unclipped.
    if (!(mask && mask->enabled() && rect && !rect->Contains(point))) {
        const auto& children = node.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject& child = (*it)->gameObject();
            if (child.activeSelf()) {
                if (GameObject* hit = RaycastNode(child, point, blocks)) {
                    return hit;
                }
            }
        }
    }
    if (!blocks || !rect) {
        return nullptr;
    }
    bool hit = false;
    node.VisitComponents<Graphic>([&](const Graphic& graphic) {
        hit = hit || (graphic.enabled() && graphic.raycastTarget() && rect->Contains(point));
    });
    return hit ? &node : nullptr;
}

// Root canvases in the order the pointer meets them: the last drawn first.
std::vector<Canvas*> PointerOrder(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> order;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->IsRootCanvas()) {
            order.push_back(*it);
        }
    }
    // The list was filled in reverse, and a stable sort keeps that for equal orders. Canvases
    // enabled as A (0), B (0), C (5) come out as C, B, A.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
    return order;
}

GameObject* RaycastCanvases(const std::vector<Canvas*>& canvases, Vector2 point) {
    // The layout the last frame was drawn with, unless something changed since.
    Canvas::ForceUpdateCanvases();
    for (Canvas* canvas : PointerOrder(canvases)) {
        if (GameObject* hit = canvas->Raycast(point)) {
            return hit;
        }
    }
    return nullptr;
}

} // namespace

Canvas& Canvas::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return *object->AddComponent<Canvas>();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // The negated comparisons also refuse NaN. Zero or less must not get through, because
    // scaleFactor divides by these values and takes a logarithm.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Log::Error("[Canvas] - reference resolution must be above 0");
        return;
    }
    referenceResolution_ = resolution;
    RectTransform::MarkLayoutChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    RectTransform::MarkLayoutChanged();
}

float Canvas::scaleFactor() const {
    // A screen of 2668 x 750 against 1334 x 750 has ratios 2 and 1. Match 0 gives 2, match 1 gives
    // 1, and 0.5 gives about 1.41, the geometric mean.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

Vector2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

// The search starts at the parent and counts only active, enabled canvases, so disabling the outer
// canvas turns a nested one into a root.
bool Canvas::IsRootCanvas() const {
    for (const Transform* at = transform().parent(); at; at = at->parent()) {
        for (const Canvas* canvas : at->gameObject().GetComponents<Canvas>()) {
            if (canvas->isActiveAndEnabled()) {
                return false;
            }
        }
    }
    return true;
}

void Canvas::UpdateLayout() {
    if (!GetComponent<RectTransform>()) {
        return;
    }
    Place();
    LayOut(gameObject());
    ++layouts_;
    laidOut_ = true;
    // Read after the walk, so changes to the stamp made by the layout itself do not cause another
    // layout next time.
    layout_ = RectTransform::CurrentLayout();
}

void Canvas::LayOutIfChanged() {
    // Placing comes before the comparison, so a layout change it causes is noticed in this same
    // call.
    Place();
    if (!laidOut_ || layout_ != RectTransform::CurrentLayout()) {
        UpdateLayout();
    }
}

void Canvas::Place() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    const float k = scaleFactor();
    // An overlay ignores where its parents are: it always covers the screen.
    Transform& place = transform();
    // Dividing by the parent's scale cancels it: a factor of 2 under a parent scaled by 4 needs a
    // local scale of 0.5.
    const Vector3 parentScale = place.parent() ? place.parent()->lossyScale() : Vector3::One();
    place.SetLocalScale({k / parentScale.x, k / parentScale.y, 1.0f / parentScale.z});
    place.SetRotationZ(0.0f);
    place.SetPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, place.position().z});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size());
}

// Uses the positions as they stand, so the layout must be current. Groups above the canvas object
// are not consulted.
GameObject* Canvas::Raycast(Vector2 screenPoint) {
    return RaycastNode(gameObject(), screenPoint, true);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : enabled_) {
        if (canvas->IsRootCanvas()) {
            canvas->LayOutIfChanged();
        }
    }
}

void Canvas::OnEnable() {
    // One raycaster serves all canvases and reads the list when called. The flag is not cleared on
    // disable, so enabling again adds no second one.
    if (!hooked_) {
        hooked_ = true;
        PointerInput::AddRaycaster(kRaycastPriority, [](Vector2 point) { return RaycastCanvases(enabled_, point); });
    }
    RegisterPass();
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    UnregisterPass();
    std::erase(enabled_, this);
}

void Canvas::Render(Renderer& renderer) {
    // A nested canvas registers a pass too, but its elements are already drawn by the root's walk
    // and would otherwise appear twice.
    if (!IsRootCanvas()) {
        return;
    }
    LayOutIfChanged();
    DrawNode(gameObject(), CanvasDrawContext{renderer, static_cast<float>(Screen::height()), 1.0f});
}

} // namespace engine
