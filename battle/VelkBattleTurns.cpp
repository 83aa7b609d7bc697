// The end of a move: status ticks, the enemy's move, faints, the player's turn and the defeat.
#include "battle/BattleAudio.h"
#include "battle/BattleDice.h"
#include "battle/BattleEffects.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "battle/VelkGameOver.h"
#include "combat/BattleRules.h"
#include "combat/StatusRules.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <iterator>
#include <vector>

using BattleAudio::Sound;
using BattleScreens::SetShown;

// How each status shows at its holder's tick.
struct VelkBattle::StatusShow {
    // Must be upper case: InterpretStatusEffect upper-cases the unit's status name before
    // comparing it with this one.
    std::string_view name;
    const char* sound;
    int effect;
    int textLine;
    bool hit;        // the picture plays "HIT" from frame 0
    float holdFirst; // negative timer holding the first "HIT" frame longer
    float impactAt;  // seconds until the impact effect of a damaging status
};
namespace {
constexpr VelkBattle::StatusShow kStatusShows[] = {
    {"SLEEP", "EFFECT_SLEEP", 1001, 43, false, 0, 0},
    {"PARALYZE", "EFFECT_PARALYZE", 1002, 40, true, 0, 0},
    {"CONFUSE", "EFFECT_SLEEP", 1003, 42, true, -0.6f, 0.35f},
    {"POISON", "EFFECT_POISON", 1004, 38, true, -0.75f, 0.55f},
    {"BIND", "EFFECT_BIND", 1006, 44, true, 0, 0},
    {"FREEZE", "SKILLS/55_FROST_BITE", 1007, 41, true, 0, 0},
    {"BURN", "EFFECT_BURN", 1305, 39, true, -1.0f, 0.75f},
};
// Seconds the next turn waits for a status tick. It must stay above the largest impactAt in the
// table, 0.75 for BURN, so that the impact and a faint it brings start before the turn passes on.
constexpr float kTickTime = 1.85f;

// An item counts only if the inventory holds at least one and it is marked equipped; an item
// without an entry counts as not equipped.
bool Equipped(const char* item) {
    const InventoryEntry* entry = Inventory::Get(item);
    return entry && entry->amount() >= 1 && entry->equipped();
}

// Both ends are included. The value 1, which OfflineDefeat writes back after use, lies outside the
// range and so means that no switch is pending.
bool WardenSwitch(int id) {
    return id >= 100 && id <= 990;
}
} // namespace

// Passes the turn on after a move by the side given in ally. The other side's status ticks first,
// and its turn starts once the delay returned by InterpretStatusEffect has run out, which is 0
// when there is nothing to show. stageBusy is cleared only then, just before the turn begins.
void VelkBattle::SkillExecutionFinished(bool ally) {
    engine::Resources::ReleaseUnused();
    RefreshStatusBoxes();
    SetShown(bottomBar, false);
    if (ally) {
        const Unit* enemy = EnemyUnit();
        // Copied before the tick, because the tick may remove the status. A SLEEP that ends on
        // this very tick therefore still costs the enemy its move in EnemyTurn.
        const std::string recent = enemy && enemy->currentStatusEffect ? enemy->currentStatusEffect->name : "";
        const float delay = InterpretStatusEffect(false, true, IsOnline() && AgainstBot(), false);
        After(delay, [this, recent] {
            stageBusy = false;
            EnemyTurn(recent);
        });
    } else {
        const float delay = InterpretStatusEffect(true, true, false, false);
        After(delay, [this] {
            stageBusy = false;
            PlayerTurn();
        });
    }
}

