// The stage: background, summons and the monster pictures' frame player.
#include "battle/BattleEffects.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleNavigation.h"
#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/ByEdition.h"
#include "services/cache/VelkCache.h"

using engine::TransformTweens;
using engine::Vector3;

namespace {
// Shared id of the wobbles. SummonFinalStep kills by this id, so the end of a summon on either
// side stops each wobble that is running.
constexpr const char* kTrapTween = "battle_zarntrap";

// The trap thrown ahead of a summon: it flies in on a jump while turning, then wobbles until the monster
// comes out.
engine::GameObject* ThrowTrap(engine::Transform& panel, const std::shared_ptr<engine::Sprite>& sprite, bool ally,
                              Vector3 from, Vector3 to, float scale, float turn) {
    engine::GameObject* trap = engine::GameObject::Create(ally ? "PlayerZarnTrap" : "EnemyZarnTrap", &panel);
    trap->AddComponent<engine::RectTransform>();
    auto* image = trap->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    image->SetRaycastTarget(false);
    trap->transform().SetLocalPosition(from);
    trap->transform().SetLocalScale({scale, scale, scale});
    engine::Transform& at = trap->transform();
    // The jump takes 0.8 s and the turn 0.7 s, both started at once, so the trap has stopped
    // turning when it lands and the wobble starts from a settled angle. The turn is relative: the
    // callers' -360 and 360 are full turns that end at the starting angle.
    auto jump = TransformTweens::LocalJump(at, to, 450, 1, 0.8f)->SetEase(engine::Ease::Linear);
    TransformTweens::LocalRotateZ(at, turn, 0.7f, engine::RotateMode::Relative)->SetEase(engine::Ease::Linear);
    // The callback holds a Ref and tests it because the trap may already be destroyed when the
    // jump completes.
    engine::Ref<engine::Transform> handle(&at);
    jump->OnComplete([handle] {
        if (!handle) {
            return;
        }
        // One wobble is -18, +36, -18 degrees, which sums to 0 over 0.12 s. The steps are
        // relative, so any other sum would make the trap drift a little further round on each
        // endless loop.
        auto wobble = engine::Tweens::NewSequence();
        wobble->Append(TransformTweens::LocalRotateZ(*handle, -18, 0.03f, engine::RotateMode::Relative)
                           ->SetEase(engine::Ease::Linear));
        wobble->Append(TransformTweens::LocalRotateZ(*handle, 36, 0.06f, engine::RotateMode::Relative)
                           ->SetEase(engine::Ease::Linear));
        wobble->Append(TransformTweens::LocalRotateZ(*handle, -18, 0.03f, engine::RotateMode::Relative)
                           ->SetEase(engine::Ease::Linear));
        wobble->SetLoops(engine::Tween::kEndless)
            ->SetId(kTrapTween)
            ->SetTarget(engine::Ref<engine::Object>(handle.get()));
    });
    return trap;
}
} // namespace

// What one summon takes when it is called and keeps until its timeline ends.
struct VelkBattle::SummonCapture {
    // Index into the units of the summoning side. It becomes playerMonsterIndex or
    // enemyMonsterIndex only in SummonFinalStep, so until then the steps in between must read the
    // newcomer from here.
    int partyIndex = 0;
    // Upper-cased unit name, the key for the frames, both table rows and the seen record in the
    // save.
    std::string name;
    VelkCache::AnimationSetRef frames;
    // Entries 0 and 1 are the player side's x and y offsets, 2 and 3 the enemy side's, and 5 is
    // the shadow size in percent.
    std::shared_ptr<const MonsterDisplacements::Row> displacement;
    // Entry 0 limits the IDLE frames and entry 1 the ATTACK frames.
    std::shared_ptr<const MonsterAnimationSpeeds::Row> speeds;
    // Stays empty when no trap is thrown, as for an enemy outside a trainer battle, so the final
    // step tests it before destroying.
    engine::Ref<engine::GameObject> trap;
};

