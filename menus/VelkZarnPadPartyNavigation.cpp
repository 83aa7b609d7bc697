// The party page's desktop edition: the keys walk the slots, the sidebar, the swap and skill cursors and
// the release box; the keys' cursor marks the slots, so the dark window the phone and tablet editions lay
// behind them stays hidden.
#include "core/save/VelkSaveData.h"
#include "engine/tween/Tweens.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {

using ZarnPadMotion::Shown;
using ZarnPadNavigation::Input;
using ZarnPadNavigation::IsDirection;
using ZarnPadNavigation::kSidebarPlaces;
using ZarnPadNavigation::Press;
using ZarnPadNavigation::StepOf;

// A slot index lies in 0 to n - 1, so -10 can never match one. It marks the swap cursor as resting
// on no slot.
constexpr int kSwapNone = -10;

// Gives 0 both for an empty party and when no save is loaded, so NavigateParty needs only one
// test.
int PartyCount() {
    return VelkSaveData::current ? static_cast<int>(VelkSaveData::current->playerParty.units.size()) : 0;
}

// The entries must keep the order of kSidebarPlaces: the offset at which the cursor's place is
// found there picks the operation here.
void (VelkZarnPad::*const kSidebarOperations[VelkZarnPad::kSidebarCount])() = {
    &VelkZarnPad::PartySwapButtonPressed, &VelkZarnPad::PartySkillsButtonPressed, &VelkZarnPad::PartyInfoButtonPressed,
    &VelkZarnPad::PartyReleaseButtonPressed};

} // namespace

void VelkZarnPad::ShowPartyBlackWindow() {
    ZarnPadMotion::Show(partyBlackWindow, !Edition::IsDesktop());
}

// Branches on the cursor's place name, an empty name meaning the party slots themselves. True
// means the key is used up, even if nothing moved; false leaves it to the caller.
bool VelkZarnPad::NavigateParty(Input input) {
    const std::string at = VelkSteam::currentCursorLocation.value_or("");
    const int n = PartyCount();
    const auto sidebar = std::find(std::begin(kSidebarPlaces), std::end(kSidebarPlaces), at);
    if (sidebar != std::end(kSidebarPlaces)) {
        if (input == Input::Confirm) {
            (this->*kSidebarOperations[sidebar - std::begin(kSidebarPlaces)])();
        } else if ((input == Input::Up || input == Input::Down) && !Shown(partyInfoBox)) {
            if (auto to = ZarnPadNavigation::Follow(ZarnPadNavigation::kSidebarLinks, at, input)) {
                PlaceCursor(*to);
            }
        }
        return true;
    }
    if (at == "party_swap") {
        if (IsDirection(input)) {
            PlaceSwapCursor(
                ZarnPadNavigation::NextSwapSlot(steamPartySwapCursorIndex, partySwappingIndex, n, StepOf(input, 3)));
        } else if (input == Input::Confirm) {
            // The index is copied first because the field is cleared before PartySlotPressed runs,
            // which then gets the chosen slot while the cursor already counts as gone.
            const int slot = steamPartySwapCursorIndex;
            steamPartySwapCursorIndex = kSwapNone;
            PartySlotPressed(slot);
        }
        return true;
    }
    if (at == "party_skill") {
        if (IsDirection(input)) {
            PlaceSkillCursor(ZarnPadNavigation::GridStep(steamSkillSlotIndex, StepOf(input, 3), kSkillSlots - 1));
        } else if (input == Input::Confirm) {
            Press(CursorControl(at));
        }
        return true;
    }
    if (at == "party_release_yes" || at == "party_release_no") {
        if (input == Input::Right || input == Input::Left) {
            // There are just two answers, so Left and Right both flip to the other one.
            PlaceCursor(at == "party_release_yes" ? "party_release_no" : "party_release_yes");
        } else if (input == Input::Confirm) {
            Press(CursorControl(at));
        }
        return true;
    }
    // A place name not handled above belongs to something else, as do the keys when the party page
    // is closed.
    if (!at.empty() || !Shown(partySubMenu)) {
        return false;
    }
    // The key is swallowed while the page opens or the info box is up. The n == 0 test also
    // protects the clamp below, whose upper bound would be -1, under its lower bound of 0.
    if (n == 0 || engine::Tweens::IsPlaying(kPartyOpeningId) || Shown(partyInfoBox)) {
        return true;
    }
    const int s = partySelectedSlotIndex;
    if (input == Input::Confirm) {
        if (SelectedInParty()) {
            PlaceCursor(kSidebarPlaces[kSwap], -250, -40);
        }
    } else if (IsDirection(input)) {
        // Moving presses the slot reached, so the selection travels with the keys. With n = 4 and
        // slot 2 selected, a step of 3 gives 5, clamped to slot 3.
        PartySlotPressed(std::clamp(s + StepOf(input, 3), 0, n - 1));
    }
    return true;
}