// Decides what follows once the enemy's status has ticked. A living enemy loses its move to a
// blocking status or performs a drawn skill; a fainted one leads to its rewards and then to the
// next unit or the victory. Against a person online no skill is drawn here.
void VelkBattle::EnemyTurn(const std::string& recentStatus) {
    std::shared_ptr<Unit> enemy = EnemyUnitShared();
    if (enemy && enemy->hp > 0) {
        const std::string recent = engine::Utf8::ToUpper(recentStatus);
        if (recent == "CONFUSE" || recent == "SLEEP" || recent == "PARALYZE" || recent == "FREEZE" ||
            recent == "BIND") {
            // The opponent's own device reports a person's blocked move.
            if (!IsOnline() || AgainstBot()) {
                // Treats the blocked move as a finished one, so the player's status ticks and
                // PlayerTurn follows.
                SkillExecutionFinished(false);
            }
            return;
        }
        if (IsOnline() && !AgainstBot()) {
            return;
        }
        // The draw is among the filled slots, so a gap between them never picks an empty one.
        std::vector<int> known;
        std::copy_if(enemy->skills.begin(), enemy->skills.end(), std::back_inserter(known),
                     [](std::int32_t slot) { return slot != 0; });
        if (known.empty()) {
            engine::Log::Warning("[VelkBattle] " + enemy->name + " has no skill and loses its move");
            SkillExecutionFinished(false);
            return;
        }
        // The result of the draw is used as an index into known, so count itself must stay out of
        // the drawn range.
        const int count = static_cast<int>(known.size());
        int id = known[static_cast<std::size_t>(BattleDice::Integer("ENEMY_SKILL", 0, count))];
        // Up to three redraws make a repeat of the last skill less likely but still possible. With
        // a single known skill the redraws change nothing and it is used again, so the loop cannot
        // hang.
        for (int redraw = 0; redraw < 3 && id == lastEnemySkillID; ++redraw) {
            id = known[static_cast<std::size_t>(BattleDice::Integer("ENEMY_SKILL", 0, count))];
        }
        PerformSkill(false, id, 0);
        return;
    }
    const int next = enemyParty ? enemyParty->firstLivingUnitIndex() : -1;
    if (IsOnline()) {
        if (next < 0) {
            OnlineFinish(true, 0, false);
        } else if (AgainstBot()) {
            After(0.5f, [this, next] { SummonBattler(false, next, true, true, true); });
        }
        return;
    }
    // Added up over the battle for each offline enemy that faints; PerformVictory pays out the
    // sum.
    coinsToEarn += BattleDice::Integer("COINS", 130, 280);
    // Has to come before SummonBattler, since it reads the enemy unit and enemyMonsterIndex while
    // they still stand for the fainted one.
    ShareExperience();
    if (next < 0) {
        if (VelkSaveData::current) {
            VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
        }
        PerformVictory();
        return;
    }
    SummonBattler(false, next, true, false, false);
    // Goes on as if the player had just moved, so the newly summoned enemy takes its turn first.
    // The three seconds leave time for its entrance.
    After(3.0f, [this] { SkillExecutionFinished(true); });
}

// Credits the fainted enemy's experience to the units recorded for it in battleParticipation. The
// amounts only pile up in experienceRewards, indexed by party position; GrantExperience turns them
// into unit experience after the battle.
void VelkBattle::ShareExperience() {
    const Unit* fainted = EnemyUnit();
    const auto participants = battleParticipation.find(enemyMonsterIndex);
    if (!fainted || participants == battleParticipation.end() || participants->second.empty()) {
        return;
    }
    const std::vector<int>& list = participants->second;
    const int n = static_cast<int>(list.size());
    const BattleRules::ExperienceShare share = BattleRules::ShareFor(fainted->level, n);
    const bool full = Equipped("EXP-SHARE");
    const bool weak = Equipped("EXP-SHARE-WEAK");
    for (const int u : list) {
        if (u < 0 || u >= static_cast<int>(experienceRewards.size())) {
            continue;
        }
        // EXP-SHARE takes precedence over EXP-SHARE-WEAK, and the weak one matters only with two
        // or more participants. With n = 2 and only the weak one equipped each gets share.twice;
        // with n = 1 it gets share.single.
        experienceRewards[static_cast<std::size_t>(u)] +=
            full ? share.full : (weak && n > 1 ? share.twice : share.single);
    }
}

