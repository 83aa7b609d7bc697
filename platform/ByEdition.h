// A value that differs between the desktop edition and the phone and tablet editions (a size, an offset, a
// duration, a folder): the code names both, the edition that runs picks one.
#pragma once

#include "platform/Edition.h"

template <typename T> T ByEdition(T desktop, T phoneAndTablet) {
    return Edition::IsDesktop() ? desktop : phoneAndTablet;
}