// Settles the background name in order: an empty name becomes the abstract one, an online match
// overrides either, and a name with no sprite set falls back to abstract. Then it fills the images
// and records where the layers stand.
void VelkBattle::LoadBackground() {
    if (backgroundToUse.empty()) {
        backgroundToUse = "abstract";
    }
    if (IsOnline()) {
        backgroundToUse = "multiplayer";
        if (sky) {
            // The crowd is a child of the sky, so it moves along with that layer.
            engine::GameObject* crowd = engine::GameObject::Create("Crowd", &sky->transform());
            crowd->AddComponent<engine::RectTransform>();
            auto* image = crowd->AddComponent<engine::Image>();
            image->SetRaycastTarget(false);
            crowd->transform().SetLocalPosition({0, 32, 0});
            crowd->transform().SetLocalScale({2.2f, 2.2f, 2.2f});
            BattleEffects::Animate(*image, VelkCache::GetGFXSprites("CROWD"), 0.15f, true, false);
        }
        struct Flash {
            float wait, rest;
        };
        // Seconds off before and after each 0.07 s flash. Both pauses are inside the loop, so the
        // second light repeats every 1.3 + 0.07 + 1 = 2.37 s and the first every 2.07 s; the
        // unequal periods keep the lights from flashing in step.
        constexpr Flash kFlashes[] = {{0, 2}, {1.3f, 1}, {0.7f, 2.3f}, {0.35f, 1.5f}};
        for (std::size_t i = 0; i < onlineFlashes.size() && i < std::size(kFlashes); ++i) {
            // The callbacks run long after this method returns, so they capture their own copy of
            // the Ref and test it each time.
            const engine::Ref<engine::GameObject> flash = onlineFlashes[i];
            auto loop = NewSequence();
            loop->AppendInterval(kFlashes[i].wait);
            loop->AppendCallback([flash] {
                if (flash) {
                    flash->SetActive(true);
                }
            });
            loop->AppendInterval(0.07f);
            loop->AppendCallback([flash] {
                if (flash) {
                    flash->SetActive(false);
                }
            });
            loop->AppendInterval(kFlashes[i].rest);
            loop->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
        }
    }
    VelkCache::BackgroundSetRef set = VelkCache::GetBackgroundSprites(backgroundToUse);
    // The name is replaced along with the set, because the test for the abstract lines further
    // down reads the name. If the abstract set is missing too, the images keep the sprites they
    // have.
    if (!set && backgroundToUse != "abstract") {
        engine::Log::Warning("[VelkBattle] no background set \"" + backgroundToUse + "\"; the abstract one is shown");
        backgroundToUse = "abstract";
        set = VelkCache::GetBackgroundSprites(backgroundToUse);
    }
    // Leaves the image untouched if the image, the set or the key is missing. The native size is
    // applied after the sprite because it is taken from that sprite.
    const auto show = [&set](const engine::Ref<engine::Image>& image, const char* key) {
        if (!image || !set) {
            return;
        }
        if (const auto found = set->find(key); found != set->end()) {
            image->SetSprite(found->second);
            image->SetNativeSize();
        }
    };
    show(backgroundGround, "ground");
    show(backgroundSky, "sky");
    show(backgroundCover, "cover");
    for (const auto& hidden : {backgroundBottomRight, backgroundBottomLeft}) {
        if (hidden) {
            hidden->gameObject().SetActive(false);
        }
    }
    // Also reached through the fallback above. Each sprite serves two pieces, and the container is
    // switched on only once they are filled.
    if (backgroundToUse == "abstract" && abstractLinesContainer) {
        for (const auto& [piece, key] : {std::pair{abstractLine1, "lines"},
                                         {abstractLine2, "lines"},
                                         {abstractRayA1, "ray1"},
                                         {abstractRayA2, "ray1"},
                                         {abstractRayB1, "ray2"},
                                         {abstractRayB2, "ray2"}}) {
            if (piece) {
                show(engine::Ref<engine::Image>(piece->GetComponent<engine::Image>()), key);
            }
        }
        abstractLinesContainer->SetActive(true);
    }
    // A missing node leaves its stored position unchanged.
    const auto record = [](const engine::Ref<engine::GameObject>& node, Vector3& out) {
        if (node) {
            out = node->transform().localPosition();
        }
    };
    record(sky, skyOriginalPosition);
    record(ground, groundOriginalPosition);
    record(cover, coverOriginalPosition);
    record(bottomLeft, bottomLeftOriginalPosition);
    record(bottomRight, bottomRightOriginalPosition);
}

