/*
 * Keeps the list of enabled touch areas and finds the topmost one under a screen point. The first
 * Add hooks Raycast into PointerInput. For each camera, from the highest depth down, Raycast drops
 * the areas SeenBy rejects, ranks the rest by Stacking, and remembers the camera of the hit, which
 * eventCamera then offers to drag handling.
 */
#include "engine/widgets/WidgetRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerInput.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetPanel.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// World widgets take the pointer after the canvases.
constexpr int kRaycastPriority = 0;

// The area pointers are not owned, so each area has to be removed before it is destroyed. The
// hooked flag is never reset, which keeps the raycaster from being added twice.
struct State {
    std::vector<TouchArea*> areas; // in the order they were enabled
    Ref<Camera> eventCamera;
    bool hooked = false;
};

State& Current() {
    static State state;
    return state;
}

// Tuples compare from left to right, so (1, 0, 0) lies above (0, 9, 9). A missing panel or widget
// counts as 0.
std::tuple<int, int, int> Stacking(const TouchArea& area) {
    const WidgetPanel* panel = area.GetComponentInParent<WidgetPanel>();
    const Widget* widget = area.GetComponent<Widget>();
    return {panel ? panel->sortingOrder() : 0, panel ? panel->depth() : 0, widget ? widget->depth() : 0};
}

bool SeenBy(const TouchArea& area, const Camera& camera, Vector3 world) {
    const WidgetPanel* panel = area.GetComponentInParent<WidgetPanel>();
    const int layer = panel ? panel->layer() : 0;
    // Layer n is bit n of the mask, so layer 3 is tested with 8. An area without a panel is on
    // layer 0.
    if ((camera.cullingMask() & (1u << layer)) == 0 || !area.Contains(world)) {
        return false;
    }
    return !panel || panel->Shows(world);
}

} // namespace

void WidgetRaycaster::Add(TouchArea& area) {
    State& state = Current();
    if (!state.hooked) {
        state.hooked = true;
        PointerInput::AddRaycaster(kRaycastPriority, &WidgetRaycaster::Raycast);
    }
    state.areas.push_back(&area);
}

void WidgetRaycaster::Remove(TouchArea& area) {
    std::erase(Current().areas, &area);
}

const std::vector<TouchArea*>& WidgetRaycaster::areas() {
    return Current().areas;
}

Camera* WidgetRaycaster::CameraOf(const TouchArea& area) {
    // Only the layer is matched here; the area's box and its panels' clipping play no part.
    const WidgetPanel* panel = area.GetComponentInParent<WidgetPanel>();
    const int layer = panel ? panel->layer() : 0;
    Camera* found = nullptr;
    for (Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask() & (1u << layer)) != 0 && (!found || camera->depth() >= found->depth())) {
            found = camera;
        }
    }
    return found;
}

Camera* WidgetRaycaster::eventCamera() {
    return Current().eventCamera.get();
}

GameObject* WidgetRaycaster::Raycast(Vector2 screenPoint) {
    State& state = Current();
    // This is a copy, so sorting it leaves the order of the camera list itself alone.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() > b->depth(); });
    for (Camera* camera : cameras) {
        const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        TouchArea* best = nullptr;
        std::tuple<int, int, int> bestStacking;
        for (TouchArea* area : state.areas) {
            if (!area->isActiveAndEnabled() || !SeenBy(*area, *camera, world)) {
                continue;
            }
            const auto stacking = Stacking(*area);
            // On equal stacking the later area in the list replaces the earlier one.
            if (!best || stacking >= bestStacking) {
                best = area;
                bestStacking = stacking;
            }
        }
        // The first camera with a hit ends the search, whatever the stacking of areas seen through
        // later ones. A miss leaves eventCamera unchanged, so a drag that runs off every area is
        // still measured through the camera of the last hit.
        if (best) {
            state.eventCamera = Ref<Camera>(camera);
            return &best->gameObject();
        }
    }
    return nullptr;
}

} // namespace engine
