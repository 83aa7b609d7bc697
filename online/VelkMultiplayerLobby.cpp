/*
 * Drives the lobby through a few flags that the button handlers, the service callbacks and Update
 * share. A search button sets one of the two searching flags, OnPlayerStateChanged turns the
 * search into a found match and starts the prematch wait, and BothPlayersStartupComplete clears
 * the flags and puts the battle over the hidden lobby. BattleFinished and ExitButtonPressed undo
 * this and bring the main page back. The match itself lives in VelkOnlineMatch::instance, which
 * Start sets up before anything here uses it and which is reset before each new search. Once
 * leavingScene is set, the callbacks and the per-frame work return early.
 */
#include "online/VelkMultiplayerLobby.h"

#include "battle/VelkBattle.h"
#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "online/ShownName.h"
#include "online/VelkOnlineMatch.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineRanker.h"
#include "online/ranked/VelkOnlineResultSubmission.h"
#include "online/tables/VelkOnlineBots.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

#include <cmath>
#include <string>

namespace {
using PlayerState = engine::RealTimeMatchService::PlayerState;

// Takes an unset part without complaint, so a lobby with only some of its parts assigned still
// runs all its steps.
void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

// An unset part counts as hidden, so ExitButtonPressed simply goes on to its next case.
bool Shown(const engine::Ref<engine::GameObject>& part) {
    return part && part->activeSelf();
}

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

std::string Line(const char* file, int line) {
    return GameStrings::Get(file, line);
}

// Puts whole seconds in place of the first "XXX" of the text: 6.9 is cut to 6, not rounded to 7. A
// text without the placeholder comes back unchanged.
std::string WithSeconds(int line, float seconds) {
    std::string text = Line("ui/multiplayer", line);
    const std::size_t at = text.find("XXX");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(static_cast<int>(std::trunc(seconds))));
    }
    return text;
}

void Sound(const char* name, int channel) {
    if (MusicPlayer* music = MusicPlayer::instance.get()) {
        music->PlaySoundEffect(name, channel);
    }
}

void SpecialMusic(const char* name) {
    if (MusicPlayer* music = MusicPlayer::instance.get()) {
        music->PlaySpecialBGM(name);
    }
}

// Each platform has its own key, so the required version can be raised on one without closing the
// other.
std::string VersionKey() {
    return VelkSaveData::android ? "system-latest-version-android" : "system-latest-version";
}

// The level rule and the gates read the remote configuration as the players' builds do.
constexpr int kAdminDefault = 0;
} // namespace

std::string VelkMultiplayerLobby::RankText(int rank) {
    return rank <= 0 ? "Unranked" : "Rank #" + std::to_string(rank);
}

// Cuts the list at its commas and compares whole entries: in "12,34" the value "34" is found at
// the second step, while "3" is not found at all. Spaces are not trimmed. The last entry ends at
// the end of the list, and an empty entry counts too, so an empty value is found in an empty list.
bool VelkMultiplayerLobby::ListHolds(const std::string& list, const std::string& value) {
    std::size_t begin = 0;
    while (begin <= list.size()) {
        const std::size_t comma = std::min(list.find(',', begin), list.size());
        if (list.compare(begin, comma - begin, value) == 0 && comma - begin == value.size()) {
            return true;
        }
        begin = comma + 1;
    }
    return false;
}

// The tests run from the weakest to the strongest and a later one overwrites the line, so a ban
// (25) hides a version mismatch (26), which hides the general switch (27).
int VelkMultiplayerLobby::ClosedGate(bool withBans) {
    int line = 0;
    if (!Update2023::GetBool("system-multiplayer", true)) {
        line = 27;
    }
    // With bans asked for, Android leaves the version out; there only a call with withBans false
    // tests it. A mismatch in either direction closes the gate, a newer build as well as an older
    // one.
    if ((!withBans || !VelkSaveData::android) &&
        Update2023::GetInt(VersionKey(), VelkSaveData::gameLatestVersion) != VelkSaveData::gameLatestVersion) {
        line = 26;
    }
    if (withBans) {
        const VelkSaveData* save = VelkSaveData::current.get();
        const std::string code = save ? std::to_string(save->supportCode) : std::string();
        if (save &&
            ListHolds(engine::Utf8::ToUpper(Update2023::GetString("system-multiplayer-banned-ids", "")), code)) {
            line = 25;
        }
        // The sign-in id is skipped while empty, because ListHolds would find an empty value
        // between two commas or in an empty list. Both sides are put in upper case, so the case of
        // the listed ids does not matter.
        const std::string& id = engine::PlayerSignIn::Current().PlayerId();
        if (!id.empty() && ListHolds(engine::Utf8::ToUpper(Update2023::GetString("system-multiplayer-banned-gcs", "")),
                                     engine::Utf8::ToUpper(id))) {
            line = 25;
        }
    }
    return line;
}

void VelkMultiplayerLobby::ApplyLevelRule(Party& party, int supportCode) {
    // The test against 0 matters because the configured code falls back to 0: without it, a save
    // whose support code is 0 would be exempt whenever no administrator is configured.
    if (supportCode == Update2023::GetInt("system-multiplayer-admin", kAdminDefault) && supportCode != 0) {
        return;
    }
    for (const std::shared_ptr<Unit>& unit : party.units) {
        if (unit->level >= 100) {
            // The unit is changed in place in the loaded party, with its rebirths passed on as
            // they are.
            VelkSaveData::ChangeUnitLevel(*unit, 99, unit->rebirths);
        }
    }
}