// Opens the command boxes while the active unit stands. If it has fainted, the party box is opened
// with true as long as another unit lives; with none left the battle is lost, online through
// OnlineFinish and offline through OfflineDefeat.
void VelkBattle::PlayerTurn() {
    const Unit* unit = PlayerUnit();
    if (unit && unit->hp > 0) {
        SetShown(skillsBox, true);
        SetShown(actionsBox, true);
        SetShown(captureBox, !trainerBattle && allowCapture);
        return;
    }
    if (playerParty && playerParty->firstLivingUnitIndex() >= 0) {
        PartyButtonPressed(true);
        return;
    }
    if (IsOnline()) {
        OnlineFinish(false, 0, false);
        return;
    }
    OfflineDefeat();
}

// Puts the party and the inventory back for a lost battle: effects and buffers go, the units are
// restored, and items used in the battle return with the backup. OfflineDefeat and
// FakeDefeatPressed share it.
void VelkBattle::UndoBattleForDefeat() {
    if (playerParty) {
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
        playerParty->restoreAllUnits();
    }
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, false);
    }
    Inventory::LoadFromJSONData(inventoryBackup);
}

// Undoes the battle, fades to black and leaves the screen about 2.4 seconds later (0.2 + 2.0 +
// 0.2). Where it goes depends on allowDefeat: back to the opener, or to the game over scene.
void VelkBattle::OfflineDefeat() {
    UndoBattleForDefeat();
    if (solidLayer) {
        solidLayer->SetColor({0, 0, 0, 0});
        solidLayer->gameObject().SetActive(true);
    }
    if (MusicPlayer* music = BattleAudio::Player()) {
        music->FadeOutMapBGM(1.0f);
        music->FadeOutSpecialBGM(1.0f);
    }
    auto fade = NewSequence();
    fade->AppendInterval(0.2f);
    if (solidLayer) {
        fade->Append(engine::ColorTweens::Alpha(*solidLayer, 1.0f, 2.0f));
    } else {
        // Keeps the same length without a layer to fade, so the music still has its second to fade
        // out.
        fade->AppendInterval(2.0f);
    }
    fade->AppendInterval(0.2f);
    fade->AppendCallback([this] {
        const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
        const int warden = save ? save->temporaryWardenSwitch : 1;
        // A defeat that is allowed counts as won for the story: the switch that
        // UndoBattleForDefeat has just cleared is set again, and a pending warden switch is turned
        // on.
        if (allowDefeat) {
            if (save) {
                save->SetGlobalSwitch(kBattleWonSwitch, true);
                if (WardenSwitch(warden)) {
                    engine::Log::Info("VICTORY WARDEN SWITCH: " + std::to_string(warden));
                    save->SetGlobalSwitch(warden, true);
                    save->temporaryWardenSwitch = 1;
                }
            }
            if (BattleOpener* opener = BattleOpener::Current()) {
                opener->BattleFinished();
            }
            return;
        }
        // On a real game over the pending warden switch is turned off instead, then forgotten by
        // writing 1.
        if (save && WardenSwitch(warden)) {
            engine::Log::Info("GAME OVER WARDEN SWITCH: " + std::to_string(warden));
            save->SetGlobalSwitch(warden, false);
            save->temporaryWardenSwitch = 1;
        }
        engine::SceneManager::LoadScene(VelkGameOver::SceneName());
    });
}

