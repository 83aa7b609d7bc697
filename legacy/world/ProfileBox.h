// The older screens' header strip: the player's name and the legacy counters, and two buttons that open the
// egg wheel and the premium store on the legacy screen stack. Every live box is kept current by a refresh
// once a second, by a version number, and by RefreshAll, which the counter setters call.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"

#include <string>
#include <vector>

class ProfileBox : public engine::Behaviour<ProfileBox> {
public:
    static constexpr const char* kWheelTemplate = "WheelSelectionScreenContainer";
    static constexpr const char* kStoreTemplate = "PremiumShopContainer";

    engine::Ref<engine::WidgetLabel> nameLabel, goldLabel, diamondsLabel, goldenEggsLabel, silverEggsLabel, eneryLabel;
    engine::Ref<engine::WidgetSprite> energyBar;
    bool isEnabled = false;
    int version = 0;
    float timer = 0;
    // The energy bar's fill, 0 to 1 (0 when the maximum is 0 or less).
    float energyFill = 0;

    static inline int lastVersion = 1;
    static inline std::vector<engine::Ref<ProfileBox>> instances;

    static void RefreshAll();
    // The name the older screens show: their own (from their server profile or save), until then the name
    // the player gave the game.
    static std::string PlayerName();
    void Refresh();
    void WheelPressed();
    void StorePressed();
    void Enable();
    void Disable();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds a header strip under `parent` at local position `at`, its buttons bound to the box.
    static ProfileBox& Build(engine::Transform& parent, engine::Vector3 at);
    // The plain premium store screen: a title line and an exit that pops it.
    static void Register();

private:
    void SetButtons(bool enabled);
};
