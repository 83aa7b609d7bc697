#include "events/cutscenes/PresentDayScene.h"

void PresentDayScene::Begin(VelkMap& map) {}
