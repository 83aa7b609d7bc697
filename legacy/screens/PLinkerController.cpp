/*
 * Opens one of five screens at a time from a table row and takes it down again when that screen
 * reports its exit. A button press passes its row to Open, which instantiates the template, keeps
 * the object in the row's field and hands the screen a callback. That callback returns through the
 * row's close method to CloseScreen, which destroys the object and clears the field. The five
 * fields are the shared state: ScreenOpen reads them, and both Open and CancelPressed do nothing
 * while one is filled.
 */
#include "legacy/screens/PLinkerController.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/screens/PLinkerHandler.h"
#include "overworld/VelkMap.h"

// The press handlers index this table by number, so the row order must match them: kScreens[1] has
// to stay the profile, the one row whose screen is parented to the device itself.
const std::array<PLinkerController::Screen, 5> PLinkerController::kScreens = {{
    {"DatabaseContainer", false, &PLinkerController::databaseContainer, &PLinkerController::DatabaseMenuClosed},
    {"ProfileContainer", true, &PLinkerController::profileContainer, &PLinkerController::ProfileMenuClosed},
    {"BackpackMenu", false, &PLinkerController::backpackMenu, &PLinkerController::BackpackMenuClosed},
    {"PartyContainer", false, &PLinkerController::partyContainer, &PLinkerController::PartyMenuClosed},
    {"SkillTreeContainer", false, &PLinkerController::skillsContainer, &PLinkerController::SkillsMenuClosed},
}};

void PLinkerController::Start() {
    const auto wire = [this](const engine::Ref<engine::WidgetButton>& button, void (PLinkerController::*press)()) {
        if (button) {
            button->onClick().AddListener(*this, press);
        }
    };
    wire(databaseButton, &PLinkerController::DatabasePressed);
    wire(profileButton, &PLinkerController::ProfilePressed);
    wire(backpackButton, &PLinkerController::BackpackPressed);
    wire(partyButton, &PLinkerController::PartyPressed);
    wire(skillsButton, &PLinkerController::SkillsPressed);
    wire(cancelButton, &PLinkerController::CancelPressed);
}

void PLinkerController::DatabasePressed() {
    Open(kScreens[0]);
}
void PLinkerController::ProfilePressed() {
    Open(kScreens[1]);
}
void PLinkerController::BackpackPressed() {
    Open(kScreens[2]);
}
void PLinkerController::PartyPressed() {
    Open(kScreens[3]);
}
void PLinkerController::SkillsPressed() {
    Open(kScreens[4]);
}

void PLinkerController::DatabaseMenuClosed() {
    CloseScreen(&PLinkerController::databaseContainer);
}
void PLinkerController::ProfileMenuClosed() {
    CloseScreen(&PLinkerController::profileContainer);
}
void PLinkerController::BackpackMenuClosed() {
    CloseScreen(&PLinkerController::backpackMenu);
}
void PLinkerController::PartyMenuClosed() {
    CloseScreen(&PLinkerController::partyContainer);
}
void PLinkerController::SkillsMenuClosed() {
    CloseScreen(&PLinkerController::skillsContainer);
}

bool PLinkerController::ScreenOpen() const {
    for (const Screen& screen : kScreens) {
        if ((this->*screen.field).get()) {
            return true;
        }
    }
    return false;
}

void PLinkerController::Open(const Screen& screen) {
    // A second screen would cover the first, whose exit would then reach nothing.
    if (ScreenOpen()) {
        return;
    }
    // A row with underDevice set keeps the device as parent. For the others, a scene without the
    // root object still gets its screen, placed as a sibling of the device.
    engine::Transform* parent = &transform();
    if (!screen.underDevice) {
        engine::GameObject* root = engine::GameObject::Find(kScreensRoot);
        if (!root) {
            engine::Log::Warning(std::string("[PLinkerController] no ") + kScreensRoot +
                                 "; the screen opens beside the device");
        }
        parent = root ? &root->transform() : transform().parent();
    }
    engine::GameObject* opened = engine::Templates::Instantiate(screen.templateName, parent);
    if (!opened) {
        return;
    }
    opened->transform().SetLocalScale(engine::Vector3::One());
    // From here ScreenOpen answers true, so further presses are refused until CloseScreen clears
    // the field.
    this->*screen.field = engine::Ref<engine::GameObject>(opened);
    if (MenuScreen* menu = MenuScreen::On(*opened)) {
        const Close close = screen.close;
        // The callback holds a Ref instead of a bare this, so a screen that outlives the device
        // finds null and does nothing.
        menu->closeDelegate = [device = engine::Ref<PLinkerController>(this), close] {
            if (PLinkerController* self = device.get()) {
                (self->*close)();
            }
        };
    }
}

void PLinkerController::CloseScreen(Field field) {
    if (engine::GameObject* opened = (this->*field).get()) {
        engine::GameObject::Destroy(opened);
    }
    // Cleared even when the object was already gone, so the next press can open a screen again.
    this->*field = nullptr;
}

void PLinkerController::CancelPressed() {
    // The device's own screens cover it; its cancel does not leave them behind without their exit.
    if (ScreenOpen()) {
        return;
    }
    engine::Resources::ReleaseUnused();
    // The handler is held as a component, so the cast asks it for the interface; an empty handler
    // gives null and falls through to the map. The return keeps the map from being told as well.
    if (auto* opener = dynamic_cast<PLinkerHandler*>(handler.get())) {
        opener->PLinkerClosed();
        return;
    }
    if (engine::GameObject* container = engine::GameObject::Find("MapContainer")) {
        if (auto* map = container->GetComponent<VelkMap>()) {
            map->CloseMenu();
        }
    }
}
