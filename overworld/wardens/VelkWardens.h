// The wardens menu (template "Velk/ENGINE/VelkWardens", the same on tablets): each warden's beaten shadows
// out of its total, or the claimed line once the warden is claimed. Opening it claims every warden whose
// shadows are all beaten. The map opens it (VelkMap::WardensMenuButtonPressed) and its exit gives the map
// back (VelkMap::CloseWardensMenu).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <utility>

class VelkWardens : public engine::Behaviour<VelkWardens> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkWardens";
    // Claims and slots go in this order.
    static constexpr std::array<const char*, 7> kWardens = {"DARINE", "KROWR", "TIKALA", "OGOON",
                                                            "HEXIA",  "TITAN", "ZIEGLER"};

    engine::Ref<engine::Text> infoLabel;
    engine::Ref<engine::RectTransform> darineSlot;
    engine::Ref<engine::RectTransform> krowrSlot;
    engine::Ref<engine::RectTransform> tikalaSlot;
    engine::Ref<engine::RectTransform> ogoonSlot;
    engine::Ref<engine::RectTransform> hexiaSlot;
    engine::Ref<engine::RectTransform> titanSlot;
    engine::Ref<engine::RectTransform> zieglerSlot;
    bool closingScene = false;

    void Start() override;
    void Update() override;

    void RefreshLabels();
    void RefreshWardenSlot(const std::string& wardenName, engine::RectTransform* rt);
    void ExitButtonPressed();

    // Registers the template.
    static void Register();

private:
    // The slots with their wardens, in claim order.
    std::array<std::pair<const char*, engine::RectTransform*>, 7> Slots() const;
};

// A component of the menu's template without behaviour of its own.
class WardensMenuManager : public engine::Behaviour<WardensMenuManager> {};
