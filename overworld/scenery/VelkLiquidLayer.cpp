#include "overworld/scenery/VelkLiquidLayer.h"

#include "overworld/map/MapLog.h"

void VelkLiquidLayer::Load(const std::string& name) {
    if (!liquidName.empty() && liquidName == name) {
        loaded = true;
        return;
    }
    Clear();
    liquidName = name;
    loaded = true;
    LogNotBuiltYet("VelkLiquidLayer::Load");
}

void VelkLiquidLayer::Clear() {
    liquidName.clear();
    loaded = false;
}
