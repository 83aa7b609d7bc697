// The menu device's desktop edition: its layout, the cursor after the opening, and keys or a gamepad
// driving it: each frame one input, taken in the order cancel, right, left, up, down, confirm, settings
// key, moves the desktop cursor to a neighbouring place or acts on the control it sits on. The party and
// catalogue pages take their inputs in their own navigation files, where their selections move their own
// markers with no cursor place.
#include "engine/tween/Tweens.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "platform/Edition.h"
#include "platform/KeyCursor.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {

using ZarnPadMotion::Shown;
using ZarnPadNavigation::Input;
using ZarnPadNavigation::IsDirection;
using ZarnPadNavigation::Press;
using ZarnPadNavigation::StepOf;

// Turns one input per call into a cursor move or a button press, with the cursor's place name as
// the state that links the steps. SteamNavigation reads that name, picks the rule for it and calls
// PlaceCursor with the next name; PlaceCursor looks up the offsets and style by name and asks
// CursorControl for the control to sit on. Places that stand for a whole row of slots also need an
// index member, which has to be set before the cursor is placed. Cancel and the settings screen
// are dealt with before the place name is consulted.
constexpr int kAvatarLast = static_cast<int>(VelkZarnPad::kAvatarFiles.size()) - 1;
constexpr float kSliderStep = 0.1f;

// Turns an empty reference into a null pointer, so that callers have one test for a control that
// isn't there.
template <class T> engine::Transform* TransformOf(const engine::Ref<T>& element) {
    return element ? &element->transform() : nullptr;
}

// The settings toggles of the desktop grid, by place.
const std::pair<const char*, VelkZarnPad::Toggle> kTogglePlaces[] = {{"settings_fullscreen", VelkZarnPad::kFullscreen},
                                                                     {"settings_textsfx", VelkZarnPad::kTextSFX},
                                                                     {"settings_background", VelkZarnPad::kBackground},
                                                                     {"settings_exit", VelkZarnPad::kExitGame}};

} // namespace

// Gives the control a place name stands for, or null if the name is unknown, its slot index is out
// of range or the control is absent. PlaceCursor then leaves the cursor where it was.
engine::Transform* VelkZarnPad::CursorControl(const std::string& location) const {
    // Holds pointers to the members rather than copies, so each call sees the references as they
    // are now.
    const std::pair<const char*, const engine::Ref<engine::RectTransform>*> main[] = {
        {"zarnpad_profile", &profileButton},
        {"zarnpad_team", &teamButton},
        {"zarnpad_database", &databaseButton},
        {"zarnpad_save", &saveButton},
        {"zarnpad_profile_change_button", &changeAvatarButton},
        {"zarnpad_data_save", &saveYes},
        {"zarnpad_data_load", &saveNo}};
    for (const auto& [place, control] : main) {
        if (location == place) {
            return TransformOf(*control);
        }
    }
    // The save and load places share one pair of controls but keep separate names, so the link
    // table can tell them apart.
    if (location == "zarnpad_data_save_yes" || location == "zarnpad_data_load_yes") {
        return TransformOf(dataYes);
    }
    if (location == "zarnpad_data_save_no" || location == "zarnpad_data_load_no") {
        return TransformOf(dataNo);
    }
    // Relies on kSidebarPlaces and partySidebarButtons having the same order.
    for (int i = 0; i < kSidebarCount; ++i) {
        if (location == ZarnPadNavigation::kSidebarPlaces[i]) {
            return TransformOf(partySidebarButtons[i]);
        }
    }
    // One name covers all party slots; steamPartySwapCursorIndex says which is meant. The skill
    // place below works the same way with its own index.
    if (location == "party_swap") {
        const int slot = steamPartySwapCursorIndex;
        return slot >= 0 && slot < kPartySlots ? TransformOf(partySlots[slot]) : nullptr;
    }
    if (location == "party_skill") {
        const int slot = steamSkillSlotIndex;
        return slot >= 0 && slot < kSkillSlots ? TransformOf(skillSlots[slot]) : nullptr;
    }
    // These two buttons have no member of their own, so they are found by path under the release
    // box; renaming the objects there would lose the cursor.
    if ((location == "party_release_yes" || location == "party_release_no") && partyReleaseBox) {
        return partyReleaseBox->transform().Find(location == "party_release_yes" ? "BlackWindow/Yes"
                                                                                 : "BlackWindow/No");
    }
    // Slider 0 is sound effects and 1 is music, the same numbering NavigateSettings uses.
    if (location == "settings_sfx" || location == "settings_bgm") {
        return TransformOf(settingsSliders[location == "settings_sfx" ? 0 : 1]);
    }
    for (const auto& [place, toggle] : kTogglePlaces) {
        if (location == place) {
            return TransformOf(settingsToggles[toggle]);
        }
    }
    return nullptr;
}

