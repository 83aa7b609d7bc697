// The scene "MultiplayerLobby" and its tablet twin "MultiplayerLobby-IPAD": the lobby object, its canvas
// with the main page, the cap choice, the two search screens, the leaderboard, the sign-in and closed
// notices, the prematch page and the exit.
#pragma once

class VelkMultiplayerLobbyScene {
public:
    // The level caps offered on the cap choice.
    static constexpr int kCaps[] = {10, 20, 30, 50, 70, 100};

    static void Register();
    static void Build(bool tablet);
};
