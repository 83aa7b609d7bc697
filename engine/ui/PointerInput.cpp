/*
 * Follows one pointer gesture from press to release, advancing it once a frame. Step asks the
 * raycasters what lies under the pointer, climbs from that hit to the nearest object with a
 * suitable handler, and sends the events to the handlers there. The hover, press and drag targets
 * live in one shared State between frames, so each event depends on what earlier steps stored.
 * Step enters the frame loop with the first AddRaycaster call.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int priority;
    PointerInput::Raycaster raycaster;
};

// The gesture in progress and what the pointer was over last frame.
struct State {
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
    Ref<GameObject> dragged;
    bool pressing = false;
    bool clickable = false;
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 lastPosition;
};

// A function-local static is built on first use, so a raycaster can be registered even while other
// files' statics are being initialized.
std::vector<Entry>& Raycasters() {
    static std::vector<Entry> raycasters;
    return raycasters;
}

State& Current() {
    static State state;
    return state;
}

// The enabled check runs afresh for every event sent, so a component switched off in mid-press
// gets no release.
std::vector<PointerHandler*> HandlersOn(GameObject& object, bool drag) {
    std::vector<PointerHandler*> found;
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && component->isActiveAndEnabled() && (drag ? handler->HandlesDrag() : handler->HandlesPress())) {
            found.push_back(handler);
        }
    }
    return found;
}

// The nearest object from `hit` upwards with a handler of presses (or of drags).
GameObject* TargetFrom(GameObject* hit, bool drag) {
    // Presses and drags climb separately, so one hit can give two targets: the press stops at an
    // item while the drag goes on to a draggable view above it.
    for (Transform* at = hit ? &hit->transform() : nullptr; at; at = at->parent()) {
        if (!HandlersOn(at->gameObject(), drag).empty()) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

void Send(const Ref<GameObject>& target, bool drag, void (PointerHandler::*event)(const PointerEvent&),
          const PointerEvent& data) {
    if (GameObject* object = target.get()) {
        for (PointerHandler* handler : HandlersOn(*object, drag)) {
            CallGuarded("pointer handler", [&] { (handler->*event)(data); });
        }
    }
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

GameObject* PointerInput::PressTarget(Vector2 screenPoint) {
    return TargetFrom(Raycast(screenPoint), false);
}

bool PointerInput::HandlesPresses(GameObject& object) {
    return !HandlersOn(object, false).empty();
}

void PointerInput::AddRaycaster(int priority, Raycaster raycaster) {
    std::vector<Entry>& raycasters = Raycasters();
    if (raycasters.empty()) {
        RegisterFrameSystem(FramePhase::Early, 100, &PointerInput::Step);
        RegisterShutdownStep(&PointerInput::Reset);
    }
    raycasters.push_back({priority, std::move(raycaster)});
    // Stable, so raycasters of equal priority are asked in the order they were registered.
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
}

GameObject* PointerInput::Raycast(Vector2 screenPoint) {
    for (const Entry& entry : Raycasters()) {
        if (GameObject* hit = entry.raycaster(screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

GameObject* PointerInput::pressed() {
    return Current().pressing ? Current().pressed.get() : nullptr;
}

void PointerInput::Reset() {
    // Forgets the gesture without sending exit, release or end-drag events. The raycasters stay
    // registered.
    Current() = State{};
}

void PointerInput::Step() {
    State& state = Current();
    const Vector2 position = Input::mousePosition();
    // Built before lastPosition is overwritten, as the delta would otherwise be zero on every
    // frame.
    PointerEvent event{position, state.pressPosition, position - state.lastPosition};
    state.lastPosition = position;

    GameObject* hit = Raycast(position);
    GameObject* over = TargetFrom(hit, false);
    // Hover follows handlers of presses, so an object that handles only drags gets no enter or
    // exit. The exit goes out before hovered is replaced, since Send needs the old target.
    if (state.hovered.get() != over) {
        Send(state.hovered, false, &PointerHandler::OnPointerExit, event);
        state.hovered = Ref<GameObject>(over);
        Send(state.hovered, false, &PointerHandler::OnPointerEnter, event);
    }

    if (Input::GetMouseButtonDown(0)) {
        // The whole state is set before OnPointerDown goes out, so a handler that calls pressed()
        // already gets the new object.
        state.pressing = true;
        state.clickable = true;
        state.dragging = false;
        state.pressPosition = position;
        state.pressed = Ref<GameObject>(over);
        state.dragged = Ref<GameObject>(TargetFrom(hit, true));
        event.pressPosition = position;
        Send(state.pressed, false, &PointerHandler::OnPointerDown, event);
    }
    if (!state.pressing) {
        return;
    }
    // Checked on release too: a scripted drag may jump from the press straight to the release point.
    if (state.clickable && Distance(position, state.pressPosition) >= dragThreshold_) {
        state.clickable = false;
        if (state.dragged) {
            state.dragging = true;
            Send(state.dragged, true, &PointerHandler::OnBeginDrag, event);
        }
    }
    if (state.dragging && (event.delta.x != 0.0f || event.delta.y != 0.0f)) {
        Send(state.dragged, true, &PointerHandler::OnDrag, event);
    }
    if (Input::GetMouseButtonUp(0)) {
        Send(state.pressed, false, &PointerHandler::OnPointerUp, event);
        // A drag starts only after clickable is cleared, so one press ends in a click or an end of
        // drag, not both.
        if (state.clickable && state.pressed && state.pressed.get() == over) {
            Send(state.pressed, false, &PointerHandler::OnPointerClick, event);
        }
        if (state.dragging) {
            Send(state.dragged, true, &PointerHandler::OnEndDrag, event);
        }
        // Cleared after the events, so pressed() still answers the object inside the release and
        // click handlers.
        state.pressing = false;
        state.dragging = false;
        state.pressed = nullptr;
        state.dragged = nullptr;
    }
}

} // namespace engine
