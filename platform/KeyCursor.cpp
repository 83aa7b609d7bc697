#include "platform/KeyCursor.h"

#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void KeyCursor::Clear() {
    if (Edition::IsDesktop()) {
        VelkSteam::ClearCursor();
    }
}