// Only shows the notice and hides the sign-in page; it does not stop the caller. Start carries on
// after it, and the match buttons test the gates again for themselves.
void VelkMultiplayerLobby::Close(int line) {
    Show(closedScreen, true);
    SetLabel(closedLabel, Line("ui/multiplayer", line));
    Show(authenticationScreen, false);
}

void VelkMultiplayerLobby::Start() {
    if (MusicPlayer* music = MusicPlayer::instance.get()) {
        music->StopMapBGM();
    }
    // When no stored game can be read, the one already in memory stays in use.
    if (std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData()) {
        VelkSaveData::current = stored;
    }
    if (VelkSaveData* save = VelkSaveData::current.get()) {
        // The level rule comes before the restore, so the units are restored at the levels they
        // will keep.
        ApplyLevelRule(save->playerParty, save->supportCode);
        save->playerParty.restoreAllUnits();
        playerAlias = save->playerName;
    }
    Update2023::ForceUpdate();
    // A first answer only: the gates are tested again once the sign-in has given an id, and at
    // each match or search button.
    if (const int line = ClosedGate(true)) {
        Close(line);
    }
    SpecialMusic("X-THEME-VEROV");
    // Setup has to come first, since the next lines use the instance without a null test. The
    // lobby is recorded after Reset, here as at the later resets.
    VelkOnlineMatch::Setup();
    VelkOnlineMatch::instance->Reset();
    VelkOnlineMatch::instance->knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
    waitingForCommunicatorStartupData = false;
    foundMatch = false;

    engine::RealTimeMatchService& service = engine::RealTimeMatchService::Current();
    // On Android an arriving player is announced by an "ANDROID_ID" message, which
    // OnRealTimeMessageReceived turns into a connection.
    service.SetAnnounceAsMessages(VelkSaveData::android);
    engine::Ref<VelkMultiplayerLobby> self(this);
    // The handlers stay with the service and can be called after this lobby is gone, so each tests
    // its reference before use. ExitButtonPressed replaces them with empty ones.
    service.SetHandlers({[self](const std::string& player, PlayerState state) {
                             if (self) {
                                 self->OnPlayerStateChanged(player, state);
                             }
                         },
                         [self](const std::string& sender, const std::string& data) {
                             if (self) {
                                 self->OnRealTimeMessageReceived(sender, data);
                             }
                         }});

    // The service components: the scene brings them; a bare lobby gets its own.
    const auto component = [this]<class T>(engine::Ref<T>& field) {
        // A reference set by the scene wins, then a component already on the lobby object, and
        // only then is a new one added.
        if (!field) {
            T* found = gameObject().GetComponent<T>();
            field = engine::Ref<T>(found ? found : gameObject().AddComponent<T>());
        }
    };
    component(localPlayerRanker);
    // The helper above cannot serve here: its search by type would return the local player's
    // ranker, and both sides would then share one score and rank.
    if (!enemyRanker) {
        enemyRanker = engine::Ref<VelkOnlineRanker>(gameObject().AddComponent<VelkOnlineRanker>());
    }
    component(resultSubmitter);
    component(prematcher);
    component(leaderboards);
    component(communicator);
    const VelkSaveData* save = VelkSaveData::current.get();
    // Without a save the local box shows no filled slot, and the avatar is asked for with an empty
    // name.
    SetPartySlots(true, save ? static_cast<int>(save->playerParty.units.size()) : 0);
    SetAvatarAnimation(playerAvatarDisplay.get(), save ? save->playerBodyName : std::string());
    enemyAvatar = SetAvatarAnimation(enemyAvatarDisplay.get(), kDefaultAvatar);

    engine::PlayerSignIn& signIn = engine::PlayerSignIn::Current();
    // A player already signed in takes the same path as a fresh sign-in, so the work after it is
    // done in one place.
    if (signIn.IsSignedIn()) {
        OnAuthFinished(true, signIn.PlayerId(), "");
    } else {
        // The sign-in page would cover or compete with a closed notice, so it stays hidden when
        // one is up; the sign-in itself still runs.
        Show(authenticationScreen, !Shown(closedScreen));
        if (VelkSaveData::android) {
            SetLabel(authenticationLabel, Line("android/multiplayer", 1));
        }
        signIn.Authenticate([self](const engine::PlayerSignIn::Result& result) {
            if (self) {
                self->OnAuthFinished(
                    result.success, result.playerId,
                    result.success ? "" : "Error " + std::to_string(result.error.code) + ": " + result.error.message);
            }
        });
    }
}

