// The prize boxes (template "Velk/ENGINE/VelkWheel", tablets "-IPAD"). So far only its frame: it comes out
// of black to its own music, and its exit goes back to black before it gives the map back
// (VelkMap::CloseWheel).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class VelkWheel : public engine::Behaviour<VelkWheel> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkWheel";
    static constexpr const char* kMusic = "X-SCENE-ZARNBOX";

    engine::Ref<engine::Image> blackLayer;
    engine::Ref<engine::GameObject> exitButton;

    void Start() override;
    void ExitButtonPressed();

    static void Register();

private:
    bool leaving_ = false;
};
