/*
 * Makes Update a one-time step by raising a flag before it checks the permission, so neither a
 * pending request nor a refusal leads to a second one.
 */
#include "platform/permission/VelkAndroidPermissions.h"

#include "engine/services/PermissionService.h"

void VelkAndroidPermissions::Update() {
    if (asked_read_internal) {
        return;
    }
    asked_read_internal = true;
    engine::PermissionService& permissions = engine::PermissionService::Current();
    if (!permissions.Has(kReadInternal)) {
        permissions.Request(kReadInternal);
    }
}
