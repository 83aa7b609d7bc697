/*
 * Each frame Update hands the pressed keys to the topmost screen that is shown, and a press ends
 * in the same lobby methods that the on-screen buttons call. Step does the index arithmetic for
 * both button groups, and page_ remembers where the cursor was last placed, so that it is drawn
 * again when a page returns. The button lists are filled by VelkMultiplayerLobbyScene::Build, and
 * their order decides what an index means here.
 */
#include "online/VelkMultiplayerLobbyNavigation.h"

#include "engine/core/GameObject.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <iterator>

namespace {

// Reference pixels left of a button's centre, where the cursor stands.
constexpr float kMainCursorOffset = -240.0f;
// The main buttons are built 420 wide and the caps 240, so both offsets lie 30 beyond the left
// edge: 240 - 210 and 150 - 120.
constexpr float kCapCursorOffset = -150.0f;

// A screen counts as hidden when a parent is switched off, and so does an unset reference.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

} // namespace

void VelkMultiplayerLobbyNavigation::Update() {
    VelkMultiplayerLobby* lobby = GetComponent<VelkMultiplayerLobby>();
    // The prematch page and the battle take no lobby keys; the battle has its own.
    if (!Edition::IsDesktop() || !lobby || lobby->leavingScene || lobby->battle || !Shown(lobby->lobbyContainer)) {
        return;
    }
    if (VelkSteam::PressedCancelButton()) {
        lobby->ExitButtonPressed();
        return;
    }
    // The cap choice lies over the main page, so it is asked first; otherwise the keys would move
    // the cursor beneath it.
    if (Shown(lobby->levelCapScreen)) {
        StepCaps(*lobby);
        return;
    }
    if (Shown(lobby->mainButtons) && !Shown(lobby->casualMatchScreen) && !Shown(lobby->rankedMatchScreen) &&
        !Shown(lobby->leaderboardScreen)) {
        StepMain(*lobby);
        return;
    }
    // Forgetting the page makes StepMain or StepCaps place the cursor anew when its page comes
    // back.
    page_ = Page::Other;
    if (Shown(lobby->casualMatchScreen) || Shown(lobby->rankedMatchScreen)) {
        const bool casual = Shown(lobby->casualMatchScreen);
        if (VelkSteam::PressedActionButton() && Shown(casual ? lobby->casualSearchButton : lobby->rankedSearchButton)) {
            casual ? lobby->CasualSearchButtonPressed() : lobby->RankedSearchButtonPressed();
        }
    } else if (Shown(lobby->leaderboardScreen)) {
        if (VelkSteam::JustPressedLeft()) {
            lobby->Prev100Pressed();
        } else if (VelkSteam::JustPressedRight()) {
            lobby->Next100Pressed();
        }
    }
}

bool VelkMultiplayerLobbyNavigation::Step(int& index, int count, int columns) {
    int by = 0;
    if (VelkSteam::JustPressedDown()) {
        by = columns;
    } else if (VelkSteam::JustPressedUp()) {
        by = -columns;
    } else if (columns > 1 && VelkSteam::JustPressedRight()) {
        by = 1;
    } else if (columns > 1 && VelkSteam::JustPressedLeft()) {
        by = -1;
    }
    if (by == 0 || count == 0) {
        return false;
    }
    // The remainder of a negative number is negative in C++, hence the added count: up from 0 with
    // 6 caps in rows of 3 gives -3, then 3. Down from 4 gives 7, then 1, the same column.
    index = ((index + by) % count + count) % count;
    return true;
}

void VelkMultiplayerLobbyNavigation::StepMain(VelkMultiplayerLobby& lobby) {
    // mainIndex_ is kept, so the cursor returns to the button it left, while the caps start again
    // at 0.
    if (page_ != Page::Main) {
        page_ = Page::Main;
        ShowCursor("lobby_main", mainButtons, mainIndex_, kMainCursorOffset);
    }
    if (Step(mainIndex_, static_cast<int>(mainButtons.size()), 1)) {
        ShowCursor("lobby_main", mainButtons, mainIndex_, kMainCursorOffset);
    } else if (VelkSteam::PressedActionButton()) {
        // The cases follow the order in which Build adds the main buttons.
        switch (mainIndex_) {
        case 0:
            lobby.CasualMatchButtonPressed();
            break;
        case 1:
            lobby.RankedMatchButtonPressed();
            break;
        default:
            lobby.LeaderboardsButtonPressed();
            break;
        }
    }
}

void VelkMultiplayerLobbyNavigation::StepCaps(VelkMultiplayerLobby& lobby) {
    if (page_ != Page::Caps) {
        page_ = Page::Caps;
        capIndex_ = 0;
        ShowCursor("lobby_cap", capButtons, capIndex_, kCapCursorOffset);
    }
    if (Step(capIndex_, static_cast<int>(capButtons.size()), 3)) {
        ShowCursor("lobby_cap", capButtons, capIndex_, kCapCursorOffset);
    } else if (VelkSteam::PressedActionButton() &&
               capIndex_ < static_cast<int>(std::size(VelkMultiplayerLobbyScene::kCaps))) {
        // The cursor's index doubles as the index into kCaps, so it is checked against that array
        // too.
        lobby.ChosenLevelCap(VelkMultiplayerLobbyScene::kCaps[capIndex_]);
    }
}

void VelkMultiplayerLobbyNavigation::ShowCursor(const char* location,
                                                const std::vector<engine::Ref<engine::Transform>>& buttons, int index,
                                                float offset) {
    if (index < static_cast<int>(buttons.size()) && buttons[index]) {
        VelkSteam::SetCursor(location, buttons[index].get(), offset, 0);
    }
}