void VelkMultiplayerLobby::OnAuthFinished(bool success, const std::string& id, const std::string& error) {
    if (leavingScene) {
        return;
    }
    // A failure leaves playerId as it was, empty after a first attempt, and with an empty id the
    // casual and ranked buttons open nothing. The sign-in page stays up to show the error.
    if (!success) {
        SetLabel(aliasLabel, "");
        if (!error.empty()) {
            SetLabel(authenticationLabel, error);
        }
        return;
    }
    playerId = id;
    if (VelkOnlineMatch::instance) {
        VelkOnlineMatch::instance->ownId = id;
    }
    SetLabel(aliasLabel, playerAlias);
    Show(authenticationScreen, false);
    if (localPlayerRanker) {
        localPlayerRanker->FetchData(playerId, playerAlias);
    }
    if (bgX) {
        engine::TransformTweens::LocalMoveX(bgX->transform(), -260, 0.8f, true);
    }
    // Tested again because the ban list for sign-in ids can only match once there is an id; before
    // the sign-in that test may have been skipped.
    if (const int line = ClosedGate(true)) {
        Close(line);
    }
}

bool VelkMultiplayerLobby::GatesOpen() {
    if (const int line = ClosedGate(false)) {
        Close(line);
        return false;
    }
    // Bans are tested with the other gates, so a banned player never reaches a search.
    if (const int line = ClosedGate(true)) {
        Close(line);
        return false;
    }
    return true;
}

void VelkMultiplayerLobby::CasualMatchButtonPressed() {
    if (leavingScene) {
        return;
    }
    if (VelkSaveData* save = VelkSaveData::current.get()) {
        ApplyLevelRule(save->playerParty, save->supportCode);
    }
    // The gates come before the id, so a closed notice appears even to a player who is not signed
    // in.
    if (!GatesOpen() || playerId.empty()) {
        return;
    }
    Sound("Open", 2);
    Show(levelCapScreen, true);
    // Remembered for ChosenLevelCap, which opens the casual or the ranked page by it. The cap
    // stands at 30 until a choice replaces it.
    aimingForCasual = true;
    chosenLevelCap = 30;
}

void VelkMultiplayerLobby::RankedMatchButtonPressed() {
    if (leavingScene || !GatesOpen() || playerId.empty()) {
        return;
    }
    Sound("Open", 2);
    Show(levelCapScreen, true);
    aimingForCasual = false;
    chosenLevelCap = 30;
}

void VelkMultiplayerLobby::ChosenLevelCap(int levelCap) {
    chosenLevelCap = levelCap;
    // Read again because the loop below lowers levels in memory. A level 60 unit capped at 30
    // would stay at 30 if a cap of 50 were chosen next; from the stored game it starts at 60 again
    // and ends at 50.
    if (std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData()) {
        VelkSaveData::current = stored;
    }
    if (VelkSaveData* save = VelkSaveData::current.get()) {
        for (const std::shared_ptr<Unit>& unit : save->playerParty.units) {
            // Levels are only lowered: with a cap of 30 a level 45 unit becomes 30 and a level 12
            // unit stays at 12.
            if (unit->level > levelCap) {
                VelkSaveData::ChangeUnitLevel(*unit, levelCap, unit->rebirths);
            }
        }
    }
    Show(levelCapScreen, false);
    Sound("Open", 2);
    if (aimingForCasual) {
        SetLabel(casualSearchStatusLabel, Line("ui/multiplayer", 12));
        Show(casualMatchScreen, true);
    } else {
        SetLabel(rankedSearchStatusLabel, Line("ui/multiplayer", 13));
        Show(rankedMatchScreen, true);
    }
    // The main buttons stay hidden while the search page is open; ExitButtonPressed or
    // BattleFinished shows them again.
    Show(mainButtons, false);
    Show(blackBox, false);
}

void VelkMultiplayerLobby::DisclaimerOKPressed() {
    Sound("Open", 2);
    Show(disclaimerScreen, false);
}

// Leaves the searching flags, the timer and the screens to its callers. Resetting the match also
// gives it a new local seed, by which a start-up still waiting from the old match sees that it is
// out of date.
void VelkMultiplayerLobby::ResetMatchAndRelay() {
    if (VelkOnlineMatch::instance) {
        VelkOnlineMatch::instance->Reset();
    }
    if (communicator) {
        communicator->Reset();
    }
    foundMatch = false;
    waitingForCommunicatorStartupData = false;
}

void VelkMultiplayerLobby::CasualSearchButtonPressed() {
    StartSearch(false);
}

void VelkMultiplayerLobby::RankedSearchButtonPressed() {
    StartSearch(true);
}

// Begins the first attempt of a search; SearchStep carries out the later ones. The units are
// restored even when a closed gate then stops the search.
void VelkMultiplayerLobby::StartSearch(bool ranked) {
    if (leavingScene) {
        return;
    }
    VelkSaveData* save = VelkSaveData::current.get();
    if (save) {
        save->playerParty.restoreAllUnits();
    }
    if (!GatesOpen() || !save) {
        return;
    }
    Sound("Select", 3);
    // Hidden so that a running search cannot be started twice; leaving the page or finishing a
    // battle shows it again.
    Show(ranked ? rankedSearchButton : casualSearchButton, false);
    searchTimer = 0;
    searchFails = 0;
    // Has to come before the fields below are filled and the seed is read, so that the search is
    // sent with the seed this match will keep.
    ResetMatchAndRelay();
    VelkOnlineMatch& match = *VelkOnlineMatch::instance;
    match.knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
    match.ownId = playerId;
    match.levelCap = chosenLevelCap;
    (ranked ? searchingForRankedMatch : searchingForCasualMatch) = true;
    if (VelkSaveData::android) {
        SetLabel(casualSearchStatusLabel, Line("android/multiplayer", 2));
    } else {
        SetLabel(ranked ? rankedSearchStatusLabel : casualSearchStatusLabel, WithSeconds(14, 0));
    }
    // The first value joins the cap and the kind of match: a cap of 30 gives 31 for casual and 32
    // for ranked, so the two kinds differ at the same cap. SearchStep builds it in the same way
    // for its retry.
    engine::RealTimeMatchService::Current().StartSearch({chosenLevelCap + (ranked ? 2 : 1), ranked, match.localSeed,
                                                         static_cast<int>(save->playerParty.units.size()),
                                                         save->playerBodyName});
}

