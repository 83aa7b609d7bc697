/*
 * The class's one member is static, so callers need no object.
 */
#pragma once

#include "engine/log/Log.h"

#include <string>

class Base {
public:
    static int Make();
};
