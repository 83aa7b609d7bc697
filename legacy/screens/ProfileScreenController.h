// The older profile (template "ProfileContainer"): the legacy player's name, gold, diamonds and captured
// count.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/MenuScreen.h"

// Shows figures and leaves its own removal to the opener: the exit button only runs the delegate
// inherited from MenuScreen, and the device then destroys the object.
class ProfileScreenController : public engine::Behaviour<ProfileScreenController>, public MenuScreen {
public:
    // PLinkerController's table repeats this name as a literal, so the two must change together.
    static constexpr const char* kTemplate = "ProfileContainer";

    engine::Ref<engine::WidgetLabel> nameLabel;
    engine::Ref<engine::WidgetLabel> timeLabel;
    engine::Ref<engine::WidgetLabel> levelLabel;
    engine::Ref<engine::WidgetLabel> coinsLabel;
    engine::Ref<engine::WidgetLabel> diamondsLabel;
    engine::Ref<engine::WidgetLabel> capturedLabel;
    engine::Ref<engine::WidgetLabel> bottomLabel;
    engine::Ref<engine::WidgetButton> exitButton;

    void Start() override;
    void ExitButtonPressed();
};