void VelkZarnPad::PlaceCursor(const std::string& location) {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (const ZarnPadNavigation::Spot* spot = ZarnPadNavigation::FindSpot(location)) {
        if (engine::Transform* control = CursorControl(location)) {
            VelkSteam::SetCursor(location, control, spot->offsetX, spot->offsetY, spot->style);
        }
    }
}

// For callers that need other offsets than the table's; the place must still have a table entry,
// which supplies the style.
void VelkZarnPad::PlaceCursor(const std::string& location, float offsetX, float offsetY) {
    if (!Edition::IsDesktop()) {
        return;
    }
    const ZarnPadNavigation::Spot* spot = ZarnPadNavigation::FindSpot(location);
    engine::Transform* control = CursorControl(location);
    if (spot && control) {
        VelkSteam::SetCursor(location, control, offsetX, offsetY, spot->style);
    }
}

// Places the cursor after delay seconds, through a sequence that can be ended by id. The callback
// stores the location pointer, not its text, so the string must outlive the delay, as a literal
// does.
void VelkZarnPad::PlaceCursorLater(const char* id, float delay, const char* location) {
    if (!Edition::IsDesktop()) {
        return;
    }
    const engine::Ref<VelkZarnPad> self(this);
    auto placement = engine::Tweens::NewSequence();
    placement->SetTarget(*this, &gameObject())->SetId(id);
    placement->InsertCallback(delay, [self, location] {
        if (self) {
            self->PlaceCursor(location);
        }
    });
}

void VelkZarnPad::PlaceSwapCursor(int slot) {
    if (!Edition::IsDesktop()) {
        return;
    }
    // The index goes first, because PlaceCursor reads it through CursorControl to find the slot.
    steamPartySwapCursorIndex = slot;
    PlaceCursor("party_swap");
}

void VelkZarnPad::PlaceSkillCursor(int slot) {
    if (!Edition::IsDesktop()) {
        return;
    }
    steamSkillSlotIndex = slot;
    PlaceCursor("party_skill");
}

// Meant to run once per device: the shift near the end is relative, so a second call would move
// the two buttons by 320 in all.
void VelkZarnPad::ArrangeForKeys() {
    if (!Edition::IsDesktop()) {
        return;
    }
    ZarnPadMotion::Hide(multiplayerButton);
    // Stays hidden until the callback in KeysAfterOpening shows it again.
    ZarnPadMotion::Hide(settingsButton);
    if (settingsHotkey) {
        settingsHotkey->SetActive(true);
    }
    if (cloudButton) {
        cloudButton->SetActive(false);
    }
    if (diamondsDetailsHeader) {
        diamondsDetailsHeader->SetActive(false);
    }
    if (profileDiamondsLabel) {
        profileDiamondsLabel->SetEnabled(false);
    }
    if (databaseBlackWindow) {
        databaseBlackWindow->SetActive(false);
    }
    ApplyDesktopSettingsLayout();
    for (const auto* button : {&saveYes, &saveNo}) {
        if (*button) {
            engine::Transform& at = (*button)->transform();
            at.SetLocalPosition(at.localPosition() + engine::Vector3{-160, 0, 0});
        }
    }
}

void VelkZarnPad::KeysAfterOpening(engine::Sequence& opening) {
    if (!Edition::IsDesktop()) {
        return;
    }
    const engine::Ref<VelkZarnPad> self(this);
    opening.InsertCallback(1.3f, [self] {
        if (!self) {
            return;
        }
        if (self->profileButton) {
            KeyCursor::Place("zarnpad_profile", &self->profileButton->transform(), kButtonCursorX, kButtonCursorY);
        }
        ZarnPadMotion::Show(self->settingsButton);
    });
}

