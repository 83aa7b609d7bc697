// The storage box (template "Velk/ENGINE/VelkHatchery", tablets "-IPAD"). So far only its frame: its back
// button gives the map back (VelkMap::CloseHatchery), which fades the screen out.
#pragma once

#include "engine/core/Behaviour.h"

class VelkHatchery : public engine::Behaviour<VelkHatchery> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkHatchery";

    bool closing = false;

    void BackButtonPressed();

    static void Register();
};
