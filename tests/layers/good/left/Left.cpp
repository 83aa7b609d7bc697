#include "left/Left.h"

#include "SDL2/SDL.h"
#include "base/Base.h"
#include "engine/log/Log.h"

// A call of a lower layer's member at the top level is a use, not a definition.
const int kMade = Base::Make();

void Left::Go() {}
