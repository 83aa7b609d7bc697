// The older shop screen (template "ShopContainer", tablets "-IPAD"), which the event command BEGIN-SHOP
// still opens: the map pushes it onto the older screen stack, and its exit pops it and gives the map back
// (VelkMap::ShopFinished). So far only its frame.
#pragma once

#include "engine/core/Behaviour.h"

class ShopScreenController : public engine::Behaviour<ShopScreenController> {
public:
    static constexpr const char* kTemplate = "ShopContainer";

    void ExitButtonPressed();

    static void Register();

private:
    bool leaving_ = false;
};