// Looks everything up at once, then runs a timeline. The player's side has its effect at 0.9 s and
// its monster at 1.5 s; an enemy in a trainer battle at 1.2 s and 1.8 s, and an online bot's at
// 1.5 s and 2.4 s. With neither, the enemy appears before this call returns.
void VelkBattle::SummonBattler(bool ally, int partyIndex, bool clearCache, bool onlineEnemySummonFromParty,
                               bool onlineEnemyForced) {
    const std::shared_ptr<Party>& party = ally ? playerParty : enemyParty;
    // A bad index returns before anything is scheduled, so no step of the timeline runs and no
    // turn is handed over.
    if (!party || partyIndex < 0 || partyIndex >= static_cast<int>(party->units.size())) {
        engine::Log::Warning("[VelkBattle] no unit " + std::to_string(partyIndex) + " to summon on the " +
                             (ally ? "player's" : "enemy's") + " side");
        return;
    }
    // Shared, since the delayed steps each hold it after this method has returned.
    auto capture = std::make_shared<SummonCapture>();
    capture->partyIndex = partyIndex;
    capture->name = engine::Utf8::ToUpper(party->units[partyIndex]->name);
    if (monsterNameLabel) {
        monsterNameLabel->SetText(capture->name);
    }
    // Fetched before the middle step, which may clear the cache; the final step then works from
    // the capture and needs no new lookup.
    capture->frames = VelkCache::GetMonsterFrames(capture->name);
    capture->displacement = MonsterDisplacements::Get(capture->name);
    capture->speeds = MonsterAnimationSpeeds::Get(capture->name);

    if (ally) {
        if (topAnimationsPanel) {
            capture->trap =
                engine::Ref<engine::GameObject>(ThrowTrap(topAnimationsPanel->transform(), RegularZarnTrapSprite, true,
                                                          {-800, -200, 10}, {-250, -200, 10}, 1.2f, -360));
        }
        After(0.9f, [this, capture, clearCache] {
            if (topAnimationsPanel) {
                BattleEffects::Play(topAnimationsPanel->transform(),
                                    bottomAnimationsPanel ? &bottomAnimationsPanel->transform() : nullptr,
                                    topAnimationsPanel->transform().TransformPoint({-260, 420, 10}), 501, false, true);
            }
            // The map goes from an enemy index to the player party indices that have faced it. The
            // newcomer's index comes from the capture because playerMonsterIndex still names the
            // previous monster at 0.9 s. An index already listed isn't added twice, and an enemy
            // without an entry gets none.
            const auto participants = battleParticipation.find(enemyMonsterIndex);
            if (enemyParty && enemyMonsterIndex >= 0 &&
                enemyMonsterIndex < static_cast<int>(enemyParty->units.size()) &&
                participants != battleParticipation.end()) {
                std::vector<int>& list = participants->second;
                if (std::find(list.begin(), list.end(), capture->partyIndex) == list.end()) {
                    list.push_back(capture->partyIndex);
                }
            }
            if (clearCache) {
                VelkCache::ClearAll();
            }
        });
        After(1.5f, [this, capture] { SummonFinalStep(true, capture, false, false); });
        return;
    }

    const bool againstBot = IsOnline() && AgainstBot();
    float middle = trainerBattle ? 1.2f : 0.0f;
    float final = trainerBattle ? 0.6f : 0.0f;
    // The bot's timings replace the trainer ones when both apply.
    if (againstBot) {
        middle = 1.5f;
        final = 0.9f;
    }
    if (trainerBattle && topAnimationsPanel) {
        capture->trap = engine::Ref<engine::GameObject>(ThrowTrap(
            topAnimationsPanel->transform(), RegularZarnTrapSprite, false, {800, -25, 10}, {300, -25, 10}, 0.8f, 360));
    }
    const auto middleStep = [this, capture, clearCache, onlineEnemySummonFromParty, onlineEnemyForced, final] {
        if (trainerBattle && topAnimationsPanel) {
            const Vector3 at = ByEdition(Vector3{270, 570, 10}, Vector3{310, 610, 10});
            BattleEffects::Play(topAnimationsPanel->transform(),
                                bottomAnimationsPanel ? &bottomAnimationsPanel->transform() : nullptr,
                                topAnimationsPanel->transform().TransformPoint(at), 501, false, true);
        }
        // An unforced online summon gives the local player the turn; a forced one gives it to
        // whichever side moves first. The check takes the captured index because enemyMonsterIndex
        // changes only in the final step.
        if (IsOnline() && onlineEnemySummonFromParty) {
            if (!onlineEnemyForced) {
                GiveLocalTurn();
            } else if (OnlineLocalMovesFirstAgainst(capture->partyIndex)) {
                GiveLocalTurn();
            } else {
                GiveOpponentTurn();
            }
        }
        // The same record seen from the other side: the newcomer is the key and the player's
        // active monster is added to its list.
        const auto participants = battleParticipation.find(capture->partyIndex);
        if (playerParty && playerMonsterIndex >= 0 &&
            playerMonsterIndex < static_cast<int>(playerParty->units.size()) &&
            participants != battleParticipation.end()) {
            std::vector<int>& list = participants->second;
            if (std::find(list.begin(), list.end(), playerMonsterIndex) == list.end()) {
                list.push_back(playerMonsterIndex);
            }
        }
        if (clearCache) {
            VelkCache::ClearAll();
        }
        const auto last = [this, capture, onlineEnemySummonFromParty, onlineEnemyForced] {
            SummonFinalStep(false, capture, onlineEnemySummonFromParty, onlineEnemyForced);
        };
        // A zero delay calls the last step directly, which keeps an undelayed summon within a
        // single call.
        if (final > 0) {
            After(final, last);
        } else {
            last();
        }
    };
    if (middle > 0) {
        After(middle, middleStep);
    } else {
        middleStep();
    }
}