// Counts the attempts frame by frame. After seven seconds the first is cancelled and repeated, and
// after seven more a bot steps in. On Android it returns at once, so there is neither a retry nor
// a bot.
void VelkMultiplayerLobby::SearchStep() {
    const bool ranked = searchingForRankedMatch;
    if (foundMatch || VelkSaveData::android || (!ranked && !searchingForCasualMatch)) {
        return;
    }
    searchTimer += engine::Time::deltaTime();
    // Shows the seconds of the current attempt, not of the whole wait, so the count starts again
    // from 0 at the retry.
    SetLabel(ranked ? rankedSearchStatusLabel : casualSearchStatusLabel, WithSeconds(ranked ? 15 : 14, searchTimer));
    if (searchTimer < kSearchRetrySeconds) {
        return;
    }
    searchTimer = 0;
    searchFails += 1;
    engine::RealTimeMatchService& service = engine::RealTimeMatchService::Current();
    service.CancelSearch();
    VelkOnlineMatch& match = *VelkOnlineMatch::instance;
    if (searchFails < 2) {
        // Cleared before the new attempt, because OnPlayerStateChanged takes any connection for
        // the bot's while one is set.
        match.enemyBot = nullptr;
        const VelkSaveData* save = VelkSaveData::current.get();
        // The retry keeps the local seed of the first attempt, as the match has not been reset in
        // between.
        service.StartSearch({chosenLevelCap + (ranked ? 2 : 1), ranked, match.localSeed,
                             save ? static_cast<int>(save->playerParty.units.size()) : 0,
                             save ? save->playerBodyName : std::string()});
        return;
    }
    const std::vector<std::shared_ptr<VelkOnlineBots::Bot>>& bots = VelkOnlineBots::Data();
    if (bots.empty()) {
        return;
    }
    // The bot's own copy: its party is rescaled for this cap.
    const int pick = engine::Random::Range(0, static_cast<int>(bots.size()));
    match.enemyBot = std::make_shared<VelkOnlineBots::Bot>(*bots[static_cast<std::size_t>(pick)]);
    match.enemyBot->party.PrepareForOnlineBot(chosenLevelCap);
    // The bot enters by the same path as a human opponent. It must already be stored in the match:
    // that skips the check against the service's opponent and supplies the id and name, which is
    // why the player passed here can be empty.
    OnPlayerStateChanged("", PlayerState::Connected);
}

