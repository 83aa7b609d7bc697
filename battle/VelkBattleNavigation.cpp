// The battle's desktop edition: keys or a gamepad drive the commands with the desktop cursor. Each frame the
// first open layer takes the keys: the run prompt, the post-battle pages, the party menu, the trap selector,
// else the skills and actions row, which wraps and skips a hidden capture button. While the backpack is open
// it has the keys.
#include "battle/BattleNavigation.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "battle/VelkBattleTooltip.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

using BattleScreens::SetShown;
using BattleScreens::Shown;

namespace {
// One name serves all the party slots. RefreshSteamCursor compares against "battle_main_20" and
// the like, which this name doesn't match, so each step between slots sets the cursor anew.
constexpr const char* kPartySelector = "battle_party_selector";
} // namespace

void VelkBattle::ArrangeForKeys() {
    if (Edition::IsDesktop()) {
        SetShown(partyBlackWindow, false);
    }
}

// The index is a place on the whole battle screen: 0 to 3 the skills, 4 capture, 5 to 7 the other
// commands, 10 and 11 the traps, 20 to 25 the party slots, 30 and 31 the run prompt. Another value
// clears the cursor.
void VelkBattle::KeyCursorTo(int index) {
    if (Edition::IsDesktop()) {
        steamCursorIndex = index;
        RefreshSteamCursor();
    }
}

// With -1 no place is chosen, and the next frame on the command row puts the cursor back on the
// remembered skill or on the first one.
void VelkBattle::KeyCursorOff() {
    if (Edition::IsDesktop()) {
        VelkSteam::ClearCursor();
        steamCursorIndex = -1;
    }
}

// Starts the party menu on the monster now in battle. UpdateSteamControl ignores the menu's keys
// until this cursor is set.
void VelkBattle::KeysOnPartyMenu() {
    if (!Edition::IsDesktop()) {
        return;
    }
    VelkSteam::ClearCursor();
    steamCursorIndex = 20 + playerMonsterIndex;
    // A negative index turns into a huge unsigned number here, so the size check below rejects it
    // too.
    const std::size_t slot = static_cast<std::size_t>(playerMonsterIndex);
    if (slot < partySlots.size() && partySlots[slot]) {
        VelkSteam::SetCursor(kPartySelector, &partySlots[slot]->transform(), -135, 65, "yellow");
    }
}

bool VelkBattle::TouchPartyCursor() {
    return !Edition::IsDesktop();
}

// SkillButtonPressed calls this before it checks the cost, so a skill the monster can't afford is
// remembered as well.
void VelkBattle::KeysRememberSkill(int index) {
    if (Edition::IsDesktop()) {
        SteamSavedSkillIndex = index;
    }
}

// Decides what SkillButtonPressed does when the monster lacks the points for a skill: rest at
// once, or show the resting prompt.
bool VelkBattle::RestsWithoutAsking() {
    return Edition::IsDesktop();
}

bool VelkBattle::SellsGoldenTraps() {
    return !Edition::IsDesktop();
}

