// The battle's creation, start-up, per-frame step and teardown.
#include "battle/VelkBattle.h"

#include "battle/BattleAudio.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/input/Gyroscope.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/cache/VelkCache.h"

std::string VelkBattle::backgroundToUse;
// A negative value means no capture lesson is running; zero or more turns on the arrows, the hint
// and the golden trap check.
int VelkBattle::tutorial = -1;
bool VelkBattle::canShowEnemyPartySize = true;
engine::Vector3 VelkBattle::abstractLinesMovement{50, 0, 0};
engine::Vector3 VelkBattle::abstractRayAMovement{30, 0, 0};
engine::Vector3 VelkBattle::abstractRayBMovement{40, 0, 0};

using BattleScreens::Grey;
using BattleScreens::SetShown;

VelkBattle::VelkBattle() = default;
VelkBattle::~VelkBattle() = default;

void VelkBattle::Awake() {
    engine::Gyroscope::SetEnabled(true);
    // Taken as the battle is created, before the player can use an item, so it holds the backpack
    // as it was before the fight.
    inventoryBackup = Inventory::GetJSONData();
    if (VelkSaveData::current) {
        gyroEnabled = VelkSaveData::current->settingsGyroscope;
        if (lowHPSource) {
            lowHPSource->SetVolume(VelkSaveData::current->settingsSFXVolume);
        }
    }
    RunningIPhoneX = VelkSaveData::RunningIPhoneX();
    HideCommandBoxes();
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
}

// The order matters: the match is taken first because IsOnline reads it, then come the rules, the
// parties and the reward lists, and only then the summons and the first turn.
void VelkBattle::Start() {
    online = nullptr;
    if (incomingOnlineBattle) {
        trainerBattle = true;
        online = std::move(incomingMatch);
        SetShown(onlineStatusBox, true);
        if (onlineStatusLabel) {
            onlineStatusLabel->SetText("");
        }
        if (online) {
            lobbyReturn = online->LobbyReturn();
            if (playerOnlineUsernameLabel) {
                playerOnlineUsernameLabel->SetText(online->player.Alias);
                playerOnlineUsernameLabel->gameObject().SetActive(true);
            }
            if (enemyOnlineUsernameLabel) {
                enemyOnlineUsernameLabel->SetText(online->enemy.Alias);
                enemyOnlineUsernameLabel->gameObject().SetActive(true);
            }
        }
    }
    incomingOnlineBattle = false;
    if (tutorial >= 0) {
        After(2.3f, [this] { ShowTutorialArrows(); });
    }
    allowRun = allowCapture = allowItems = true;
    allowDefeat = false;
    // An online battle ignores any opener and keeps the four defaults set just above.
    BattleOpener* opener = IsOnline() ? nullptr : BattleOpener::Current();
    if (opener) {
        const BattleOpener::Rules rules = opener->TakeRules();
        allowRun = rules.allowRun;
        allowCapture = rules.allowCapture;
        allowItems = rules.allowItems;
        allowDefeat = rules.allowDefeat;
    }
    if (trainerBattle || tutorial >= 0 || !allowRun) {
        Grey(runButtonDisplay);
    }
    if (IsOnline() || !allowItems) {
        Grey(inventoryButtonDisplay);
    }
    const bool lowMemory = VelkSaveData::LowMemoryMode();
    // Seconds per frame: IDLE runs at no more than 25 frames a second, or 20 in low memory mode,
    // while a HIT frame stays for 0.65 s.
    const std::map<std::string, float> frameLimits = {
        {"IDLE", lowMemory ? 0.05f : 0.04f}, {"ATTACK", lowMemory ? 0.045f : 0.04f}, {"HIT", 0.65f}};
    playerAnimator = MonsterAnimator(playerDisplay, nullptr, frameLimits);
    enemyAnimator = MonsterAnimator(enemyDisplay, nullptr, frameLimits);
    if (playerDisplay) {
        // Place and scale are read before the first summon, so they record the layout the battle
        // started with.
        originalPlayerLocalPosition = playerDisplay->transform().localPosition();
        originalPlayerLocalScale = playerDisplay->transform().localScale();
    }
    if (enemyDisplay) {
        originalEnemyLocalPosition = enemyDisplay->transform().localPosition();
        originalEnemyLocalScale = enemyDisplay->transform().localScale();
    }
    if (VelkSaveData::current) {
        // This pointer shares ownership of the whole save but points at the party inside it.
        // Changes to the units therefore reach the live save, and the save cannot be freed while
        // the battle holds its party.
        playerParty = std::shared_ptr<Party>(VelkSaveData::current, &VelkSaveData::current->playerParty);
    }
    // With neither a match nor an opener the enemy party stays null, which counts as a side with
    // no living unit further down.
    enemyParty = IsOnline() ? online->enemyParty : (opener ? opener->IncomingEnemyParty() : nullptr);
    const bool shareOn = ExperienceShareEquipped();
    const int playerCount = playerParty ? static_cast<int>(playerParty->units.size()) : 0;
    const int enemyCount = enemyParty ? static_cast<int>(enemyParty->units.size()) : 0;
    experienceRewards.assign(static_cast<std::size_t>(playerCount), 0);
    battleParticipation.clear();
    for (int e = 0; e < enemyCount; ++e) {
        // Indexing creates an entry for every enemy, even when sharing is off. With two player
        // units and three enemies, sharing gives each of the keys 0 to 2 the list 0, 1; otherwise
        // the three lists start empty.
        std::vector<int>& list = battleParticipation[e];
        for (int p = 0; shareOn && p < playerCount; ++p) {
            list.push_back(p);
        }
    }
    LoadBackground();
    const int firstPlayer = playerParty ? playerParty->firstLivingUnitIndex() : -1;
    const int firstEnemy = enemyParty ? enemyParty->firstLivingUnitIndex() : -1;
    if (VelkSaveData::current) {
        // Set before anything is decided, so while the fight runs a true value does not mean it
        // was won.
        VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
    }
    // When neither side has a living unit the player loses, since only the player's index decides
    // the result. Returning here also means FirstTurn is not scheduled.
    if (firstPlayer < 0 || firstEnemy < 0) {
        EndWithoutFight(firstPlayer >= 0);
        return;
    }
    SummonBattler(true, firstPlayer, false, false, false);
    SummonBattler(false, firstEnemy, false, false, false);
    if (IsOnline()) {
        // The party can be dereferenced here, and later in FirstTurn, because a null one gives
        // firstPlayer -1 and has already left through the return above.
        if (online->DoesCurrentPlayerGetTheFirstTurn(*playerParty)) {
            GiveLocalTurn();
        } else {
            GiveOpponentTurn();
        }
    }
    After(1.5f, [this] { FirstTurn(); });
    After(5.0f, [] { VelkCache::ClearAll(); });
    ArrangeForKeys();
}

