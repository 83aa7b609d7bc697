// Battles over the map: the wild entry with its zoom-in, the trainer entry with its cut-in, the common
// entry that opens the battle container, the three returns, and the respawn after a lost battle.
#include "battle/VelcWildTransition.h"
#include "battle/VelkBattle.h"
#include "battle/tables/BattleBackgrounds.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

#include <initializer_list>

namespace {

// Takes the map into a battle and brings it back. Both entries pause the map music, play the
// incoming track, cover the screen with a timed sequence and end in PerformBattleEnter, which
// deactivates the map, empties the caches and opens the battle container. The incoming music has
// to be set before an entry is called, because the entry uses it up. A return wakes the map again,
// restores zoom and music, strips battle effects from the party and forgets the container.
// BattleFinished also decides whether the player is sent to the last respawn place.
constexpr float kMusicFade = 1.5f;
constexpr float kFadeBack = 1.2f;

// Tablet layouts are separate templates under a suffixed path: "a/b" stays as it is on a phone and
// becomes "a/b-IPAD" on a tablet.
std::string Tablet(const std::string& path, bool tablet) {
    return tablet ? path + "-IPAD" : path;
}

// Null is accepted, so callers can pass the pointer of a reference that may be empty.
void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Maps whose battles can be neither fled nor captured from, and never count as a trainer's.
bool ClosedBattleMap(int mapID) {
    for (int map : {66, 213, 215, 217, 220, 228, 229, 230, 231, 232}) {
        if (map == mapID) {
            return true;
        }
    }
    return false;
}

} // namespace

void VelkMap::EnterBattle() {
    // Event 0 is the player and event -1 the pet. Either may be absent, so each is looked up
    // before it is put into its idle pose.
    for (int id : {0, -1}) {
        if (VelkEvent* ev = eventForID(id)) {
            ev->ChangeAnimation("IDLE");
        }
    }
    // Stays true through the whole transition; PerformBattleEnter clears it when the battle
    // container is about to open.
    enteringBattleScene = true;
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
        MusicPlayer::instance->PlaySpecialBGM(incomingBattleBGM.empty() ? "X-BATTLE-WILD" : incomingBattleBGM);
        // Used up once it plays (with no music player, as in some headless runs, it stays).
        incomingBattleBGM.clear();
    }
    SetActive(topMenuCanvas.get(), false);
    // The scale is saved before the tween below enlarges the container to 12. Both kinds of return
    // put this value back, so saving it any later would record a half-zoomed map.
    if (zoomContainer) {
        zoomBeforeBattle = zoomContainer->transform().localScale();
    }
    blockNextTouchUpMessageRemoval = true;
    engine::Templates::Instantiate(Tablet(VelcWildTransition::kTemplate, IsRunningIPAD));
    // The callbacks run more than a second later, so they hold a checked reference instead of a
    // bare this and do nothing if the map has gone by then.
    engine::Ref<VelkMap> self(this);
    auto entry = engine::Tweens::NewSequence();
    // The times interlock: the zoom runs from 0.9 to 1.3 s, the fade-out starts at 1.3 s and takes
    // 0.05 s, and the battle opens at 1.4 s, when the screen is already covered.
    if (zoomContainer) {
        entry->Insert(0.9f, engine::TransformTweens::Scale(zoomContainer->transform(), 12, 0.4f));
    }
    entry->InsertCallback(1.3f, [self] {
        if (self) {
            self->FadeOut(0, 0, 0, 1, 0.05f);
        }
    });
    entry->InsertCallback(1.4f, [self] {
        if (self) {
            SetActive(self->topMenuCanvas.get(), false);
            self->PerformBattleEnter(false);
        }
    });
}

