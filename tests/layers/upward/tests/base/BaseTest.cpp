#include "base/Base.h"
#include "left/Left.h"
#include "tests/right/RightFixture.h"
