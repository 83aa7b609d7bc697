// The battle's side of an online duel: the turn timer, the opponent's hooks and the finish screen.
#include "battle/BattleAudio.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "combat/StatusRules.h"
#include "content/skills/SkillDatabase.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <cmath>

using BattleAudio::Sound;
using BattleScreens::SetShown;

namespace {
// Seconds. The opponent's clock here runs five longer than a local turn, which leaves time for the
// opponent's own message before this side acts on the silence.
constexpr float kLocalTurn = 45;
constexpr float kOpponentTurn = 50;
// How long before the local turn ends the opponent may already take it: its clock started a little later.
constexpr float kTakeTurnLeeway = 5;
// The finish screen's lines while the server judges a ranked result, and when it did not take it.
constexpr int kJudgementWaitingLine = 41;
constexpr int kJudgementRefusedLine = 42;
} // namespace

// False in an offline battle too, so a caller that needs a human opponent must check for an online
// match as well.
bool VelkBattle::AgainstBot() const {
    return online && online->AgainstBot();
}

// Reads the finish screen itself. The separate flag onlineConcluded is set by OnlineFinish and
// guards against a second finish.
bool VelkBattle::OnlineFinished() const {
    return onlineFinishScreen && onlineFinishScreen->activeSelf();
}

void VelkBattle::SetOnlineStatusLine(int line) {
    if (onlineStatusLabel && online) {
        const int seconds = static_cast<int>(std::trunc(online->turnTimer));
        onlineStatusLabel->SetText(WithValue(Text("ui/multiplayer", line), "XXX", std::to_string(seconds)));
    }
}

// Restarts the clock in full, whatever was left. It doesn't bring back the command boxes; callers
// that need them call ShowLocalBoxes.
void VelkBattle::GiveLocalTurn() {
    if (!online) {
        return;
    }
    online->localPlayerTurn = true;
    online->turnTimer = kLocalTurn;
    SetOnlineStatusLine(1);
}

void VelkBattle::GiveOpponentTurn() {
    if (!online) {
        return;
    }
    online->localPlayerTurn = false;
    online->turnTimer = kOpponentTurn;
    SetOnlineStatusLine(2);
}

// Capture is offered only outside trainer battles, and only where the battle allows it.
void VelkBattle::ShowLocalBoxes() {
    SetShown(actionsBox, true);
    SetShown(skillsBox, true);
    SetShown(captureBox, !trainerBattle && allowCapture);
    SetShown(playerStatusBox, true);
    SetShown(enemyStatusBox, true);
}

// Closes each choice the player could still be making, so that none can be confirmed after the
// turn has run out.
void VelkBattle::HideLocalChoices() {
    HideCommandBoxes();
    SetShown(partyMenu, false);
    SetShown(restingScreen, false);
}

// For commands that carry nothing but their type.
void VelkBattle::SendSimple(const char* type) {
    if (!online) {
        return;
    }
    engine::Json command = engine::Json::MakeObject();
    command.Set("TYPE", type);
    online->SendCommand(command);
}

// Runs once a frame and needs a match unless the finish screen is up. False means the match was
// over before the clock moved; a timeout that ends the match in this call still returns true.
bool VelkBattle::UpdateOnlineTimer() {
    if (OnlineFinished()) {
        SetShown(onlineStatusBox, false);
        // Asks again each frame until the result is judged; ShowOnlineDescription drops the
        // question once it has an answer.
        if (onlineJudgement) {
            ShowOnlineDescription();
        }
        return false;
    }
    if (!AgainstBot()) {
        online->UpdateOnlineMatch();
        // Applying a command can end the match (the finish screen) or the battle itself.
        if (!online || OnlineFinished()) {
            return false;
        }
    }
    online->turnTimer -= engine::Time::deltaTime();
    if (online->turnTimer >= 0) {
        SetOnlineStatusLine(online->localPlayerTurn ? 1 : 2);
        return true;
    }
    if (online->localPlayerTurn) {
        myInactiveTurns += 1;
        const Unit* mine = PlayerUnit();
        HideLocalChoices();
        // The first lapse only costs the turn. A second one, or a first with no living monster on
        // stage, loses the match.
        if (myInactiveTurns == 1 && mine && mine->hp > 0) {
            SendSimple("GIVE_TURN");
            GiveOpponentTurn();
            // The pause comes before the turn is closed as if the player's move had ended.
            After(1.2f, [this] { SkillExecutionFinished(true); });
        } else {
            SendSimple("INACTIVE");
            OnlineFinish(false, 5, false);
        }
        return true;
    }
    const Unit* theirs = EnemyUnit();
    HideLocalChoices();
    // A missing or fainted monster means the opponent let the time for a replacement pass, which
    // loses at once, without the single lapse allowed below.
    if (!theirs || theirs->hp <= 0) {
        SendSimple("WIN_FOR_NOT_CHOOSING_REPLACEMENT");
        OnlineFinish(true, 3, false);
        return true;
    }
    enemyInactiveTurns += 1;
    // The count also grows in OnlineOpponentInactiveGaveTurn, so a turn the opponent gave up
    // earlier makes this lapse the second and wins the match.
    if (enemyInactiveTurns == 1) {
        SendSimple("TAKE_TURN");
        GiveLocalTurn();
        ShowLocalBoxes();
    } else {
        OnlineFinish(true, 3, false);
    }
    return true;
}

