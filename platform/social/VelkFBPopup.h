// The pop-up that invites the player to the game's social page (template "PREFABS/VelkFBPopup"); closing
// it records that it was seen ("FBPOPUP") and removes it.
#pragma once

#include "engine/core/Behaviour.h"

class VelkFBPopup : public engine::Behaviour<VelkFBPopup> {
public:
    static constexpr const char* kTemplate = "PREFABS/VelkFBPopup";
    static constexpr const char* kSeenPreference = "FBPOPUP";
    static constexpr const char* kText = "ui/fbpopup";

    void ExitButtonPressed();

    static void Register();
};