// Serves two stages: losing a player during a battle, and finding one during a search. A
// disconnection goes through the first part and is then turned away by the second.
void VelkMultiplayerLobby::OnPlayerStateChanged(const std::string& player, PlayerState state) {
    if (leavingScene || !VelkOnlineMatch::instance) {
        return;
    }
    VelkOnlineMatch& match = *VelkOnlineMatch::instance;
    engine::RealTimeMatchService& service = engine::RealTimeMatchService::Current();
    // Counts only for a battle against a human outside Android, and only once battleInstance is
    // set. The id tells which side was lost.
    if (!VelkSaveData::android && !match.enemyBot && state == PlayerState::Disconnected && match.battleInstance) {
        if (player == playerId) {
            match.LocalPlayerDisconnectedFromMatch();
        } else {
            engine::Log::Info("XXX5");
            match.EnemyDisconnectedFromMatch();
        }
    }
    // Only a player who arrives makes a found match; one who leaves during a search does not.
    if (!(searchingForCasualMatch || searchingForRankedMatch) || foundMatch || state != PlayerState::Connected) {
        return;
    }
    // Outside Android a human is accepted only when the service expects no more players and names
    // this one as the opponent; bots and Android players pass without this test.
    if (!match.enemyBot && !VelkSaveData::android && (service.ExpectedPlayers() != 0 || service.Opponent() != player)) {
        return;
    }
    // Set before the rest, so that a second connection notice does not start the prematch again
    // and SearchStep stops counting.
    foundMatch = true;
    SpecialMusic("X-BATTLE-MULTIPLAYER-INTRO");
    SetLabel(casualSearchStatusLabel, Line("ui/multiplayer", 17));
    if (prematcher) {
        prematcher->RequestToken(playerId);
    }
    // Runs before the page is shown, so the versus parts already stand at their starting places
    // when it appears.
    ExecutePrematchAnimation();
    Show(lobbyContainer, false);
    Show(preMatchContainer, true);
    const BattleMatchLink::OnlinePlayer left{playerId, playerAlias, playerAlias};
    BattleMatchLink::OnlinePlayer right;
    // An opponent the Android service announced by its id alone gets its name with its profile.
    const bool profileToLoad = VelkSaveData::android && !match.enemyBot;
    if (match.enemyBot) {
        right = {match.enemyBot->gc, match.enemyBot->nickname, match.enemyBot->nickname};
    } else if (profileToLoad) {
        right = {player, kLoadingName, kLoadingName};
    } else {
        const std::string alias = ShownName::Of(service.OpponentAlias());
        right = {player, alias, alias};
    }
    // Kept in a member because the delayed start-up reads it four seconds later, and
    // GotEnemyProfile may have put the real name in by then.
    opponent = right;
    if (localPlayerRanker) {
        localPlayerRanker->FetchData(left.PlayerId, left.Alias);
    }
    if (enemyRanker) {
        enemyRanker->FetchData(right.PlayerId, right.Alias);
    }
    SetLabel(leftAliasLabel, left.Alias);
    SetLabel(rightAliasLabel, right.Alias);
    // Must be set before the profile is asked for and before set-up data comes: GotEnemyProfile
    // and the "PREMATCH" branch both drop what does not carry this id.
    match.opponentId = right.PlayerId;
    engine::Ref<VelkMultiplayerLobby> self(this);
    if (profileToLoad) {
        match.latestAndroidEnemy = right;
        engine::PlayerSignIn::LoadUserProfile(right.PlayerId, [self, id = right.PlayerId](const std::string& name) {
            if (self) {
                self->GotEnemyProfile(id, name);
            }
        });
    }
    if (communicator) {
        communicator->Reset();
    }
    // From here on Update runs the match each frame, until BothPlayersStartupComplete or a reset
    // clears the flag.
    waitingForCommunicatorStartupData = true;
    // The seed serves as the mark of this match. The callback holds a copy and compares it four
    // seconds later, so a start-up left over from a cancelled match does nothing.
    const std::int32_t shared = match.localSeed;
    engine::Tweens::NewSequence()->InsertCallback(kStartupDelaySeconds, [self, left, shared] {
        VelkOnlineMatch* current = VelkOnlineMatch::instance.get();
        // A search cancelled or started again since then draws a new local seed: that match is over.
        if (!self || self->leavingScene || !current || current->localSeed != shared || !self->foundMatch) {
            return;
        }
        // The opponent as now known: its profile may have named it since.
        current->StartupMatch(left, self->opponent);
        current->updateTimer = 2;
    });
    // A bot sends no "PREMATCH" message, so the match supplies that data itself, after the bot and
    // its id have been recorded.
    if (match.enemyBot) {
        match.FakeReceivePrematchDataFromBot();
    }
}

void VelkMultiplayerLobby::OnRealTimeMessageReceived(const std::string& senderId, const std::string& data) {
    if (leavingScene || !VelkOnlineMatch::instance) {
        return;
    }
    engine::Log::Info("+++++ ON REAL TIME MESSAGE RECEIVED: " + data);
    const engine::Json::ParseResult parsed = engine::Json::Parse(data);
    // Data that is not valid JSON is dropped, and so is a message of any type other than the two
    // below.
    if (!parsed.ok) {
        return;
    }
    const std::string& type = parsed.value["TYPE"].Value();
    if (type == "ANDROID_ID") {
        OnPlayerStateChanged(parsed.value["VALUE"].Value(), PlayerState::Connected);
    } else if (type == "PREMATCH") {
        // Only the found opponent's set-up data counts.
        if (senderId != VelkOnlineMatch::instance->opponentId) {
            return;
        }
        VelkOnlineMatch::instance->knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
        VelkOnlineMatch::instance->HandleActionDataReceived(data);
    }
}

void VelkMultiplayerLobby::GotEnemyPrematchData(int partySize, const std::string& avatarName) {
    // Keeps the avatar really played, which is the default one when the opponent's has no frames.
    enemyAvatar = SetAvatarAnimation(enemyAvatarDisplay.get(), avatarName);
    SetPartySlots(false, partySize);
}

void VelkMultiplayerLobby::GotEnemyProfile(const std::string& id, const std::string& userName) {
    VelkOnlineMatch* match = VelkOnlineMatch::instance.get();
    // The profile of an opponent since gone (a search cancelled, a match ended) names no one.
    if (leavingScene || !match || id.empty() || opponent.PlayerId != id || match->opponentId != id) {
        return;
    }
    const std::string name = ShownName::Of(userName);
    // The same opponent may be held in three places. Each copy is renamed only if it carries this
    // id, so one still holding another player is left alone.
    for (BattleMatchLink::OnlinePlayer* named : {&opponent, &match->latestAndroidEnemy, &match->enemy}) {
        if (named->PlayerId == id) {
            named->Alias = named->DisplayName = name;
        }
    }
    SetLabel(rightAliasLabel, name);
    // A battle opened before the profile came shows the name from now on.
    VelkBattle* running = battle ? battle->GetComponent<VelkBattle>() : nullptr;
    if (running && running->enemyOnlineUsernameLabel) {
        running->enemyOnlineUsernameLabel->SetText(name);
    }
}

