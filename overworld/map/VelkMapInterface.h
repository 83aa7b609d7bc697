// The map scene's interface: the field's touch area and action button, the message and choice boxes,
// the notification bar, the narrator box and its skip control, the story slide, the radar, the top menu,
// and the controller's two audio sources with the clips they play.
#pragma once

namespace engine {
class GameObject;
}
class VelkMap;

class VelkMapInterface {
public:
    VelkMapInterface() = delete;

    // `root` is the controller's object, `interface` the container drawn over the map.
    static void Build(VelkMap& map, engine::GameObject& root, engine::GameObject& interface);
};
