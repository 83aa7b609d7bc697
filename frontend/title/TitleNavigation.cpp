#include "frontend/title/TitleNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "frontend/title/VelkTitle.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

namespace {

// Reference pixels left of a button, where the title puts the cursor.
constexpr float kCursorOffset = -150.0f;
constexpr float kGenderCursorOffset = -125.0f;

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

template <class T> bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->gameObject().activeInHierarchy();
}

void Place(const char* location, const engine::Ref<engine::RectTransform>& target, float offset = kCursorOffset,
           const std::string& style = "") {
    if (Shown(target)) {
        VelkSteam::SetCursor(location, &target->transform(), offset, 0.0f, style);
    }
}

bool Sideways() {
    return VelkSteam::JustPressedLeft() || VelkSteam::JustPressedRight() || VelkSteam::JustPressedUp() ||
           VelkSteam::JustPressedDown();
}

// One of two buttons of a box: a direction moves the cursor to the other, the action presses the one it is on
// (the first unless the cursor is on the second).
struct Choice {
    const char* location;
    const engine::Ref<engine::RectTransform>& button;
    void (VelkTitle::*press)();
};

void StepPair(VelkTitle& title, const Choice& first, const Choice& second) {
    const bool onSecond = VelkSteam::IsCursor(second.location);
    if (Sideways()) {
        const Choice& other = onSecond ? first : second;
        Place(other.location, other.button);
    } else if (VelkSteam::PressedActionButton()) {
        (title.*(onSecond ? second.press : first.press))();
    }
}

} // namespace

void TitleNavigation::Update() {
    VelkTitle* title = GetComponent<VelkTitle>();
    if (!Edition::IsDesktop() || !title || title->languageSelection || title->updateLocked || title->loadingGame ||
        title->sceneLocked) {
        return;
    }
    // The new-game box first: its name takes letters, L among them.
    if (Shown(title->newDataBox)) {
        StepNewGame(*title);
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::L) || engine::Input::GetGamepadButtonDown(engine::GamepadButton::Back)) {
        title->LanguageButtonPressed();
        return;
    }
    if (Shown(title->tapOverlay)) {
        if (VelkSteam::PressedActionButton()) {
            title->ScreenTapped();
        }
    } else if (Shown(title->deleteDataBox)) {
        StepDelete(*title);
    } else if (Shown(title->yesDataBox)) {
        StepSummary(*title);
    } else if (Shown(title->noDataBox) && Shown(title->newGameButton) && VelkSteam::PressedActionButton()) {
        title->NewGamePressed();
    }
}

void TitleNavigation::StepSummary(VelkTitle& title) {
    StepPair(title, {"title_load_button", title.loadButton, &VelkTitle::LoadGamePressed},
             {"title_delete_button", title.deleteButton, &VelkTitle::DeleteGamePressed});
}

void TitleNavigation::StepDelete(VelkTitle& title) {
    if (VelkSteam::PressedCancelButton()) {
        title.CancelDeletePressed();
        return;
    }
    StepPair(title, {"title_delete_no", title.deleteCancelButton, &VelkTitle::CancelDeletePressed},
             {"title_delete_yes", title.deleteAcceptButton, &VelkTitle::AcceptDeletePressed});
}

void TitleNavigation::StepNewGame(VelkTitle& title) {
    // The cursor comes on the first choice as the box finishes opening; until then the box takes no key.
    const bool onFemale = VelkSteam::IsCursor("title_new_game_female");
    if (!onFemale && !VelkSteam::IsCursor("title_new_game_male")) {
        return;
    }
    if (title.nameInputField && !title.nameInputField->isFocused()) {
        title.nameInputField->ActivateInputField();
    }
    if (VelkSteam::JustPressedLeft() || VelkSteam::JustPressedRight()) {
        if (onFemale) {
            Place("title_new_game_male", title.maleButton, kGenderCursorOffset, "yellow");
        } else {
            Place("title_new_game_female", title.femaleButton, kGenderCursorOffset, "yellow");
        }
    } else if (engine::Input::GetKeyDown(engine::Key::Return) ||
               engine::Input::GetGamepadButtonDown(engine::GamepadButton::A)) {
        if (onFemale) {
            title.FemaleSelected();
        } else {
            title.MaleSelected();
        }
    }
}
