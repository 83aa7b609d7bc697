// The profile page's desktop edition: the cursor comes to the first appearance slot as that page opens,
// and the pictures stay cached; the phone and tablet editions free them as a page closes.
#include "menus/VelkZarnPad.h"
#include "platform/Edition.h"
#include "services/cache/VelkCache.h"

void VelkZarnPad::KeysOnFirstAvatar() {
    if (!Edition::IsDesktop()) {
        return;
    }
    steamCursorAvatarSelectionIndex = 0;
    SetCursorOnAvatar(0);
}

void VelkZarnPad::ReleasePagePictures() {
    if (!Edition::IsDesktop()) {
        VelkCache::ClearAll();
    }
}
