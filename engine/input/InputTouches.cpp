// The touch list of Input: screen fingers by id, and the mouse as finger 0.
#include "engine/input/Input.h"

namespace engine {

Vector2 Input::mouseLastPosition_{};
std::map<int, Input::Finger> Input::fingers_;
std::vector<Touch> Input::touches_;
bool Input::touchesStale_ = true;

void Input::BeginTouchFrame() {
    // A finger lifted last frame was reported as Ended then; now it is gone.
    std::erase_if(fingers_, [](const auto& entry) { return !entry.second.state.held; });
    // Moving lastPosition up to the current position makes this frame's deltas start from here.
    for (auto& [id, finger] : fingers_) {
        ClearEdges(finger.state);
        finger.lastPosition = finger.position;
    }
    mouseLastPosition_ = mousePosition_;
    // Even without new input the list changes: a touch that was Began last frame must now read
    // Stationary.
    touchesStale_ = true;
}

void Input::SetTouch(int fingerId, Vector2 position, bool down) {
    // Id 0 belongs to the mouse, so screen fingers may not use it.
    if (fingerId < 1) {
        return;
    }
    auto found = fingers_.find(fingerId);
    if (found == fingers_.end()) {
        // A lift of an unknown finger is ignored. Fingers lifted this frame stay in the map until
        // the next BeginTouchFrame, so they still count towards the limit.
        if (!down || static_cast<int>(fingers_.size()) >= kMaxFingers) {
            return;
        }
        found = fingers_.emplace(fingerId, Finger{{}, position, position}).first;
    }
    Finger& finger = found->second;
    if (down && !finger.state.held) {
        finger.lastPosition = position; // a finger that comes down again starts without a jump
    }
    finger.position = position;
    Change(finger.state, down);
    touchesStale_ = true;
}

Touch Input::MakeTouch(int fingerId, const ButtonState& state, Vector2 position, Vector2 lastPosition) {
    Touch touch{fingerId, position, {}, TouchPhase::Stationary};
    // Up is tested first, so a tap that begins and ends within one frame is reported as Ended, not
    // Began. A held finger that went from (10, 10) to (14, 10) since the frame began is Moved with
    // delta (4, 0).
    if (state.up) {
        touch.phase = TouchPhase::Ended;
        touch.deltaPosition = position - lastPosition;
    } else if (state.down) {
        // The delta stays zero here, even if the finger moved after touching down in this frame.
        touch.phase = TouchPhase::Began;
    } else if (!(position == lastPosition)) {
        touch.phase = TouchPhase::Moved;
        touch.deltaPosition = position - lastPosition;
    }
    return touch;
}

const std::vector<Touch>& Input::touches() {
    if (!touchesStale_) {
        return touches_;
    }
    touches_.clear();
    const ButtonState& mouse = mouse_[0];
    // A finger lifted this frame still keeps the map non-empty, so the mouse stays left out until
    // the next frame.
    if (fingers_.empty() && (mouse.held || mouse.up)) {
        touches_.push_back(MakeTouch(0, mouse, mousePosition_, mouseLastPosition_));
    }
    // The map iterates by ascending key, which gives the list its order by finger id.
    for (const auto& [id, finger] : fingers_) {
        if (finger.state.held || finger.state.up) {
            touches_.push_back(MakeTouch(id, finger.state, finger.position, finger.lastPosition));
        }
    }
    touchesStale_ = false;
    return touches_;
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& list = touches();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : Touch{};
}

} // namespace engine