std::string VelkMultiplayerLobby::SetAvatarAnimation(engine::Image* display, const std::string& avatarName) {
    std::string played = avatarName;
    VelkCache::SpriteListRef frames = VelkCache::GetCharacterSpritesMinimal(played, "DOWN", "IDLE");
    // A missing list and an empty one are treated alike. The name is switched together with the
    // frames, so the caller gets the avatar that is seen.
    if (!frames || frames->empty()) {
        played = kDefaultAvatar;
        frames = VelkCache::GetCharacterSpritesMinimal(played, "DOWN", "IDLE");
    }
    if (display) {
        // The old animator goes first; otherwise two would set frames on the same image after a
        // second call.
        if (QuickAnimator* old = display->gameObject().GetComponent<QuickAnimator>()) {
            engine::GameObject::Destroy(old);
        }
        auto* animator = display->gameObject().AddComponent<QuickAnimator>();
        animator->framesAsList = frames;
        animator->useFramesAsList = true;
        animator->reversible = true;
        animator->speed = 0.04f;
    }
    // Cleared only after the animator has been given its frames. Without a display nothing is
    // animated, but the name is still worked out and returned.
    VelkCache::ClearCharactersCache();
    return played;
}

// Slot i is filled when i is below the size: with six slots and a size of 4, slots 0 to 3 are
// filled and 4 and 5 hollow. A size above the number of slots just fills them all.
void VelkMultiplayerLobby::SetPartySlots(bool forLocalPlayer, int size) {
    (forLocalPlayer ? leftFilledSlots : rightFilledSlots) = size;
    const std::vector<engine::Ref<engine::GameObject>>& slots = forLocalPlayer ? leftSlots : rightSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A filled slot shows its red picture, an empty one its hollow one (the slot's two children).
        if (slots[i] && slots[i]->transform().childCount() >= 2) {
            slots[i]->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) < size);
            slots[i]->transform().GetChild(1)->gameObject().SetActive(static_cast<int>(i) >= size);
        }
    }
}

// Each part is set to a fixed start and moved by an offset: x1 goes from (-1828, -1461) by (1500,
// 1500) to (-328, 39). The last move begins at 1.1 s and ends at 1.45 s, well within the four
// seconds before the start-up.
void VelkMultiplayerLobby::ExecutePrematchAnimation() {
    struct Step {
        engine::Ref<engine::GameObject>* part;
        engine::Vector3 from;
        float begin;
        engine::Vector3 by;
        float duration;
    };
    const Step steps[] = {
        {&x1, {-1828, -1461, 10}, 0.3f, {1500, 1500, 0}, 0.55f},
        {&x2, {1175, 1519, 10}, 0.3f, {-1500, -1500, 0}, 0.55f},
        {&v1, {-2383, 15, 10}, 0.7f, {2000, 0, 0}, 0.35f},
        {&s1, {1726, -24, 10}, 0.8f, {-2000, 0, 0}, 0.35f},
        {&v2, {-2375, 58, 10}, 1.0f, {2000, 0, 0}, 0.35f},
        {&s2, {1715, -6, 10}, 1.1f, {-2000, 0, 0}, 0.35f},
    };
    std::shared_ptr<engine::Sequence> sequence = engine::Tweens::NewSequence();
    for (const Step& step : steps) {
        if (engine::GameObject* part = step.part->get()) {
            // Since the moves are relative, the fixed start is what makes a second match look like
            // the first; without it each run would carry the parts further on.
            part->transform().SetLocalPosition(step.from);
            sequence->Insert(
                step.begin,
                engine::TransformTweens::LocalMove(part->transform(), step.by, step.duration, true)->SetRelative());
        }
    }
}

void VelkMultiplayerLobby::BothPlayersStartupComplete() {
    if (leavingScene) {
        return;
    }
    // Read before the flags are cleared below, as it is stored in the match only at the end.
    const bool ranked = searchingForRankedMatch && !searchingForCasualMatch;
    // With neither flag set there is no search to finish. As the first call clears both, a
    // repeated one opens no second battle.
    if (!searchingForRankedMatch && !searchingForCasualMatch) {
        return;
    }
    waitingForCommunicatorStartupData = false;
    Show(lobbyCanvasObject, false);
    searchingForCasualMatch = searchingForRankedMatch = false;
    foundMatch = false;
    VelkCache::ClearAll();
    // Set before the template is instantiated, so that the new battle finds its background already
    // chosen.
    VelkBattle::backgroundToUse = "multiplayer";
    const std::string path =
        std::string(VelkBattle::kTemplate) + (VelkSaveData::RunningIPad() ? VelkBattle::kTabletSuffix : "");
    engine::GameObject* root = engine::Templates::Instantiate(path);
    VelkBattle* component = root ? root->GetComponent<VelkBattle>() : nullptr;
    if (!component) {
        return;
    }
    root->transform().SetLocalPosition({0, 0, 0});
    component->incomingOnlineBattle = true;
    component->incomingMatch = VelkOnlineMatch::instance;
    battle = engine::Ref<engine::GameObject>(root);
    if (VelkOnlineMatch::instance) {
        // From this point OnPlayerStateChanged can report a lost player to the match, since it
        // asks for a battle instance.
        VelkOnlineMatch::instance->battleInstance = engine::Ref<VelkBattle>(component);
        VelkOnlineMatch::instance->rankedMatch = ranked;
    }
}

