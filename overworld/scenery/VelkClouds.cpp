#include "overworld/scenery/VelkClouds.h"

#include "overworld/map/MapLog.h"

void VelkClouds::Restart() {
    Clear();
    LogNotBuiltYet("VelkClouds::Restart");
}

void VelkClouds::SpawnCloud(int x, int y) {
    LogNotBuiltYet("VelkClouds::SpawnCloud");
}

void VelkClouds::Clear() {
    for (const auto& cloud : cloudObjects) {
        if (cloud) {
            engine::GameObject::Destroy(cloud.get());
        }
    }
    cloudObjects.clear();
}
