#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::ShowNotification(const std::string& text, float duration) {
    LogNotBuiltYet("ShowNotification");
}

void VelkMap::UpdateNotifications() {
    LogNotBuiltYet("UpdateNotifications");
}

void VelkMap::expansionNoticeButtonPressed() {
    LogNotBuiltYet("expansionNoticeButtonPressed");
}
