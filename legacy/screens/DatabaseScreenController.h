// The older database (template "DatabaseContainer"): every species of the older registry in a numbered grid;
// a species the live save has seen shows its picture (and a mark when captured too), an unseen one a
// question mark. A second press on a seen species opens its info panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/MenuGrid.h"
#include "legacy/screens/MenuInfoPanel.h"
#include "legacy/screens/MenuScreen.h"

#include <memory>

class DatabaseScreenController : public engine::Behaviour<DatabaseScreenController>, public MenuScreen {
public:
    static constexpr const char* kTemplate = "DatabaseContainer";
    static constexpr const char* kSlotTemplate = "DatabaseSlot";

    MenuGrid grid;
    std::shared_ptr<engine::Sprite> questionSprite;
    std::shared_ptr<engine::Sprite> capturedSprite;
    engine::Ref<engine::WidgetLabel> capturedLabel;
    engine::Ref<engine::WidgetLabel> discoveredLabel;
    engine::Ref<engine::WidgetLabel> capturedAmountLabel;
    engine::Ref<engine::WidgetLabel> discoveredAmountLabel;
    engine::Ref<engine::WidgetLabel> bottomBarLabel;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<MenuInfoPanel> infoRoot;

    void Start() override;

    void SlotPressed(engine::GameObject* slot);
    void ExitButtonPressed();
    void InfoBackButtonPressed();
    void EnableDatabase();
    void DisableDatabase();

private:
    void SetDatabaseTouch(bool on);
};
