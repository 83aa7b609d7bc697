#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

engine::WidgetSprite* VelkMap::SpawnGFX(const std::string& gfxName, int x, int y, float sx, float sy, float speed,
                                        bool reversible, bool destroyOnEnd, bool top, int spriteID) {
    LogNotBuiltYet("SpawnGFX");
    return nullptr;
}

engine::GameObject* VelkMap::SpawnBottomSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) {
    LogNotBuiltYet("SpawnBottomSprite");
    return nullptr;
}

void VelkMap::SpawnTopSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) {
    LogNotBuiltYet("SpawnTopSprite");
}

void VelkMap::DestroyTaggedBottomSprite(int spriteID) {
    LogNotBuiltYet("DestroyTaggedBottomSprite");
}

void VelkMap::DestroyTaggedTopSprite(int spriteID) {
    LogNotBuiltYet("DestroyTaggedTopSprite");
}