void VelkBattle::OnlineFinish(bool victory, int reasonLine, bool stopMusicAtOnce) {
    // The first result stands. A timeout and a late command can both try to end the match, and the
    // second would otherwise count points again.
    if (!online || onlineConcluded) {
        return;
    }
    onlineConcluded = true;
    HideCommandBoxes();
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
    SetShown(onlineFinishScreen, true);
    if (MusicPlayer* music = BattleAudio::Player()) {
        // Only a victory can cut the music at once; a defeat fades it over a second whatever the
        // flag says.
        if (victory && stopMusicAtOnce) {
            music->StopSpecialBGM();
        } else {
            music->FadeOutSpecialBGM(1.0f);
        }
    }
    if (victory) {
        Sound("VictoryFanfare", 0);
        // The theme waits two seconds for the fanfare. The player is looked up again when the time
        // comes, as it may be gone by then.
        After(2.0f, [] {
            if (MusicPlayer* music = BattleAudio::Player()) {
                music->PlaySpecialBGM("X-THEME-VICTORY");
            }
        })->SetId(kFanfareGroup);
    } else {
        Sound("GAMEOVER", 3);
    }
    const int points = victory ? online->ExecuteVictory() : online->ExecuteDefeat();
    const int pointsLine = online->rankedMatch ? (victory ? 6 : 7) : 39;
    // Ranked points are the server's to give: the screen promises none it has not taken.
    onlineJudgement = online->rankedMatch ? online->ResultJudgement() : nullptr;
    // Zero or a negative line means no reason is shown.
    onlineReasonText = reasonLine > 0 ? Text("ui/multiplayer", reasonLine) : std::string();
    onlinePointsText = WithValue(Text("ui/multiplayer", pointsLine), "XXX", std::to_string(points));
    if (onlineFinishResultLabel) {
        onlineFinishResultLabel->SetText(engine::Utf8::ToUpper(Text("ui/multiplayer", victory ? 9 : 10)));
    }
    ShowOnlineDescription();
    online->ConcludeBattle();
}

// Builds the finish text, at first from OnlineFinish and then once a frame while the judgement is
// waiting. With no judgement to ask for, the points count as taken.
void VelkBattle::ShowOnlineDescription() {
    const BattleMatchLink::Judgement judgement =
        onlineJudgement ? onlineJudgement() : BattleMatchLink::Judgement::Taken;
    if (judgement != BattleMatchLink::Judgement::Waiting) {
        // Dropping the question here is what ends the polling in UpdateOnlineTimer.
        onlineJudgement = nullptr;
    }
    std::string description = onlinePointsText;
    if (judgement == BattleMatchLink::Judgement::Waiting) {
        description = Text("ui/multiplayer", kJudgementWaitingLine);
    } else if (judgement == BattleMatchLink::Judgement::NotTaken) {
        description = Text("ui/multiplayer", kJudgementRefusedLine);
    }
    if (!onlineReasonText.empty()) {
        description = onlineReasonText + "\n" + description;
    }
    if (onlineFinishDescriptionLabel) {
        onlineFinishDescriptionLabel->SetText(engine::Utf8::ToUpper(description));
    }
}

// Hands over the turn and the clock only; the command boxes stay as they are.
void VelkBattle::GrantMeOnlineTun() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    GiveLocalTurn();
}

void VelkBattle::OnlineOpponentResting() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    // The opponent's rest is applied to this side's copy of its monster, so later cost checks see
    // the restored points.
    if (Unit* theirs = EnemyUnit()) {
        StatusRules::Rest(*theirs);
    }
    ShowLocalBoxes();
    GiveLocalTurn();
    FloatingLabel(false, Text("ui/battle", 36), {1, 1, 0, 0}, ConvertFontSize(55), {-200, -100, 0}, 100, 2);
}

void VelkBattle::OnlineOpponentInactiveGaveTurn() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    // Shares the count with the local timeout, so a given-up turn uses the opponent's one allowed
    // lapse.
    enemyInactiveTurns += 1;
    ShowLocalBoxes();
    GiveLocalTurn();
}

void VelkBattle::OnlineOpponentTookTurn() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    HideCommandBoxes();
    SetShown(partyMenu, false);
    GiveOpponentTurn();
}

