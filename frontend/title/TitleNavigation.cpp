/*
 * Turns keys and gamepad presses into the title's own button methods on the desktop edition. Each
 * frame Update picks the open box, and its step method reads the cursor's location name to know
 * which button is chosen, then moves the cursor or calls the matching VelkTitle method. That
 * location, held by VelkSteam, is the only record of the choice. The second half holds the
 * VelkTitle steps that depend on the edition, several of which place the cursor late so that it
 * arrives once a box has opened.
 */
#include "frontend/title/TitleNavigation.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "frontend/title/VelkTitle.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"
#include "services/text/GameStrings.h"

namespace {

constexpr float kCursorOffset = VelkTitle::kCursorOffset;
constexpr float kGenderCursorOffset = VelkTitle::kGenderCursorOffset;

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

template <class T> bool Shown(const engine::Ref<T>& ref) {
    return ref && ref->gameObject().activeInHierarchy();
}

// Moves the cursor only to a target that is showing. For a hidden or missing one the cursor stays
// where it was, so the choice never lands on a button the player cannot see.
void Place(const char* location, const engine::Ref<engine::RectTransform>& target, float offset = kCursorOffset,
           const std::string& style = "") {
    if (Shown(target)) {
        VelkSteam::SetCursor(location, &target->transform(), offset, 0.0f, style);
    }
}

// Any of the four directions counts, because with two buttons every move leads to the other one.
bool Sideways() {
    return VelkSteam::JustPressedLeft() || VelkSteam::JustPressedRight() || VelkSteam::JustPressedUp() ||
           VelkSteam::JustPressedDown();
}

// One of two buttons of a box: a direction moves the cursor to the other, the action presses the one it is on
// (the first unless the cursor is on the second).
struct Choice {
    const char* location;
    // Held by reference, so a Choice must not outlive the title's field it was built from. The
    // step methods build theirs for a single call.
    const engine::Ref<engine::RectTransform>& button;
    void (VelkTitle::*press)();
};

void StepPair(VelkTitle& title, const Choice& first, const Choice& second) {
    // Anything but the second location counts as the first, including no cursor at all. With the
    // cursor on "title_delete_no", a direction moves it to "title_delete_yes" and the next
    // direction brings it back. A direction wins over the action button in the same frame.
    const bool onSecond = VelkSteam::IsCursor(second.location);
    if (Sideways()) {
        const Choice& other = onSecond ? first : second;
        Place(other.location, other.button);
    } else if (VelkSteam::PressedActionButton()) {
        (title.*(onSecond ? second.press : first.press))();
    }
}

} // namespace

void TitleNavigation::AddTo(engine::GameObject& controller) {
    if (Edition::IsDesktop()) {
        controller.AddComponent<TitleNavigation>();
    }
}

void TitleNavigation::Update() {
    // The title is looked up on this same object, so AddTo must be given the controller that
    // carries VelkTitle. No key is taken while the language screen is open, a game is loading or
    // the scene is being left.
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
    // Tested before the remaining boxes, so the language screen can be opened from each of them.
    // The return keeps the same frame from also pressing a button.
    if (engine::Input::GetKeyDown(engine::Key::L) || engine::Input::GetGamepadButtonDown(engine::GamepadButton::Back)) {
        title->LanguageButtonPressed();
        return;
    }
    // At most one branch runs in a frame, so the press that passes the tap prompt cannot also
    // press a button of the box it opens.
    if (Shown(title->tapOverlay)) {
        if (VelkSteam::PressedActionButton()) {
            title->ScreenTapped();
        }
    } else if (Shown(title->deleteDataBox)) {
        StepDelete(*title);
    } else if (Shown(title->yesDataBox)) {
        StepSummary(*title);
    } else if (Shown(title->noDataBox) && Shown(title->newGameButton) && VelkSteam::PressedActionButton()) {
        // This box has a single button, so the cursor's location does not matter here.
        title->NewGamePressed();
    }
}

// Load comes first and is therefore what the action button presses unless the cursor is on delete.
void TitleNavigation::StepSummary(VelkTitle& title) {
    StepPair(title, {"title_load_button", title.loadButton, &VelkTitle::LoadGamePressed},
             {"title_delete_button", title.deleteButton, &VelkTitle::DeleteGamePressed});
}

void TitleNavigation::StepDelete(VelkTitle& title) {
    if (VelkSteam::PressedCancelButton()) {
        title.CancelDeletePressed();
        return;
    }
    // The refusing button comes first, so the action button deletes only when the cursor has been
    // moved onto the second one.
    StepPair(title, {"title_delete_no", title.deleteCancelButton, &VelkTitle::CancelDeletePressed},
             {"title_delete_yes", title.deleteAcceptButton, &VelkTitle::AcceptDeletePressed});
}

