#include "left/Left.h"
#include "tests/base/BaseFixture.h"
