// The diamond store screen. Only what the battle's golden-trap offer needs exists so far: opened as a modal
// over another screen it shows the golden-trap offers, and leaving fades its "Canvas" out over 0.5 s and
// removes it without a call to the map. Opened from the map, leaving gives the map back
// (PremiumHost::ClosePremium), which fades the store out. The component sits on the root of "Velk/ENGINE/VelkPremium"
// (tablets: "-IPAD"), with the child group "Canvas".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class VelkPremium : public engine::Component {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkPremium";

    // Opened over another screen: leaving removes only the store.
    bool modalScene = false;
    // Opens directly on the golden-trap offers.
    bool startWithZarnTraps = false;
    // Opens on the diamond offers.
    bool startWithDiamonds = false;
    // Told once, at the exit press, when it is a live PremiumReturn.
    engine::Ref<engine::Component> wheelToNotify;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> zarnTrapOffers;

    void Start() override;
    void ExitButtonPressed();

    // Registers the template and its tablet twin.
    static void Register();

private:
    bool leaving_ = false;
};
