/*
 * Passes clipboard text through the backend's handlers; reading and writing each fall back
 * separately to the in-memory text when their handler is empty.
 */
#include "engine/input/Clipboard.h"

namespace engine {

std::string Clipboard::GetText() {
    return getter_ ? getter_() : text_;
}

void Clipboard::SetText(const std::string& text) {
    if (setter_) {
        setter_(text);
    } else {
        text_ = text;
    }
}

void Clipboard::SetHandlers(Getter getter, Setter setter) {
    getter_ = std::move(getter);
    setter_ = std::move(setter);
}

} // namespace engine
