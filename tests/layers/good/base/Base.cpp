/*
 * Make holds no state and returns 1 on each call.
 */
#include "base/Base.h"

int Base::Make() {
    return 1;
}