// Runs one status tick for a side's active unit and returns the seconds the caller should wait: 0
// for a missing or fainted unit, for no status or for one that StepDuration ends, otherwise
// kTickTime. A status missing from kStatusShows has no show but still takes that time.
float VelkBattle::InterpretStatusEffect(bool ally, bool decreaseTimer, bool tryingToPerformMove,
                                        bool fromAllySkillExecutionFinished) {
    std::shared_ptr<Unit> unit = ally ? PlayerUnitShared() : EnemyUnitShared();
    if (!unit || unit->hp <= 0 || !unit->currentStatusEffect) {
        return 0;
    }
    if (decreaseTimer && !StatusRules::StepDuration(*unit)) {
        RefreshStatusBoxes();
        return 0;
    }
    const std::string name = engine::Utf8::ToUpper(unit->currentStatusEffect->name);
    const StatusShow* show = nullptr;
    for (const StatusShow& candidate : kStatusShows) {
        if (candidate.name == name) {
            show = &candidate;
        }
    }
    if (show) {
        ShowStatusTick(ally, unit, *show, tryingToPerformMove);
    }
    // The delayed part of the show holds the unit and a copied burn flag, not the status, so the
    // status can be removed here before the impact plays.
    if (!unit->currentStatusEffect || unit->currentStatusEffect->duration < 1) {
        unit->RemoveStatusEffects();
        RefreshStatusBoxes();
    }
    return kTickTime;
}

// Plays the sound, effect, label and "HIT" picture of a status at once, then applies its damage if
// it has any. The HP falls immediately, while the picture reacts only after impactAt seconds.
void VelkBattle::ShowStatusTick(bool ally, const std::shared_ptr<Unit>& unit, const StatusShow& show,
                                bool tryingToPerformMove) {
    Sound(show.sound, 1);
    const engine::Ref<engine::Image>& picture = ally ? playerDisplay : enemyDisplay;
    const engine::Vector3 at = Raised(picture ? picture->transform().position() : engine::Vector3{});
    if (topAnimationsPanel) {
        BattleEffects::Play(topAnimationsPanel->transform(), BehindPanel(), at, show.effect, ally, ally);
    }
    FloatingLabel(ally, Text("ui/battle", show.textLine), {1, 1, 1, 0}, ConvertFontSize(55),
                  {ally ? 200.0f : -200.0f, -100, 0}, 100, 2);
    RefreshStatusBoxes();
    MonsterAnimator& animator = ally ? playerAnimator : enemyAnimator;
    if (show.hit) {
        animator.Play("HIT", show.holdFirst);
    }
    if (!StatusRules::Damages(*unit, tryingToPerformMove, IsOnline())) {
        return;
    }
    StatusRules::ApplyTick(*unit, tryingToPerformMove, IsOnline());
    RefreshStatusBoxes();
    const bool burn = show.name == "BURN";
    // The shared pointer keeps the unit alive until the impact, and its HP is read only then to
    // choose between the faint and the blink.
    After(show.impactAt, [this, ally, unit, at, burn] {
        if (topAnimationsPanel) {
            BattleEffects::Play(topAnimationsPanel->transform(), BehindPanel(), at, 504, false, ally);
        }
        const engine::Ref<engine::Image>& display = ally ? playerDisplay : enemyDisplay;
        if (unit->hp <= 0) {
            Faint(ally);
        } else if (display && burn) {
            Flicker(*display);
        } else if (display) {
            BlinkPicture(*display);
        }
    });
}

// Alternates red and white for 0.08 seconds each, six times over, so about a second in all. White
// comes last, which leaves the picture in its normal colour.
void VelkBattle::Flicker(engine::Image& picture) {
    auto flicker = NewSequence();
    engine::Ref<engine::Image> handle(&picture);
    for (const engine::Color tint : {engine::Color{1, 0, 0, 1}, engine::Color::White()}) {
        flicker->AppendCallback([handle, tint] {
            if (handle) {
                handle->SetColor(tint);
            }
        });
        flicker->AppendInterval(0.08f);
    }
    flicker->SetLoops(6);
}

// Leaves the enemy with 1 HP rather than 0, so it still stands and the faint comes about through
// the usual course of a move.
void VelkBattle::KillEnemyButtonPressed() {
    if (Unit* enemy = EnemyUnit()) {
        enemy->hp = 1;
    }
    RefreshStatusBoxes();
}