void VelkMultiplayerLobby::BattleFinished() {
    engine::Tweens::Kill(VelkBattle::kFanfareGroup);
    if (MusicPlayer* music = MusicPlayer::instance.get()) {
        music->ForceStopSpecialBGM();
        music->PlaySpecialBGM("X-THEME-VEROV");
    }
    if (battle) {
        engine::GameObject::Destroy(battle.get());
    }
    // Emptied along with the destruction, so that a late profile no longer looks for a label in
    // the old battle.
    battle = nullptr;
    VelkCache::ClearAll();
    engine::RealTimeMatchService::Current().CancelSearch();
    ResetMatchAndRelay();
    if (VelkOnlineMatch::instance) {
        // Filled in again after the reset, so the next match knows its lobby and the signed-in
        // player without a new sign-in.
        VelkOnlineMatch::instance->knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
        VelkOnlineMatch::instance->ownId = playerId;
    }
    Show(preMatchContainer, false);
    // Both pages are hidden, whichever kind was played, because the searching flags were already
    // cleared when the battle opened.
    Show(casualMatchScreen, false);
    Show(rankedMatchScreen, false);
    Show(lobbyCanvasObject, true);
    Show(lobbyContainer, true);
    Show(mainButtons, true);
    Show(blackBox, true);
    searchingForCasualMatch = searchingForRankedMatch = false;
    // StartSearch hid one of these, so without this the next search of that kind could not be
    // started.
    Show(casualSearchButton, true);
    Show(rankedSearchButton, true);
}

// Goes back one page for each press: first the level cap page, then a search page, then the
// leaderboard, and only from the main page out of the scene.
void VelkMultiplayerLobby::ExitButtonPressed() {
    if (Shown(levelCapScreen)) {
        Sound("Back", 3);
        Show(levelCapScreen, false);
        return;
    }
    if (Shown(casualMatchScreen) || Shown(rankedMatchScreen)) {
        // Read once at the start, because the page it looks at is hidden further down.
        const bool casual = Shown(casualMatchScreen);
        Sound("Back", 3);
        Show(casual ? casualSearchButton : rankedSearchButton, true);
        engine::RealTimeMatchService::Current().CancelSearch();
        // Besides clearing the match, this makes a start-up still waiting for its four seconds
        // give up.
        ResetMatchAndRelay();
        if (VelkOnlineMatch::instance) {
            VelkOnlineMatch::instance->knownLobby = engine::Ref<VelkMultiplayerLobby>(this);
        }
        (casual ? searchingForCasualMatch : searchingForRankedMatch) = false;
        Show(casual ? casualMatchScreen : rankedMatchScreen, false);
        Show(mainButtons, true);
        Show(blackBox, true);
        return;
    }
    if (Shown(leaderboardScreen)) {
        Sound("Back", 3);
        waitingForCommunicatorStartupData = false;
        // Stops UpdateLeaderboardRows from filling a page that was still loading when the screen
        // was closed.
        needToUpdateLeaderboards = false;
        Show(mainButtons, true);
        Show(blackBox, true);
        Show(bgBox, true);
        Show(leaderboardScreen, false);
        Show(leaderboardsLoadingLabel, false);
        RemoveLeaderboardRows();
        return;
    }
    // Set before anything is torn down, so that callbacks and button presses arriving until the
    // new scene is loaded do nothing.
    leavingScene = true;
    Sound("Back", 3);
    if (MusicPlayer* music = MusicPlayer::instance.get()) {
        music->StopSpecialBGM();
    }
    engine::RealTimeMatchService::Current().CancelSearch();
    engine::RealTimeMatchService::Current().SetHandlers({});
    engine::SceneManager::LoadScene("VelkTitle");
}

// Only asks for the page. The old rows go at once, and the flag lets UpdateLeaderboardRows build
// the new ones in a later frame, when the values are there.
void VelkMultiplayerLobby::RequestPage(int start) {
    RemoveLeaderboardRows();
    needToUpdateLeaderboards = true;
    if (leaderboards) {
        leaderboards->RequestLeaderboards(start);
    }
}

void VelkMultiplayerLobby::LeaderboardsButtonPressed() {
    if (leavingScene) {
        return;
    }
    Sound("Open", 2);
    Show(mainButtons, false);
    Show(blackBox, false);
    Show(bgBox, false);
    Show(leaderboardScreen, true);
    Show(leaderboardsLoadingLabel, true);
    RequestPage(0);
}

void VelkMultiplayerLobby::Prev100Pressed() {
    if (leavingScene || !leaderboards || leaderboards->startIndex <= 0) {
        return;
    }
    Sound("OLD-CURSOR", 2);
    // Held at 0 when less than a page lies before: from index 40 the previous page starts at 0,
    // not at -60.
    RequestPage(std::max(0, leaderboards->startIndex - 100));
}

