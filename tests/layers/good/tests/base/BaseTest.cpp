#include "base/Base.h"
#include "engine/log/Log.h"
#include "tests/support/Fixture.h"
