/*
 * Turns the object's own widget into a tinted cover; without a widget it stops early and leaves
 * even the scale unchanged.
 */
#include "battle/VelkFlash.h"

#include "engine/core/GameObject.h"
#include "services/cache/VelkCache.h"

void VelkFlash::Execute(engine::Color color) {
    display = engine::Ref<engine::WidgetSprite>(GetComponent<engine::WidgetSprite>());
    if (!display) {
        return;
    }
    display->SetSprite(VelkCache::GetPictureSprite(kPicture));
    display->SetDepth(200);
    display->SetColor(color);
    transform().SetLocalScale({10, 10, 10});
}
