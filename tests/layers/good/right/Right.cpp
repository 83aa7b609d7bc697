#include "right/sub/Right.h"
