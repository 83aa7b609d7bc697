#include "overworld/OverworldTemplates.h"

#include "overworld/map/VelkMapScene.h"

void OverworldTemplates::Register() {
    VelkMapScene::Register();
}
