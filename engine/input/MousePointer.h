// The system's mouse pointer: whether a mouse is there and whether its pointer is drawn. The game decides
// when to show or hide it; the backend draws or hides the real pointer through the handler.
#pragma once

#include <functional>

namespace engine {

class MousePointer {
public:
    static bool present() { return present_; }
    static void SetPresent(bool present) { present_ = present; }
    static bool visible() { return visible_; }
    static void SetVisible(bool visible) {
        visible_ = visible;
        if (handler_) {
            handler_(visible);
        }
    }

    // Backend side.
    using Handler = std::function<void(bool visible)>;
    static void SetHandler(Handler handler) { handler_ = std::move(handler); }

private:
    static inline bool present_ = true;
    static inline bool visible_ = true;
    static inline Handler handler_;
};

} // namespace engine