// The strictly faster unit goes first: 120 against 95 gives true when the local unit has the 120.
// A tie, or a missing unit on either side, is left to the online match, and without a match or a
// player party the answer is true.
bool VelkBattle::OnlineLocalMovesFirstAgainst(int enemyIndex) const {
    const Unit* mine = PlayerUnit();
    const Unit* theirs = enemyParty && enemyIndex >= 0 && enemyIndex < static_cast<int>(enemyParty->units.size())
                             ? enemyParty->units[enemyIndex].get()
                             : nullptr;
    if (!mine || !theirs || mine->speed == theirs->speed) {
        return online && playerParty ? online->DoesCurrentPlayerGetTheFirstTurn(*playerParty) : true;
    }
    return mine->speed > theirs->speed;
}

void VelkBattle::SummonFinalStep(bool ally, const std::shared_ptr<SummonCapture>& capture,
                                 bool onlineEnemySummonFromParty, bool onlineEnemyForced) {
    // The wobble is stopped before its trap is destroyed, since it is endless and turns that
    // trap's transform.
    engine::Tweens::Kill(kTrapTween);
    if (capture->trap) {
        engine::GameObject::Destroy(capture->trap.get());
    }
    const MonsterDisplacements::Row& d = *capture->displacement;
    const MonsterAnimationSpeeds::Row& s = *capture->speeds;
    const engine::Ref<engine::Image>& display = ally ? playerDisplay : enemyDisplay;
    const engine::Ref<engine::GameObject>& shadow = ally ? playerShadow : enemyShadow;
    MonsterAnimator& animator = ally ? playerAnimator : enemyAnimator;
    // The active index changes first, so the calls below that work on the current monster find the
    // newcomer.
    if (ally) {
        playerMonsterIndex = capture->partyIndex;
    } else {
        enemyMonsterIndex = capture->partyIndex;
    }
    animator.frames = capture->frames;
    // Both limits are replaced before IDLE starts, so the previous monster's limits aren't applied
    // to the new frames.
    animator.frameLimits["IDLE"] = s[0];
    animator.frameLimits["ATTACK"] = s[1];
    animator.Play("IDLE");
    // The percentage becomes a factor, enlarged on the player's side: 80 gives 0.8 for an enemy
    // and 1.08 for the player. The cast avoids integer division, which would turn 80 into 0.
    const float shadowScale = static_cast<float>(d[5]) / 100.0f * (ally ? 1.35f : 1.0f);
    if (display) {
        display->gameObject().SetActive(true);
        display->SetColor(engine::Color::White());
        const Vector3 base = ally ? basePlayerLocalPosition : baseEnemyLocalPosition;
        const int dx = ally ? d[0] : d[2];
        const int dy = ally ? d[1] : d[3];
        // The offsets are added to the fixed base position rather than the current one, so they
        // don't pile up over repeated summons.
        display->transform().SetLocalPosition(
            {base.x + static_cast<float>(dx), base.y + static_cast<float>(dy), base.z});
        // The negative x scale mirrors the player's monster, which is also drawn 1.2 times as
        // large.
        display->transform().SetLocalScale(ally ? Vector3{-1.2f, 1.2f, 1.2f} : Vector3::One());
    }
    if (shadow) {
        shadow->SetActive(true);
        shadow->transform().SetLocalScale({shadowScale, shadowScale, shadowScale});
        if (auto* image = shadow->GetComponent<engine::Image>()) {
            image->SetColor(engine::Color::White());
        }
    }
    // Called after the shadow's scale is set, because the pulse is relative to the scale it starts
    // from.
    StartShadowPulse(ally);
    if (ally) {
        ReloadSkillIcons();
    }
    RefreshStatusBoxes();
    if (ally) {
        if (playerStatusBox) {
            playerStatusBox->SetActive(true);
        }
        return;
    }
    if (enemyStatusBox) {
        enemyStatusBox->SetActive(true);
    }
    // Only enemies reach this point, and a name is recorded once. There may be no current save.
    if (VelkSaveData::current && !VelkSaveData::current->HasSeenZarnling(capture->name)) {
        VelkSaveData::current->SeeZarnling(capture->name);
    }
    // The flag is only ever raised here, so one reborn enemy keeps it set after later summons.
    if (const Unit* unit = EnemyUnit(); unit && unit->rebirths > 0) {
        enemyHasRebornMonsters = true;
    }
    if (IsOnline() && onlineEnemySummonFromParty) {
        // Passes true only for a forced summon where the opponent moves first, the same case in
        // which the middle step gave the opponent the turn.
        SkillExecutionFinished(onlineEnemyForced && !OnlineLocalMovesFirstAgainst(capture->partyIndex));
    }
}

void VelkBattle::StartShadowPulse(bool ally) {
    std::shared_ptr<engine::Sequence>& pulse = ally ? playerShadowTween : enemyShadowTween;
    const engine::Ref<engine::GameObject>& shadow = ally ? playerShadow : enemyShadow;
    // The old pulse is killed even if the shadow is gone; left running, it would change the same
    // scale as the new one.
    if (pulse) {
        pulse->Kill();
    }
    if (!shadow) {
        return;
    }
    pulse = NewSequence();
    // Grows by 0.1 and shrinks by 0.1 over 0.7 s, so a shadow at 1.08 swings up to 1.18 and back
    // without drifting.
    pulse->Append(TransformTweens::Scale(shadow->transform(), Vector3{0.1f, 0.1f, 0.1f}, 0.35f)->SetRelative());
    pulse->Append(TransformTweens::Scale(shadow->transform(), Vector3{-0.1f, -0.1f, -0.1f}, 0.35f)->SetRelative());
    // A million loops of 0.7 s last about eight days, in effect endless for a battle. The id is
    // the one the online flashes use.
    pulse->SetLoops(1000000)->SetId(kLoopGroup);
}