void TitleNavigation::StepNewGame(VelkTitle& title) {
    // The cursor comes on the first choice as the box finishes opening; until then the box takes no key.
    const bool onFemale = VelkSteam::IsCursor("title_new_game_female");
    if (!onFemale && !VelkSteam::IsCursor("title_new_game_male")) {
        return;
    }
    // The field is given the focus again on any frame it has lost it, so typing goes on after a
    // click elsewhere.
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

// The title's own steps that differ on the desktop edition; each does nothing on phones and tablets, or gives
// their value.

VelkTitle::CreatureArt VelkTitle::EditionCreature() {
    return Edition::IsDesktop() ? CreatureArt{15, "-hd", 0.66f} : CreatureArt{12, "", 1.0f};
}

// Unlike Place, this asks only that the target exists, not that it is showing. CancelDeletePressed
// depends on that: it places the cursor on the load button before the summary box is shown again.
void VelkTitle::PlaceCursor(const char* location, const engine::Ref<engine::RectTransform>& target) {
    if (Edition::IsDesktop() && target) {
        VelkSteam::SetCursor(location, &target->transform(), kCursorOffset, 0.0f);
    }
}

float VelkTitle::SupportDelay() {
    return Edition::IsDesktop() ? kDesktopSupportDelay : kSupportDelay;
}

bool VelkTitle::OffersCloud() {
    return !Edition::IsDesktop();
}

// PrepareScene hides the shortcut hint first and then calls this, so the hint ends up visible on
// the desktop edition only.
void VelkTitle::ShowLanguageKeys() {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (languageButton) {
        languageButton->gameObject().SetActive(true);
    }
    if (shortcutLanguage) {
        shortcutLanguage->SetActive(true);
    }
}

// Changes the label only when the preference HAS_PLAYED exists. Otherwise the label keeps the text
// it had.
void VelkTitle::TellReturningPlayer() {
    if (Edition::IsDesktop() && NoDataLabel && engine::Preferences::HasKey("HAS_PLAYED")) {
        NoDataLabel->SetText(GameStrings::Get("pc-version/title", 22));
    }
}

void VelkTitle::KeysOnNoDataBox(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return;
    }
    // ShowNoDataBox grows its button from 0.35 s for 0.4 s, so that growth is over at 0.75 s, just
    // before this runs. The title may be gone by then, which is why the callback holds a Ref and
    // tests it.
    opening.InsertCallback(0.8f, [self = engine::Ref<VelkTitle>(this)] {
        if (!self) {
            return;
        }
        self->ApplyNoDataLabelRule();
        if (Shown(self->newGameButton)) {
            PlaceCursor("title_new_game_button", self->newGameButton);
        }
    });
}

void VelkTitle::KeysOnNewGameLater() {
    if (!Edition::IsDesktop()) {
        return;
    }
    auto sequence = engine::Tweens::NewSequence();
    // The id lets CursorMarksGender kill this wait. Without that, the cursor could still jump to
    // the new-game button after the next box had opened.
    sequence->SetId(kSpawnCursorTween);
    sequence->SetTarget(*this);
    // The delay equals the 0.35 s in which AcceptDeletePressed unfolds the box.
    sequence->InsertCallback(0.35f, [self = engine::Ref<VelkTitle>(this)] {
        if (self) {
            PlaceCursor("title_new_game_button", self->newGameButton);
        }
    });
}

bool VelkTitle::CursorMarksGender(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return false;
    }
    // The bouncing marker would be a second one beside the cursor.
    if (genderCursor) {
        genderCursor->gameObject().SetActive(false);
    }
    // With the cursor cleared, StepNewGame finds neither gender location and takes no key until
    // the callback sets the cursor at 0.65 s. The answer true tells the caller that the cursor
    // does the marking.
    VelkSteam::ClearCursor();
    engine::Tweens::Kill(kSpawnCursorTween);
    opening.InsertCallback(0.65f, [self = engine::Ref<VelkTitle>(this)] {
        if (self && self->maleButton) {
            VelkSteam::SetCursor("title_new_game_male", &self->maleButton->transform(), kGenderCursorOffset, 0.0f,
                                 "yellow");
        }
    });
    return true;
}

// Presses the ready button from code, so a choice made by key confirms at once. The answer is true
// on the desktop edition even when the button is missing, and false elsewhere.
bool VelkTitle::ReadyOnGenderChoice() {
    if (!Edition::IsDesktop()) {
        return false;
    }
    if (newReadyButton) {
        if (auto* ready = newReadyButton->GetComponent<engine::Button>()) {
            ready->Press();
        }
    }
    return true;
}

std::string VelkTitle::NameForKeys(std::string typed) {
    if (!Edition::IsDesktop()) {
        return typed;
    }
    if (typed.empty()) {
        return "NICKNAKE";
    }
    // The limit counts characters, not bytes: an accented letter of two UTF-8 bytes counts as one,
    // and the cut cannot fall inside it. A name within the limit is returned as typed.
    const std::u32string characters = engine::Utf8::Decode(typed);
    if (characters.size() > static_cast<std::size_t>(kMaxNameLength)) {
        return engine::Utf8::Encode(std::u32string_view(characters).substr(0, kMaxNameLength));
    }
    return typed;
}

void VelkTitle::HideSocialButtonsForKeys() {
    if (!Edition::IsDesktop()) {
        return;
    }
    for (const engine::Ref<engine::GameObject>* button :
         {&facebookRegularButton, &facebookShareButton, &facebookLikeButton}) {
        if (*button) {
            (*button)->SetActive(false);
        }
    }
}
