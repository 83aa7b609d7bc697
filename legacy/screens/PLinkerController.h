// The older menu device: five buttons that open the database, profile, backpack, party and skill screens,
// and a cancel button. Each screen is a plain object that the device makes and destroys again when the
// screen's close callback comes; the profile sits under the device, the others under the scene object
// "XRoot". While one of its screens is open the device's buttons do nothing, so that no screen is left
// without an exit.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetButton.h"

#include <array>

class PLinkerController : public engine::Behaviour<PLinkerController> {
public:
    static constexpr const char* kTemplate = "PLinkerContainer";
    static constexpr const char* kWorldTemplate = "PLinkerMenu";
    // The scene object the screens other than the profile are placed under.
    static constexpr const char* kScreensRoot = "XRoot";

    // The opener, a PLinkerHandler; none when the opener did not set itself.
    engine::Ref<engine::Component> handler;
    engine::Ref<engine::WidgetButton> databaseButton;
    engine::Ref<engine::WidgetButton> profileButton;
    engine::Ref<engine::WidgetButton> backpackButton;
    engine::Ref<engine::WidgetButton> partyButton;
    engine::Ref<engine::WidgetButton> skillsButton;
    engine::Ref<engine::WidgetButton> cancelButton;
    engine::Ref<engine::GameObject> backpackMenu;
    engine::Ref<engine::GameObject> databaseContainer;
    engine::Ref<engine::GameObject> profileContainer;
    engine::Ref<engine::GameObject> partyContainer;
    engine::Ref<engine::GameObject> skillsContainer;

    void Start() override;

    void DatabasePressed();
    void ProfilePressed();
    void BackpackPressed();
    void PartyPressed();
    void SkillsPressed();
    // Tells the opener: its PLinkerClosed when it set itself as handler, otherwise the live map's CloseMenu
    // when there is a map.
    void CancelPressed();

    void DatabaseMenuClosed();
    void ProfileMenuClosed();
    void BackpackMenuClosed();
    void PartyMenuClosed();
    void SkillsMenuClosed();

    // Whether a screen the device opened is still there.
    bool ScreenOpen() const;

private:
    using Field = engine::Ref<engine::GameObject> PLinkerController::*;
    using Close = void (PLinkerController::*)();
    // One row of the open table.
    struct Screen {
        const char* templateName;
        bool underDevice;
        Field field;
        Close close;
    };
    static const std::array<Screen, 5> kScreens;

    void Open(const Screen& screen);
    void CloseScreen(Field field);
};