void VelkMap::BeginTrainerBattle(const std::string& partyName) {
    // The face cache is emptied before the release, since pictures it still held would count as
    // used and stay in memory during the cut-in.
    VelkCache::faces.clear();
    engine::Resources::ReleaseUnused();
    enteringBattleScene = true;
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
        MusicPlayer::instance->PlaySpecialBGM(incomingBattleBGM.empty() ? "X-BATTLE-TRAINER" : incomingBattleBGM);
        // Used up once it plays (with no music player, as in some headless runs, it stays).
        incomingBattleBGM.clear();
    }
    FadeOut(0, 0, 0, 1, 0.05f);
    PseudoDeactivate();
    SetActive(topMenuCanvas.get(), false);
    // Both callbacks below share this reference: the cut-in turns white at 7.0 s and is destroyed
    // at 7.15 s, just before the battle opens. Each checks that it still exists.
    engine::Ref<engine::GameObject> opening(
        engine::Templates::Instantiate(Tablet(VelkTrainerOpening::kTemplate, IsRunningIPAD)));
    if (opening) {
        if (auto* cutIn = opening->GetComponent<VelkTrainerOpening>()) {
            // The cut-in is told the size of the enemy party, or 0 when no party has been set.
            cutIn->Load(partyName,
                        incomingEnemyPartyForBattle ? static_cast<int>(incomingEnemyPartyForBattle->units.size()) : 0);
        }
    }
    blockNextTouchUpMessageRemoval = true;
    engine::Ref<VelkMap> self(this);
    auto entry = engine::Tweens::NewSequence();
    entry->InsertCallback(7.0f, [opening] {
        if (opening) {
            if (auto* cutIn = opening->GetComponent<VelkTrainerOpening>()) {
                cutIn->WhiteOut();
            }
        }
    });
    entry->InsertCallback(7.15f, [self, opening] {
        if (opening) {
            engine::GameObject::Destroy(opening.get());
        }
        if (self) {
            self->PerformBattleEnter(true);
        }
    });
}

// Common end of both entries, run once the screen is covered. The map is put to rest and its
// caches are emptied before the battle template is created, so the two sets of pictures need not
// be held together.
void VelkMap::PerformBattleEnter(bool trainer) {
    PseudoDeactivate();
    if (widgetCamera) {
        widgetCamera->SetEnabled(false);
    }
    VelkCache::ClearAll();
    SetActive(topMenuCanvas.get(), false);
    enteringBattleScene = false;
    // Set before the template is instantiated, so the background is already in place when the
    // battle's components come up.
    VelkBattle::backgroundToUse = BattleBackgrounds::Get(mapID);
    engine::GameObject* container = engine::Templates::Instantiate(Tablet(VelkBattle::kTemplate, IsRunningIPAD));
    battleScreenContainer = engine::Ref<engine::GameObject>(container);
    // Checked last, so a closed map overrides the permissions that StartWildEncounter granted. It
    // also forces the trainer flag off: an entry with trainer true on map 66 still gives
    // trainerBattle false.
    const bool closed = ClosedBattleMap(mapID);
    if (closed) {
        incomingBattleAllowRun = false;
        incomingBattleAllowCapture = false;
    }
    if (container) {
        if (auto* battle = container->GetComponentInChildren<VelkBattle>(true)) {
            battle->trainerBattle = trainer && !closed;
        }
    }
}

// The saved number is a pending request, valid from 100 to 990. With 250, global switch 250 is
// turned on and the number drops to 1, which lies outside the range, so a later return cannot
// apply it again.
void VelkMap::ApplyPendingWardenSwitch() {
    VelkSaveData* save = VelkSaveData::current.get();
    if (save && save->temporaryWardenSwitch >= 100 && save->temporaryWardenSwitch <= 990) {
        MapLog("VICTORY WARDEN SWITCH: " + std::to_string(save->temporaryWardenSwitch));
        save->SetGlobalSwitch(save->temporaryWardenSwitch, true);
        save->temporaryWardenSwitch = 1;
    }
}

void VelkMap::CountVictory() {
    if (VelkSaveData::current) {
        ++VelkSaveData::current->victories;
    }
}

// Both fades last the same 1.5 s, so the battle track sinks while the map track rises.
void VelkMap::ResumeMapAfterBattle() {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->FadeOutSpecialBGM(kMusicFade);
        MusicPlayer::instance->ResumeMapBGMFadeIn(kMusicFade);
    }
}

// The caches let go of their pictures first; otherwise the release would find them still in use.
void VelkMap::ClearBattleCaches() {
    VelkCache::backgrounds.clear();
    VelkCache::frameAnimations.clear();
    engine::Resources::ReleaseUnused();
}

void VelkMap::RestoreZoomAndParty() {
    if (zoomContainer) {
        zoomContainer->transform().SetLocalScale(zoomBeforeBattle);
    }
    // Clears the 0 that the grass tutorial sets, so that the tutorial does not carry over into the
    // next battle.
    VelkBattle::tutorial = -1;
    if (VelkSaveData::current) {
        VelkSaveData::current->playerParty.RemoveBuffers();
        VelkSaveData::current->playerParty.RemoveStatusEffects();
    }
}