void VelkBattle::UpdateSteamControl() {
    if (!Edition::IsDesktop()) {
        return;
    }
    const auto [right, left, action, cancel] = BattleNavigation::Pressed();
    if (runningAway) {
        return;
    }
    // Two choices at cursor places `first` and `first + 1`: left and right move between them, action presses
    // the one under the cursor, cancel backs out.
    const auto twoChoices = [&](int first, void (VelkBattle::*atFirst)(), void (VelkBattle::*atSecond)(),
                                void (VelkBattle::*backOut)()) {
        if (right || left) {
            // The clamp also brings in a cursor left elsewhere: with `first` at 30, a step right
            // from 3 gives 4 and lands on 30. At 31 another step right stays at 31. Right wins
            // when both are pressed.
            steamCursorIndex = std::clamp(steamCursorIndex + (right ? 1 : -1), first, first + 1);
            RefreshSteamCursor();
        }
        // A move in the same frame has already changed the index, so the press acts on the new
        // place.
        if (action && steamCursorIndex == first + 1) {
            (this->*atSecond)();
        } else if (action && steamCursorIndex == first) {
            (this->*atFirst)();
        } else if (cancel) {
            (this->*backOut)();
        }
    };
    if (Shown(runScreen)) {
        twoChoices(30, &VelkBattle::RunYesPressed, &VelkBattle::RunNoPressed, &VelkBattle::RunNoPressed);
        return;
    }
    if (Shown(postBattleScreen)) {
        if (action || cancel) {
            PostBattleNextButtonPressed();
        }
        return;
    }
    if (Shown(partyMenu)) {
        if (!VelkSteam::IsCursor(kPartySelector)) {
            return;
        }
        const int size = playerParty ? static_cast<int>(playerParty->units.size()) : 0;
        // The slots are walked as two columns: a step sideways is one slot, a step up or down is
        // two.
        int step = right ? 1 : left ? -1 : VelkSteam::JustPressedUp() ? -2 : VelkSteam::JustPressedDown() ? 2 : 0;
        if (step != 0) {
            // The lower bound is applied last, so an empty party, whose upper bound is 19, still
            // gives 20. With three units, down from 21 asks for 23 and stops at 22.
            steamCursorIndex = std::max(20, std::min(steamCursorIndex + step, 19 + size));
            RefreshSteamCursor();
        }
        const int slot = steamCursorIndex - 20;
        // The party and the slot list can differ in length, so the slot must exist in both and be
        // shown before its button is pressed.
        if (action && slot >= 0 && slot < size && slot < static_cast<int>(partySlots.size()) &&
            Shown(partySlots[static_cast<std::size_t>(slot)])) {
            if (auto* button = partySlots[static_cast<std::size_t>(slot)]->GetComponent<engine::Button>()) {
                button->Press();
            }
        } else if (cancel && Shown(partyExitButton)) {
            PartyExitButtonPressed();
        }
        return;
    }
    if (inventoryScreen) {
        return;
    }
    if (Shown(zarnTrapSelector)) {
        twoChoices(10, &VelkBattle::ZarnTrapRegularPressed, &VelkBattle::ZarnTrapGoldenPressed,
                   &VelkBattle::ZarnTrapExitPressed);
        return;
    }
    // No commands are on offer, as while a move is staged. Dropping the index to -1 makes the row
    // choose its starting place afresh when it returns.
    if (!Shown(skillsBox) && !Shown(actionsBox)) {
        steamCursorIndex = -1;
        VelkSteam::ClearCursor();
        if (tooltip) {
            tooltip->ConsiderSkill(-1);
        }
        return;
    }
    const bool captureShown = Shown(captureBox);
    if (right) {
        // The row wraps from 7 to 0. With capture hidden, right from 3 passes 4 and lands on 5,
        // and left from 5 lands on 3.
        steamCursorIndex = steamCursorIndex + 1 > 7 ? 0 : steamCursorIndex + 1;
        if (steamCursorIndex == 4 && !captureShown) {
            steamCursorIndex = 5;
        }
        RefreshSteamCursor();
    } else if (left) {
        steamCursorIndex = steamCursorIndex - 1 < 0 ? 7 : steamCursorIndex - 1;
        if (steamCursorIndex == 4 && !captureShown) {
            steamCursorIndex = 3;
        }
        RefreshSteamCursor();
    } else if (steamCursorIndex == -1) {
        // The saved index is -1 after a command was used, which starts the row on the first skill.
        steamCursorIndex = SteamSavedSkillIndex >= 0 && SteamSavedSkillIndex <= 3 ? SteamSavedSkillIndex : 0;
        RefreshSteamCursor();
    }
    if (!action) {
        return;
    }
    if (steamCursorIndex >= 0 && steamCursorIndex <= 3) {
        const engine::Ref<engine::Image>& icon = skillIcons[static_cast<std::size_t>(steamCursorIndex)];
        engine::Button* button = icon ? icon->GetComponent<engine::Button>() : nullptr;
        // A disabled button, or one nothing listens to, takes no press.
        if (button && button->enabled() && button->onClick().listenerCount() > 0) {
            button->Press();
        }
    } else if (steamCursorIndex >= 4 && steamCursorIndex <= 7) {
        // Cleared before the press, so the next turn starts on the first skill and not on one used
        // earlier.
        SteamSavedSkillIndex = -1;
        // The order must follow the cursor places 4 to 7, since the index picks the button.
        const engine::Ref<engine::Button> buttons[] = {captureButton, itemsButton, partyButton, runButton};
        if (const engine::Ref<engine::Button>& button = buttons[steamCursorIndex - 4]) {
            button->Press();
        }
    }
}

// Moves the cursor to match steamCursorIndex and tells the tooltip. When the cursor is already
// there it returns early and leaves the tooltip as it was.
void VelkBattle::RefreshSteamCursor() {
    const std::string location = "battle_main_" + std::to_string(steamCursorIndex);
    if (VelkSteam::IsCursor(location)) {
        return;
    }
    // A missing target leaves the cursor where it was, although the index has already moved.
    const auto place = [](const std::string& where, engine::Transform* target, float x, float y, const char* style) {
        if (target) {
            VelkSteam::SetCursor(where, target, x, y, style);
        }
    };
    const int index = steamCursorIndex;
    if (index >= 0 && index <= 3) {
        const engine::Ref<engine::Image>& icon = skillIcons[static_cast<std::size_t>(index)];
        place(location, icon ? &icon->transform() : nullptr, 57, 90, "battle");
    } else if (index == 4) {
        place(location, captureButton ? &captureButton->transform() : nullptr, 0, 125, "battle");
    } else if (index >= 5 && index <= 7) {
        // The place is found by child order: 5 is the first child of the actions box. Reordering
        // the children would put the cursor on one button while the press goes to another.
        engine::Transform* child = actionsBox ? actionsBox->transform().GetChild(index - 5) : nullptr;
        place(location, child, 0, 90, "battle");
    } else if (index == 10 || index == 11) {
        const engine::Ref<engine::GameObject>& button = index == 10 ? zarnTrapRegularButton : zarnTrapGoldenButton;
        place(location, button ? &button->transform() : nullptr, -110, 0, "");
    } else if (index >= 20 && index <= 25) {
        const std::size_t slot = static_cast<std::size_t>(index - 20);
        place(kPartySelector, slot < partySlots.size() && partySlots[slot] ? &partySlots[slot]->transform() : nullptr,
              -135, 65, "yellow");
    } else if (index == 30 || index == 31) {
        const engine::Ref<engine::GameObject>& button = index == 30 ? runYesButton : runNoButton;
        place(location, button ? &button->transform() : nullptr, -110, 0, "yellow");
    } else {
        VelkSteam::ClearCursor();
    }
    if (tooltip) {
        const Unit* unit = PlayerUnit();
        // Places outside the skills pass -1, as does a side without a unit.
        tooltip->ConsiderSkill(index >= 0 && index <= 3 && unit ? unit->skills[static_cast<std::size_t>(index)] : -1);
    }
}