void VelkMultiplayerLobby::Next100Pressed() {
    // With 250 entries, index 100 may go on to 200, but from 200 the next page would start at 300
    // and the press is ignored. With exactly 200 entries, index 100 is already the last page.
    if (leavingScene || !leaderboards || leaderboards->startIndex + 100 >= leaderboards->totalCount) {
        return;
    }
    Sound("OLD-CURSOR", 2);
    RequestPage(leaderboards->startIndex + 100);
}

void VelkMultiplayerLobby::RemoveLeaderboardRows() {
    engine::GameObject* slot = leaderboardSlotTemplate.get();
    engine::Transform* parent = slot ? slot->transform().parent() : nullptr;
    if (!parent) {
        return;
    }
    // Every child after the first, stopping at the template itself.
    for (int i = parent->childCount() - 1; i >= 1; --i) {
        // Going from the last child down keeps the remaining indices right even if a row leaves
        // its parent at once. The template is passed over, as the next page is copied from it.
        engine::GameObject& row = parent->GetChild(i)->gameObject();
        if (&row != slot) {
            engine::GameObject::Destroy(&row);
        }
    }
}

// Asked every frame, but builds the rows only once for each request: the flag is cleared at the
// end, and until the values come the waiting branch returns first.
void VelkMultiplayerLobby::UpdateLeaderboardRows() {
    if (!Shown(leaderboardScreen) || !needToUpdateLeaderboards || !leaderboards) {
        return;
    }
    engine::GameObject* slot = leaderboardSlotTemplate.get();
    // An empty page counts as still loading: the notice stays up and both page buttons are
    // disabled, until entries arrive or the screen is closed.
    if (!leaderboards->valuesAvailable || leaderboards->loadedEntries.empty() || !slot) {
        Show(leaderboardsLoadingLabel, true);
        for (engine::Button* button : {prev100.get(), next100.get()}) {
            if (button) {
                button->SetInteractable(false);
            }
        }
        return;
    }
    Show(leaderboardsLoadingLabel, false);
    RemoveLeaderboardRows();
    // The rows stand one under another in the scroll view's content, which grows to hold them; a new
    // page starts scrolled to its top.
    constexpr float kRowPitch = 44.0f;
    if (auto* rows = slot->transform().parent()->gameObject().GetComponent<engine::RectTransform>()) {
        // The width is kept and only the height follows the entries: 100 of them give 4400.
        rows->SetSizeDelta({rows->sizeDelta().x, kRowPitch * static_cast<float>(leaderboards->loadedEntries.size())});
        rows->SetAnchoredPosition({0, 0});
    }
    int index = 0;
    for (const std::string& entry : leaderboards->loadedEntries) {
        engine::GameObject* row = engine::GameObject::Instantiate(*slot, slot->transform().parent());
        row->transform().SetLocalScale({1, 1, 1});
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            // A row is placed by its middle, half a pitch below its upper edge: the first at -22,
            // the second at -66, the third at -110.
            rect->SetAnchoredPosition({0, -kRowPitch * static_cast<float>(index++) - kRowPitch / 2});
        }
        // The copy is switched on explicitly, so the template itself can stay hidden.
        row->SetActive(true);
        if (engine::Transform* label = row->transform().Find("LABEL")) {
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->SetText(entry);
            }
        }
    }
    if (next100) {
        // The same limits as in Next100Pressed and Prev100Pressed, so a button is enabled just
        // when its press would do something.
        next100->SetInteractable(leaderboards->startIndex + 100 < leaderboards->totalCount);
    }
    if (prev100) {
        prev100->SetInteractable(leaderboards->startIndex > 0);
    }
    needToUpdateLeaderboards = false;
}

// The rankers are polled each frame because their values arrive later; until then the labels keep
// their earlier text. A score of 120 at rank 7 reads "120pts - Rank #7", and at rank 0 "120pts -
// Unranked".
void VelkMultiplayerLobby::UpdateScoreLabels() {
    if (localPlayerRanker && localPlayerRanker->knownValuesAvailable) {
        const std::string score = std::to_string(localPlayerRanker->knownScore) + "pts";
        SetLabel(rankedScoreLabel, score + " - " + RankText(localPlayerRanker->knownRank));
        SetLabel(leftScoreLabel, score);
        SetLabel(leftRankLabel, RankText(localPlayerRanker->knownRank));
    }
    if (enemyRanker && enemyRanker->knownValuesAvailable) {
        SetLabel(rightScoreLabel, std::to_string(enemyRanker->knownScore) + "pts");
        SetLabel(rightRankLabel, RankText(enemyRanker->knownRank));
    }
}

void VelkMultiplayerLobby::Update() {
    // The sign-in is updated even while the scene is being left; everything after the test below
    // is not.
    engine::PlayerSignIn::Current().Update();
    if (leavingScene) {
        return;
    }
    // Runs before SearchStep, so an opponent reported during this call stops the count before it
    // can cancel the search or bring in a bot.
    engine::RealTimeMatchService::Current().Update(engine::Time::deltaTime());
    // The lobby drives the match only while it waits for the start-up data; once the battle is
    // opened the flag is clear and this no longer runs.
    if (waitingForCommunicatorStartupData && VelkOnlineMatch::instance) {
        VelkOnlineMatch::instance->UpdateOnlineMatch();
    }
    SearchStep();
    UpdateScoreLabels();
    UpdateLeaderboardRows();
}