void VelkZarnPad::SteamNavigation() {
    if (!Edition::IsDesktop()) {
        return;
    }
    const Input input = ZarnPadNavigation::ReadInput();
    // A locked scene swallows every input, cancel included.
    if (input == Input::None || sceneLocked) {
        return;
    }
    if (input == Input::Cancel) {
        NavigateCancel();
        return;
    }
    if (Shown(settingsScreen)) {
        NavigateSettings(input);
        return;
    }
    // No cursor place becomes an empty string, which matches none of the names below and is what
    // finally lets the catalogue have the input.
    const std::string at = VelkSteam::currentCursorLocation.value_or("");
    const std::pair<const char*, void (VelkZarnPad::*)()> mainConfirms[] = {
        {"zarnpad_profile", &VelkZarnPad::EnterProfileSubMenu},
        {"zarnpad_team", &VelkZarnPad::EnterPartySubMenu},
        {"zarnpad_database", &VelkZarnPad::EnterDatabaseSubMenu},
        {"zarnpad_save", &VelkZarnPad::SaveButtonPressed}};
    // Once the cursor is on one of these four places, the input ends here: a direction with no
    // link leaves the cursor still.
    for (const auto& [place, enter] : mainConfirms) {
        if (at != place) {
            continue;
        }
        if (input == Input::Confirm) {
            (this->*enter)();
        } else if (input == Input::Settings) {
            SettingsButtonPressed();
        } else if (auto to = ZarnPadNavigation::Follow(ZarnPadNavigation::kMainLinks, at, input)) {
            PlaceCursor(*to);
        }
        return;
    }
    if (at == "zarnpad_profile_change_button") {
        if (input == Input::Confirm) {
            VelkSteam::ClearCursor();
            profileChangeButtonPressed();
        }
        return;
    }
    if (at == "zarnpad_profile_avatar_change_slot") {
        if (IsDirection(input)) {
            // kAvatarLast is the highest index, one less than the number of avatar files, and
            // bounds the step in the grid.
            steamCursorAvatarSelectionIndex =
                ZarnPadNavigation::GridStep(steamCursorAvatarSelectionIndex, StepOf(input, 4), kAvatarLast);
            SetCursorOnAvatar(steamCursorAvatarSelectionIndex);
        } else if (input == Input::Confirm && steamCursorAvatarSelectionIndex >= 0 &&
                   steamCursorAvatarSelectionIndex < static_cast<int>(avatarChangeSlotsCachedButtons.size()) &&
                   avatarChangeSlotsCachedButtons[steamCursorAvatarSelectionIndex]) {
            avatarChangeSlotsCachedButtons[steamCursorAvatarSelectionIndex]->Press();
        }
        return;
    }
    // Left and right both lead to the row's right neighbour, so either key does the same; up and
    // down do nothing here.
    for (const ZarnPadNavigation::Links& row : ZarnPadNavigation::kSaveLinks) {
        if (at != row.location) {
            continue;
        }
        if (input == Input::Right || input == Input::Left) {
            PlaceCursor(row.right);
        } else if (input == Input::Confirm) {
            Press(CursorControl(at));
        }
        return;
    }
    // True means the party page used the input, so nothing after it may act on it again.
    if (NavigateParty(input)) {
        return;
    }
    // The catalogue sets no cursor place, so a name left over from another page would keep the
    // keys from it. NavigateDatabase itself checks that its page is showing.
    if (at.empty()) {
        NavigateDatabase(input);
    }
}

// Peels off one layer per press, innermost first: settings, then a sidebar cursor, then whatever
// the exit button closes.
void VelkZarnPad::NavigateCancel() {
    if (Shown(settingsScreen)) {
        ExitButtonPressed();
        return;
    }
    for (const char* place :
         {"zarnpad_party_sidebar_swap", "zarnpad_party_sidebar_skills", "zarnpad_party_sidebar_release"}) {
        if (VelkSteam::IsCursor(place)) {
            VelkSteam::ClearCursor();
            return;
        }
    }
    // Unlike the skills button, the info button opens its box without clearing the cursor. Cancel
    // therefore has to remove the cursor and close the box in one press.
    if (VelkSteam::IsCursor("zarnpad_party_sidebar_info")) {
        VelkSteam::ClearCursor();
        if (Shown(partyInfoBox)) {
            ExitButtonPressed();
        }
        return;
    }
    // Holds the key to the exit button's own state: no effect during the opening, or while the
    // button is hidden or not interactable.
    const auto* exit = exitButton ? exitButton->gameObject().GetComponent<engine::Button>() : nullptr;
    if (engine::Tweens::IsPlaying(kOpeningId) || !Shown(exitButton) || !exit || !exit->IsInteractable()) {
        return;
    }
    ExitButtonPressed();
}

void VelkZarnPad::NavigateSettings(Input input) {
    const std::string at = VelkSteam::currentCursorLocation.value_or("");
    // Left and right change the slider and stop here; up and down fall through to the links below,
    // so the cursor can leave it.
    if (at == "settings_sfx" || at == "settings_bgm") {
        const int which = at == "settings_sfx" ? 0 : 1;
        if ((input == Input::Right || input == Input::Left) && settingsSliders[which]) {
            engine::Slider& slider = *settingsSliders[which];
            const float step = input == Input::Right ? kSliderStep : -kSliderStep;
            // Sets the value silently and then calls the change handler directly, so the handler
            // isn't also triggered by the slider. On a range of 0 to 1, a step up from 0.95 would
            // give 1.05 and is held at 1.
            slider.SetValueWithoutNotify(std::clamp(slider.value() + step, slider.minValue(), slider.maxValue()));
            if (which == 0) {
                SettingsSFXVolumeSliderChanged();
            } else {
                SettingsMusicVolumeSliderChanged();
            }
            return;
        }
    }
    // Confirm acts on toggles alone; on a slider it does nothing.
    if (input == Input::Confirm) {
        for (const auto& [place, toggle] : kTogglePlaces) {
            if (at == place) {
                Press(TransformOf(settingsToggles[toggle]));
                return;
            }
        }
        return;
    }
    if (auto to = ZarnPadNavigation::Follow(ZarnPadNavigation::kSettingsLinks, at, input)) {
        PlaceCursor(*to);
        return;
    }
    return;
}
