/*
 * Turns SDL finger events into touches in Input. IdFor keeps each finger on one id from its first
 * event until it lifts, and Handle frees the id afterwards.
 */
#include "engine/backend/sdl/SdlFingers.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

int SdlFingers::IdFor(SDL_FingerID finger, bool down) {
    auto found = ids_.find(finger);
    if (found != ids_.end()) {
        return found->second;
    }
    // 0 means no touch: an unknown finger that lifts, or one beyond the limit, is dropped.
    if (!down || static_cast<int>(ids_.size()) >= Input::kMaxFingers) {
        return 0;
    }
    // With ids 1 and 3 in use, the search stops at 2.
    int id = 1;
    while (std::any_of(ids_.begin(), ids_.end(), [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    ids_[finger] = id;
    return id;
}

bool SdlFingers::Handle(const SDL_Event& event) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) {
        return false;
    }
    const float x = event.tfinger.x;
    const float y = event.tfinger.y;
    const bool down = event.type != SDL_FINGERUP;
    const int id = IdFor(event.tfinger.fingerId, down);
    if (id != 0 && !std::isnan(x) && !std::isnan(y)) {
        // SDL gives 0 to 1 across the window from its top-left corner; screen points start bottom-left.
        const Vector2 position{std::clamp(x, 0.0f, 1.0f) * static_cast<float>(Screen::width()),
                               (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(Screen::height())};
        Input::SetTouch(id, position, down);
    }
    // Freed only now, since reporting the release above still needed the id.
    if (!down) {
        ids_.erase(event.tfinger.fingerId);
    }
    return true;
}

} // namespace engine
