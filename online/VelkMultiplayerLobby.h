// The online lobby of the scene "MultiplayerLobby": it reads the stored game afresh, checks the remote
// gates, signs the player in, offers casual and ranked duels at a chosen level cap, searches for an
// opponent (a bot after two failed searches), shows the prematch page, opens the online battle once both
// start-ups are done and takes over again when it ends. It never saves.
#pragma once

#include "battle/BattleMatchLink.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/RealTimeMatchService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class Party;
class VelkOnlineLeaderboards;
class VelkOnlineMatchCommunicator;
class VelkOnlinePrematcher;
class VelkOnlineRanker;
class VelkOnlineResultSubmission;

class VelkMultiplayerLobby : public engine::Behaviour<VelkMultiplayerLobby> {
public:
    static constexpr const char* kScene = "MultiplayerLobby";
    static constexpr float kSearchRetrySeconds = 7.0f;
    static constexpr float kStartupDelaySeconds = 4.0f;

    // Screens and containers, shown and hidden whole.
    engine::Ref<engine::GameObject> lobbyCanvasObject;
    engine::Ref<engine::GameObject> lobbyContainer;
    engine::Ref<engine::GameObject> preMatchContainer;
    engine::Ref<engine::GameObject> disclaimerScreen;
    engine::Ref<engine::GameObject> authenticationScreen;
    engine::Ref<engine::GameObject> closedScreen;
    engine::Ref<engine::GameObject> mainButtons;
    engine::Ref<engine::GameObject> blackBox;
    engine::Ref<engine::GameObject> bgBox;
    engine::Ref<engine::GameObject> levelCapScreen;
    engine::Ref<engine::GameObject> casualMatchScreen;
    engine::Ref<engine::GameObject> rankedMatchScreen;
    engine::Ref<engine::GameObject> leaderboardScreen;
    engine::Ref<engine::GameObject> casualSearchButton;
    engine::Ref<engine::GameObject> rankedSearchButton;
    engine::Ref<engine::Text> authenticationLabel;
    engine::Ref<engine::Text> aliasLabel;
    engine::Ref<engine::Text> rankedScoreLabel;
    engine::Ref<engine::Text> casualSearchStatusLabel;
    engine::Ref<engine::Text> rankedSearchStatusLabel;
    engine::Ref<engine::Text> closedLabel;
    engine::Ref<engine::Text> leftAliasLabel;
    engine::Ref<engine::Text> rightAliasLabel;
    engine::Ref<engine::Text> leftScoreLabel;
    engine::Ref<engine::Text> leftRankLabel;
    engine::Ref<engine::Text> rightScoreLabel;
    engine::Ref<engine::Text> rightRankLabel;
    engine::Ref<engine::GameObject> bgX;
    // The leaderboard: the row template (its child "LABEL" shows an entry; the shown rows are its siblings
    // after it), the loading notice and the page buttons.
    engine::Ref<engine::GameObject> leaderboardSlotTemplate;
    engine::Ref<engine::GameObject> leaderboardsLoadingLabel;
    engine::Ref<engine::Button> prev100;
    engine::Ref<engine::Button> next100;
    bool needToUpdateLeaderboards = false;
    // The prematch page's versus parts, moved in by the prematch animation.
    engine::Ref<engine::GameObject> x1, x2, v1, v2, s1, s2;
    // The party slots of the left (local) and right box; shown filled up to the party size.
    std::vector<engine::Ref<engine::GameObject>> leftSlots;
    std::vector<engine::Ref<engine::GameObject>> rightSlots;
    int leftFilledSlots = 0;
    int rightFilledSlots = 0;
    // The two players' avatars on the prematch page, and the avatar the opponent's one plays.
    engine::Ref<engine::Image> playerAvatarDisplay;
    engine::Ref<engine::Image> enemyAvatarDisplay;
    std::string enemyAvatar;
    static constexpr const char* kDefaultAvatar = "AVATARS/MALE-DEFAULT";

    // Service components on the lobby object.
    engine::Ref<VelkOnlineRanker> localPlayerRanker;
    engine::Ref<VelkOnlineRanker> enemyRanker;
    engine::Ref<VelkOnlineResultSubmission> resultSubmitter;
    engine::Ref<VelkOnlinePrematcher> prematcher;
    engine::Ref<VelkOnlineLeaderboards> leaderboards;
    engine::Ref<VelkOnlineMatchCommunicator> communicator;

    int chosenLevelCap = 30;
    bool aimingForCasual = false;
    bool searchingForCasualMatch = false;
    bool searchingForRankedMatch = false;
    bool foundMatch = false;
    bool waitingForCommunicatorStartupData = false;
    float searchTimer = 0;
    int searchFails = 0;
    bool leavingScene = false;
    // The battle opened over the lobby; none between battles.
    engine::Ref<engine::GameObject> battle;
    // The signed-in player's id (the account's) and the name shown for it (the save's).
    std::string playerId;
    std::string playerAlias;
    // The opponent of the found match as the prematch page shows it; its name may come later, with its
    // profile.
    BattleMatchLink::OnlinePlayer opponent;
    // What an opponent announced by its id alone is called until its profile arrives.
    static constexpr const char* kLoadingName = "<loading>";

    void Start() override;
    void Update() override;

    void CasualMatchButtonPressed();
    void RankedMatchButtonPressed();
    void ChosenLevelCap(int levelCap);
    void CasualSearchButtonPressed();
    void RankedSearchButtonPressed();
    // Nothing in the game calls this.
    void DisclaimerOKPressed();
    void LeaderboardsButtonPressed();
    void Prev100Pressed();
    void Next100Pressed();
    void ExitButtonPressed();

    // The game-player sign-in's result.
    void OnAuthFinished(bool success, const std::string& id, const std::string& error);
    // The real-time service: a player of the found match connected or left, and its set-up data.
    void OnPlayerStateChanged(const std::string& player, engine::RealTimeMatchService::PlayerState state);
    void OnRealTimeMessageReceived(const std::string& senderId, const std::string& data);
    void GotEnemyPrematchData(int partySize, const std::string& avatarName);
    // Opens the online battle in the lobby's scene and records it in the match.
    void BothPlayersStartupComplete();
    // Called by the battle's finish screen, or when the match ends before its battle: back to the lobby page.
    void BattleFinished();
    // The prematch page's versus parts slide in.
    void ExecutePrematchAnimation();
    // The display plays the avatar's idle frames facing down, back and forth, without end; an avatar without
    // frames plays the default one. The avatar played.
    static std::string SetAvatarAnimation(engine::Image* display, const std::string& avatarName);
    // The profile of the opponent announced by its id alone arrived: its name replaces the placeholder
    // wherever the opponent is shown.
    void GotEnemyProfile(const std::string& playerId, const std::string& userName);

    // "Unranked" for a rank of 0 or less, else "Rank #" and the rank.
    static std::string RankText(int rank);
    // Whether a comma-separated list holds `value` as one of its entries exactly.
    static bool ListHolds(const std::string& list, const std::string& value);
    // The gate that closes online play now: 27, 26 or 25 (the text line), or 0 when play is open.
    static int ClosedGate(bool withBans);
    // Levels of 100 and above become 99 unless the save's support code is the administrator's.
    static void ApplyLevelRule(Party& party, int supportCode);

private:
    void Close(int line);
    bool GatesOpen();
    void StartSearch(bool ranked);
    void SearchStep();
    void ResetMatchAndRelay();
    void SetPartySlots(bool forLocalPlayer, int size);
    void UpdateScoreLabels();
    void UpdateLeaderboardRows();
    void RemoveLeaderboardRows();
    void RequestPage(int start);
};
