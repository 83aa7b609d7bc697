#include "left/Left.h"

#include "right/sub/Right.h"