void VelkBattle::OnlineOpponentBlockedByStatusEffect() {
    Unit* theirs = EnemyUnit();
    if (!IsOnline() || !theirs) {
        return;
    }
    float delay = 0;
    const bool confused = theirs->currentStatusEffect && theirs->currentStatusEffect->name == "CONFUSE";
    // Confusion is played out before the turn is assigned, because the monster's health afterwards
    // decides who gets it. Other effects can pass the turn first.
    if (confused) {
        // Confusion may knock the unit out; then its side keeps the turn to pick a replacement.
        delay = InterpretStatusEffect(false, false, true, false);
        if (theirs->hp <= 0) {
            GiveOpponentTurn();
        } else {
            GiveLocalTurn();
        }
    } else {
        GiveLocalTurn();
        delay = InterpretStatusEffect(false, false, true, false);
    }
    // Holding the unit keeps it alive through the delay and ties the check to this monster, even
    // if another has taken its place.
    std::shared_ptr<Unit> unit = EnemyUnitShared();
    After(delay, [this, unit, confused] {
        // After a knockout by confusion the turn isn't closed here; it waits for the replacement.
        if (!confused || (unit && unit->hp > 0)) {
            SkillExecutionFinished(false);
        }
    });
}

void VelkBattle::OnlineOpponentWinsIDidntPickAReplacement() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    const Unit* mine = PlayerUnit();
    // The opponent's claim is checked against this side's own monster: if it still stands, the
    // claim is false and this side wins.
    if (!mine || mine->hp <= 0) {
        OnlineFinish(false, 5, false);
    } else {
        OnlineFinish(true, 3, false);
    }
}

void VelkBattle::OnlineOpponentInactive() {
    if (!IsOnline() || OnlineFinished()) {
        return;
    }
    OnlineFinish(true, 3, true);
}

void VelkBattle::LoseByApplicationSuspension() {
    if (!IsOnline()) {
        return;
    }
    HideLocalChoices();
    // OnlineFinish ignores a second result, so no check for a finished match is needed first.
    OnlineFinish(false, 4, false);
}

void VelkBattle::OnlineFinishOKPressed() {
    if (IsOnline() && lobbyReturn) {
        lobbyReturn();
    }
}

bool VelkBattle::OnlineOpponentsTurn() const {
    return IsOnline() && !onlineConcluded && !online->localPlayerTurn;
}

bool VelkBattle::OnlineOpponentHasSkill(int skillID) const {
    const Unit* theirs = EnemyUnit();
    // Zero means no skill, so it is refused even if a slot holds it.
    return skillID != 0 && theirs && theirs->HasSkillEquipped(skillID);
}

bool VelkBattle::OnlineOpponentMaySummon(int index, bool forced) const {
    if (!IsOnline() || onlineConcluded || !enemyParty || index < 0 ||
        index >= static_cast<int>(enemyParty->units.size())) {
        return false;
    }
    const Unit& unit = *enemyParty->units[static_cast<std::size_t>(index)];
    // A forced summon may name the monster already on stage; a free one must pick another. Both
    // need it alive.
    return unit.hp > 0 && (forced || index != enemyMonsterIndex);
}

bool VelkBattle::OnlineTakeTurnDue() const {
    // A local turn starts at 45, so this turns true once about 40 seconds have passed.
    return IsOnline() && !onlineConcluded && online->localPlayerTurn && online->turnTimer <= kTakeTurnLeeway;
}

bool VelkBattle::OnlineOpponentBlocked() const {
    const Unit* theirs = EnemyUnit();
    return theirs && StatusRules::BlocksMove(*theirs);
}

// Checks and pays in one step. On false nothing has been taken.
bool VelkBattle::OnlineOpponentPaysFor(int skillID) {
    Unit* theirs = EnemyUnit();
    const SkillDatabase::Entry skill = SkillDatabase::get(skillID);
    if (!theirs || !skill || theirs->mp < skill->cost) {
        return false;
    }
    theirs->mp -= skill->cost;
    return true;
}

bool VelkBattle::OnlineOpponentMustReplace() const {
    const Unit* theirs = EnemyUnit();
    return !theirs || theirs->hp <= 0;
}

bool VelkBattle::OnlineReplacementTimeRanOut() const {
    // With a living monster on stage the clock plays no part.
    const Unit* mine = PlayerUnit();
    return (mine && mine->hp > 0) || OnlineTakeTurnDue();
}

void VelkBattle::OnlineOpponentMoveFailed(const std::string& why) {
    engine::Log::Warning("[VelkBattle] the opponent's command breaks the rules (" + why + "); it is a failed move");
    GrantMeOnlineTun();
    // PerformSkill marks the stage busy before a real move, and the failed move takes the same
    // state into SkillExecutionFinished.
    stageBusy = true;
    SkillExecutionFinished(false);
}
