#include "left/Left.h"

#include "SDL2/SDL.h"
#include "base/Base.h"
#include "engine/log/Log.h"
