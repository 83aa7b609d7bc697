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

void VelkMap::ResetNotificationBar() {
    if (notificationBar) {
        notificationBar->SetActive(false);
        notificationBar->transform().SetLocalScale(engine::Vector3::One());
    }
    showingNotification = false;
    hidingNotification = false;
    notificationTimer = 0;
}