void VelkMap::BattleFinished() {
    VelkCache::ClearAll();
    if (widgetCamera) {
        widgetCamera->SetEnabled(true);
    }
    CountVictory();
    ApplyPendingWardenSwitch();
    RestoreZoomAndParty();
    // With no container there is nothing to close, so the music, the map's activation and the
    // respawn check are left alone.
    if (!battleScreenContainer) {
        return;
    }
    // The upper bound is exclusive, so this gives 12 to 31 dungeon steps before DungeonStep tries
    // another battle.
    dungeonRandomBattleFreeSteps = 12 + engine::Random::Range(0, 20);
    engine::GameObject::Destroy(battleScreenContainer.get());
    battleScreenContainer = engine::Ref<engine::GameObject>();
    ResumeMapAfterBattle();
    PseudoActivate();
    ClearBattleCaches();
    const bool wonOrAllowed =
        VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch);
    // A running event keeps control after the battle whatever the result, so the map just fades
    // in. Without one, the won switch decides.
    if (currentExecutingEvent || wonOrAllowed) {
        FadeIn(kFadeBack);
        return;
    }
    const VelkSaveData* save = VelkSaveData::current.get();
    // A respawn place counts when its map is at least 1 and neither coordinate is negative.
    if (eventForID(0) && save && save->lastRespawnMapID >= 1 && save->lastRespawnX >= 0 && save->lastRespawnY >= 0) {
        RespawnAfterDefeat();
    }
}

// Needs event 0 and a loaded save, which BattleFinished has checked: both are used here untested.
void VelkMap::RespawnAfterDefeat() {
    VelkEvent* player = eventForID(0);
    player->ChangeDirection("DOWN");
    player->ChangeAnimation("DEFEAT");
    player->DisplayBubble("HURT", 0, 0, 5);
    Party& party = VelkSaveData::current->playerParty;
    party.RemoveBuffers();
    party.RemoveStatusEffects();
    party.restoreAllUnits();
    playerRespawning = true;
    FadeIn(kFadeBack);
    // The defeated player is shown during the fade-in of 1.2 s. The fade-out runs from 2.2 to 2.7
    // s, the transfer happens behind it at 3.2 s, and the new place fades in at 4.0 s.
    engine::Ref<VelkMap> self(this);
    auto respawn = engine::Tweens::NewSequence();
    respawn->InsertCallback(2.2f, [self] {
        if (self) {
            self->FadeOut(0, 0, 0, 1, 0.5f);
        }
    });
    respawn->InsertCallback(3.2f, [self] {
        if (self && VelkSaveData::current) {
            const Place place = self->RespawnPlace();
            self->TransferToMap(place.mapID, place.x, place.y, "DOWN");
            // With nowhere to go (a refused transfer) the player stays where they are, but not frozen.
            if (!self->mapTransferInProgress) {
                self->playerRespawning = false;
            }
        }
    });
    respawn->InsertCallback(4.0f, [self] {
        if (self) {
            self->FadeIn(0.5f);
        }
    });
}

// Shared return for captures and evolutions. Unlike BattleFinished it drops the container
// reference without destroying the object and never respawns the player. The flag changes nothing
// but the order of the victory count and the warden switch.
void VelkMap::ReturnFromBattleScreen(bool wardenFirst) {
    VelkCache::ClearAll();
    if (wardenFirst) {
        ApplyPendingWardenSwitch();
        CountVictory();
    } else {
        CountVictory();
        ApplyPendingWardenSwitch();
    }
    dungeonRandomBattleFreeSteps = 12 + engine::Random::Range(0, 20);
    if (zoomContainer) {
        zoomContainer->transform().SetLocalScale(zoomBeforeBattle);
    }
    battleScreenContainer = engine::Ref<engine::GameObject>();
    VelkBattle::tutorial = -1;
    if (VelkSaveData::current) {
        VelkSaveData::current->playerParty.RemoveBuffers();
        VelkSaveData::current->playerParty.RemoveStatusEffects();
    }
    ResumeMapAfterBattle();
    if (widgetCamera) {
        widgetCamera->SetEnabled(true);
    }
    PseudoActivate();
    FadeIn(kFadeBack);
    ClearBattleCaches();
}

void VelkMap::BattleFinishedFromCapture() {
    ReturnFromBattleScreen(false);
}

void VelkMap::BattleFinishedFromEvolution() {
    ReturnFromBattleScreen(true);
}