// Owning an item is not enough: it must be equipped with an amount of at least 1. Either of the
// two items gives the same yes.
bool VelkBattle::ExperienceShareEquipped() {
    for (const char* item : {"EXP-SHARE", "EXP-SHARE-WEAK"}) {
        const InventoryEntry* entry = Inventory::Get(item);
        if (entry && entry->amount() >= 1 && entry->equipped()) {
            return true;
        }
    }
    return false;
}

void VelkBattle::EndWithoutFight(bool playerWins) {
    // A side with no unit able to fight cannot summon one: the battle ends at once, lost or won by the other.
    engine::Log::Warning(std::string("[VelkBattle] the ") + (playerWins ? "enemy's" : "player's") +
                         " party has no unit that can fight; the battle ends at once");
    if (IsOnline()) {
        OnlineFinish(playerWins, 0, false);
    } else if (playerWins) {
        PerformVictory();
    } else {
        OfflineDefeat();
    }
}

void VelkBattle::ShowTutorialArrows() {
    // Checked again because this runs 2.3 s after the start, while FirstTurn, at 1.5 s, may
    // already have cancelled the lesson.
    if (tutorial < 0) {
        return;
    }
    SetShown(tutorialScreen, true);
    if (!tutorialScreen) {
        return;
    }
    for (const auto& [name, lift] : {std::pair{"Arrow1", -40.0f}, {"Arrow2", 40.0f}}) {
        engine::Transform* arrow = tutorialScreen->transform().Find(name);
        if (!arrow) {
            continue;
        }
        // Each loop undoes its own shift, so the arrows do not drift: from y 100, Arrow1 goes to
        // 60 and back within a second while Arrow2 goes to 140 and back.
        auto bob = NewSequence();
        bob->Append(engine::TransformTweens::LocalMoveY(*arrow, lift, 0.5f)->SetRelative());
        bob->Append(engine::TransformTweens::LocalMoveY(*arrow, -lift, 0.5f)->SetRelative());
        bob->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    }
}

