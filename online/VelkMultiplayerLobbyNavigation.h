// The lobby's keys and gamepad on the desktop edition: the directions move the cursor between the buttons
// of the page shown (the match and leaderboard buttons, the level caps), the action button presses the one
// it is on (on a search screen: the search), left and right turn the leaderboard's pages, and the cancel
// button backs out one screen as the exit button does (from the main page to the title).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

class VelkMultiplayerLobby;

class VelkMultiplayerLobbyNavigation : public engine::Behaviour<VelkMultiplayerLobbyNavigation> {
public:
    // The main page's casual, ranked and leaderboard buttons, and the level-cap buttons in the order of
    // VelkMultiplayerLobbyScene::kCaps (three to a row).
    std::vector<engine::Ref<engine::Transform>> mainButtons;
    std::vector<engine::Ref<engine::Transform>> capButtons;

    void Update() override;

private:
    // Moves `index` by the direction pressed this frame over `count` buttons laid `columns` to a row;
    // false when no direction was pressed.
    static bool Step(int& index, int count, int columns);
    void StepMain(VelkMultiplayerLobby& lobby);
    void StepCaps(VelkMultiplayerLobby& lobby);
    static void ShowCursor(const char* location, const std::vector<engine::Ref<engine::Transform>>& buttons,
                           int index, float offset);

    // The page the cursor was last placed on: a page newly shown puts it on its first button.
    enum class Page { Other, Main, Caps };
    Page page_ = Page::Other;
    int mainIndex_ = 0;
    int capIndex_ = 0;
};
