// Clips everything below its object to its rectangle (the box around it on screen), for draws and for
// the pointer alike: the viewport of a scroll view.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask : public Behaviour<RectMask> {};

} // namespace engine
