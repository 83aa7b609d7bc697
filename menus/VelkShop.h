// The gold shop (template "Velk/ENGINE/VelkShop", tablets "-IPAD"). So far only its frame: its exit button
// gives the map back (VelkMap::CloseShop), which fades the screen out.
#pragma once

#include "engine/core/Behaviour.h"

class VelkShop : public engine::Behaviour<VelkShop> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkShop";

    void ExitButtonPressed();

    static void Register();
};
