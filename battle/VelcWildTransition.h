// The wild-battle transition the map plays before a wild battle: two halves of a picture slide in from
// opposite corners, join, zoom up while sliding sideways, and the screen goes black. The component sits on
// the root of the template "Velk/ENGINE/VelkWildTransition" (tablets: "-IPAD") and removes itself 5 s after
// it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class VelcWildTransition : public engine::Component {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkWildTransition";
    static constexpr float kLifetime = 5.0f;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::GameObject> full;
    engine::Ref<engine::Image> solidLayer;

    void Awake() override;
    void Start() override;
};
