// Small helpers shared by the frame players of events, bubbles and dust.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>

namespace FrameStepping {

// Shows `sprite` on the widget at the sprite's own size.
inline void ShowAtNativeSize(engine::WidgetSprite& widget, const std::shared_ptr<engine::Sprite>& sprite) {
    widget.SetSprite(sprite);
    widget.SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
}

// One step of a back-and-forth player: backwards the index goes down and turns forwards at 1 below 0;
// forwards it goes up. True when a forward step went past the last of `count` frames (the caller decides
// what follows; TurnBack is the usual answer).
inline bool Step(int& index, bool& reversing) {
    if (reversing) {
        if (--index < 0) {
            index = 1;
            reversing = false;
        }
        return false;
    }
    ++index;
    return true;
}

inline void TurnBack(int& index, bool& reversing, int count) {
    index = count - 2;
    reversing = true;
}

} // namespace FrameStepping