// Decides who acts first, 1.5 s after the start. When the other side opens, the local side is
// treated as having just moved, so the normal hand-over starts the opponent's turn and the command
// boxes are not shown here.
void VelkBattle::FirstTurn() {
    if (IsOnline()) {
        if (!online->DoesCurrentPlayerGetTheFirstTurn(*playerParty)) {
            // The opening counts as the local move: its hand-over ends the busy stage.
            After(2.5f, [this] { SkillExecutionFinished(true); });
            return;
        }
        // Only the local opening frees the stage at once; on the other path it stays busy until
        // the hand-over.
        stageBusy = false;
    } else if (tutorial >= 0 && !CaptureLessonPlayable()) {
        // Only a golden trap is allowed in the lesson: without one the battle could never end.
        engine::Log::Warning("[VelkBattle] the capture lesson needs a golden trap to throw and there is none; "
                             "the battle ends as a run");
        // Cleared before the run is carried out, so the pending arrows find no lesson and stay
        // hidden.
        tutorial = -1;
        SetShown(runScreen, true);
        RunYesPressed();
        return;
    } else if (tutorial < 0 && VelkSaveData::current && VelkSaveData::current->settingsSpeedStat) {
        const Unit* player = PlayerUnit();
        const Unit* enemy = EnemyUnit();
        // Only a strictly slower player gives up the opening: speed 10 against 12 lets the enemy
        // start, while 12 against 12 leaves the first move to the player.
        if (player && enemy && player->speed < enemy->speed) {
            After(1.5f, [this] { SkillExecutionFinished(true); });
            return;
        }
    }
    ShowCommandBoxes();
    SetShown(enemyStatusBox, true);
}

// Repeats the conditions under which ShowCommandBoxes shows the capture box, and adds the need for
// at least one golden trap.
bool VelkBattle::CaptureLessonPlayable() const {
    return !trainerBattle && allowCapture && VelkSaveData::current && VelkSaveData::current->GetGoldenTraps() >= 1;
}

void VelkBattle::RefusePress() {
    BattleAudio::Sound("OLD-ERROR", 0);
    if (tutorial < 0 || !tutorialHint) {
        return;
    }
    if (auto* label = tutorialHint->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(Text("ui/battle", 56));
    }
    SetShown(tutorialScreen, true);
    SetShown(tutorialHint, true);
}

void VelkBattle::OnDestroy() {
    engine::Tweens::Kill(kLoopGroup);
    engine::Tweens::Kill(kPostBattleGroup);
    engine::Tweens::Kill(kCoinsGroup);
}

void VelkBattle::ShowCommandBoxes() {
    SetShown(actionsBox, true);
    SetShown(skillsBox, true);
    SetShown(playerStatusBox, true);
    SetShown(captureBox, !trainerBattle && allowCapture);
}

// Leaves the player's status box as it is, although ShowCommandBoxes shows it, so it can stay
// visible during moves. Awake has to hide it separately for this reason.
void VelkBattle::HideCommandBoxes() {
    SetShown(actionsBox, false);
    SetShown(skillsBox, false);
    SetShown(captureBox, false);
}

// The pointer is borrowed from the party. Code that needs the unit after a delay should hold the
// one from PlayerUnitShared instead.
Unit* VelkBattle::PlayerUnit() const {
    if (!playerParty || playerMonsterIndex < 0 || playerMonsterIndex >= static_cast<int>(playerParty->units.size())) {
        return nullptr;
    }
    return playerParty->units[playerMonsterIndex].get();
}

Unit* VelkBattle::EnemyUnit() const {
    if (!enemyParty || enemyMonsterIndex < 0 || enemyMonsterIndex >= static_cast<int>(enemyParty->units.size())) {
        return nullptr;
    }
    return enemyParty->units[enemyMonsterIndex].get();
}

std::shared_ptr<engine::Sequence> VelkBattle::NewSequence() {
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this, &gameObject());
    return sequence;
}

// With zero or less the callback has finished before this returns, so a caller must have its state
// ready beforehand. The sequence returned is then empty; with 1.5 the call returns first and the
// callback follows.
std::shared_ptr<engine::Sequence> VelkBattle::After(float seconds, std::function<void()> callback) {
    auto sequence = NewSequence();
    if (seconds <= 0) {
        // A step due now runs now, so chains of zero delays take no extra frames.
        callback();
        return sequence;
    }
    sequence->InsertCallback(seconds, std::move(callback));
    return sequence;
}

// PlayerUnit checks the party and the index first, so the subscript is in range. The copy keeps
// the unit alive even if the party drops it.
std::shared_ptr<Unit> VelkBattle::PlayerUnitShared() const {
    return PlayerUnit() ? playerParty->units[static_cast<std::size_t>(playerMonsterIndex)] : nullptr;
}

std::shared_ptr<Unit> VelkBattle::EnemyUnitShared() const {
    return EnemyUnit() ? enemyParty->units[static_cast<std::size_t>(enemyMonsterIndex)] : nullptr;
}
