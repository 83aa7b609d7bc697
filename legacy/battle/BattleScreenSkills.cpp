// What happens when a monster of the older battle acts: the player's choice, the enemy's turn, whether a
// status lets the monster move, the queued script of one skill use and the status step between turns.
#include "combat/ElementsTable.h"
#include "content/species/MonsterDatabase.h"
#include "effects/monster/MonsterAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/codec/Utf8.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/SkillBox.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>
#include <cmath>

namespace {

using C = BattleCommand;

// Damage at neutral effectiveness. DamageAmount multiplies it by the element factor, so a factor
// of 1 gives 5 points and a factor of 2 gives 10.
constexpr float kUnitDamage = 5.0f;
constexpr float kPi = 3.14159265f;

// Commands name their side with these two strings. Callers pass `ally` for the user's side and
// `!ally` for the target's.
const char* SideName(bool ally) {
    return ally ? "ALLY" : "FOE";
}

// An absent buffer counts as 0, so the accuracy sum in QueueSkill can add and subtract all four
// buffers without asking which ones are present.
float BufferPercentage(const Unit& unit, const char* type) {
    const SkillBuffer* buffer = unit.GetBuffer(type);
    return buffer ? buffer->percentage : 0.0f;
}

// Rise, hold, drop and a fading shake of the target picture, after `delay`.
void Bounce(engine::Transform& target, float delay, float shake) {
    // The resting height is read when the sequence is built, not when `delay` has run out. Two
    // bounces built back to back, as for skill 26, therefore share one resting height.
    const float startY = target.localPosition().y;
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(target.gameObject());
    sequence->AppendInterval(delay);
    sequence->Append(engine::TransformTweens::LocalMoveY(target, startY + 160.0f, 0.19f));
    sequence->AppendInterval(0.25f);
    sequence->Append(engine::TransformTweens::LocalMoveY(target, startY, 0.045f));
    sequence->Append(engine::TransformTweens::ShakePosition(target, shake, 50.0f, 45, 90.0f, true, true));
}

} // namespace

// The button flag and the slot range are checked here and not in forceSkill, so a direct call to
// forceSkill works even while the buttons are off. A slot holding an id below 1 counts as empty.
void BattleScreenController::playerSelectedSkillAtIndex(int index) {
    if (!skillsCaptureAndMainButtonsActive || !currentPlayerUnit || index < 0 || index >= Unit::skillSlots) {
        return;
    }
    const int id = currentPlayerUnit->skills[static_cast<std::size_t>(index)];
    if (id < 1) {
        return;
    }
    forceSkill(id);
}

// Spends the player's turn. If the monster can act, the cost is paid and the skill is queued; if a
// status stops it, no mp is taken and CheckIfCanUseSkill has already queued the steps that replace
// the move. Both paths close the menus and start the queue.
void BattleScreenController::forceSkill(int id) {
    const SkillDatabase::Entry skill = SkillDatabase::get(id);
    // Nothing has changed yet at this point, so an unknown skill or too little mp leaves the turn
    // and the menus with the player.
    if (!skill || !currentPlayerUnit || currentPlayerUnit->mp < skill->cost) {
        return;
    }
    // This call is more than a question: it queues commands when it refuses, and confusion is
    // rolled anew each time. Call it once per turn.
    if (CheckIfCanUseSkill(true)) {
        currentPlayerUnit->mp -= skill->cost;
        updateStaminaBarWithUnit(*currentPlayerUnit);
        commands.push(C::Of("HIDE_INTERFACE"));
        commands.push(C::WithMode("ZOOM", "OUT"));
        commands.push(C::Wait(0.5f));
        // The command carries the whole skill record. The skill's own steps are not queued yet,
        // and nothing has been rolled for it so far.
        BattleCommand execute = C::Of("EXECUTE_SKILL", "ALLY");
        execute.skill = skill;
        commands.push(execute);
        // ThinkEnemyAction reads its skill id from this same variable, so the enemy's next turn
        // finds the player's last skill here unless other code writes it in between. A turn lost
        // to a status leaves the old value.
        Core::ttts = id;
    }
    // The turn flag flips before the queue starts. While an action plays, playerTurn therefore
    // already names the side that moves next, which is how QueueStatusEffect reads it.
    SetMenus(false);
    playerTurn = false;
    ExecuteNextCommand();
}

// True means the monster may act and nothing was queued. False means the queue now holds a full
// replacement for the move, ending in CHECK_TURN, and the caller still has to start it with
// ExecuteNextCommand. The status duration is not touched here; QueueStatusEffect counts it down.
bool BattleScreenController::CheckIfCanUseSkill(bool ally) {
    const std::shared_ptr<Unit>& unit = ally ? currentPlayerUnit : currentEnemyUnit;
    if (!unit || !unit->currentStatusEffect) {
        return true;
    }
    const std::string side = SideName(ally);
    // The comparisons below are case-sensitive, so the name is trimmed and put in upper case
    // first: " freeze" matches "FREEZE".
    const std::string status = engine::Utf8::ToUpper(engine::Utf8::Trim(unit->currentStatusEffect->name));
    if (status == "FREEZE" || status == "PARALYZE" || status == "BIND" || status == "SLEEP") {
        // Sleep borrows the BIND effect; the other three are shown under their own names.
        commands.push(C::Effect(side, status == "SLEEP" ? "BIND" : status));
        commands.push(C::Of("HIT", side));
        commands.push(C::Wait(1.0f));
        commands.push(C::Of("CHECK_TURN"));
        return false;
    }
    if (status == "CONFUSE") {
        // Confusion is the one status here that leaves the move to chance: a roll of 51 lets the
        // monster act, a roll of 50 costs it the turn.
        if (engine::Random::Range(1, 100) > 50) {
            return true;
        }
        commands.push(C::Wait(0.6f));
        commands.push(C::Effect(side, "CONFUSE"));
        // The confused monster hurts itself for an eighth of its own maximum, rounded down: 100
        // maxHP gives 12, and anything below 8 gives 0.
        commands.push(C::WithAmount("DAMAGE", side, static_cast<int>(static_cast<float>(unit->maxHP) * 0.125f)));
        commands.push(C::Of("HIT", side));
        commands.push(C::Wait(1.0f));
        commands.push(C::Of("CHECK_TURN"));
        return false;
    }
    return true;
}

// Plays the enemy's turn in the same shape as forceSkill, but takes no mp and calls ExecuteSkill
// directly instead of queuing EXECUTE_SKILL. The turn flag is set to the player first, since it
// names the side that moves next.
void BattleScreenController::ThinkEnemyAction() {
    playerTurn = true;
    const SkillDatabase::Entry skill = SkillDatabase::get(Core::ttts);
    commands.push(C::WithMode("CAMERA", "RIGHT"));
    commands.push(C::Wait(0.7f));
    // Without a record for the enemy's skill its turn passes to the player.
    if (!CheckIfCanUseSkill(false) || !skill) {
        if (!skill) {
            commands.push(C::Of("CHECK_TURN"));
        }
        ExecuteNextCommand();
        return;
    }
    commands.push(C::Of("HIDE_INTERFACE"));
    // The layer has to go up before the skill's steps. QueueSkill queues the matching CLEARLAYER
    // at the end of a skill with useDarkScreen.
    if (skill->useDarkScreen) {
        commands.push(C::Of("DARKLAYER"));
        commands.push(C::Wait(0.8f));
    }
    ExecuteSkill(false, skill);
}

// The queue is advanced even when there is no record, so an empty entry skips the skill without
// stalling the battle.
void BattleScreenController::ExecuteSkill(bool ally, const SkillDatabase::Entry& skill) {
    if (skill) {
        QueueSkill(ally, *skill);
    }
    ExecuteNextCommand();
}

// Works out damage from the element factor and the user's element buffers, which count only when
// the factor is above 1. A factor of 2 with ELEMENT_UP becomes 2.25, and 2.25 * 5 = 11.25 is cut
// to 11.
int BattleScreenController::DamageAmount(float effectiveness, const Unit& user) {
    float e = effectiveness;
    if (e > 1.0f && user.HasBuffer("ELEMENT_UP")) {
        e += 0.25f;
    }
    // This tests the factor after ELEMENT_UP has been added, so holding both buffers cancels out:
    // 2 goes to 2.25 and back to 2.
    if (e > 1.0f && user.HasBuffer("ELEMENT_DOWN")) {
        e -= 0.25f;
    }
    // A factor of 0 still deals 1 point. Zero damage comes from QueueSkill, for a blocked hit or a
    // missing user.
    return std::max(1, static_cast<int>(e * kUnitDamage));
}

// Writes the script of one skill use from start to finish and leaves starting it to the caller.
// The accuracy, status and duration rolls are all made now, so the queued commands play out a
// result that is already settled.
void BattleScreenController::QueueSkill(bool ally, const SkillDatabaseEntry& skill) {
    const std::string userSide = SideName(ally);
    const std::string targetSide = SideName(!ally);
    const std::shared_ptr<Unit>& user = ally ? currentPlayerUnit : currentEnemyUnit;
    const std::shared_ptr<Unit>& target = ally ? currentEnemyUnit : currentPlayerUnit;
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(commentaryLabel.get())) {
        label->SetText(skill.getName());
    }
    // Both flags are set afresh for each skill. Without the reset, a skill that suppresses the hit
    // animation would pass that on to the next one.
    ignoreNextDamageHitAnimation = false;
    ignoreMirror = !skill.mirror;
    // A jump opened here is closed by JUMP_BACK near the end, where the camera is also sent back
    // to the centre. Keep the two blocks in step.
    if (skill.jump) {
        commands.push(C::WithMode("CAMERA", ally ? "RIGHT" : "LEFT"));
        commands.push(C::Of("JUMP", userSide));
        commands.push(C::Wait(0.21f));
    }
    commands.push(C::Of("ATTACK", userSide));

    // Stays true for a skill that does not hurt the target, since no accuracy is rolled for it.
    bool hit = true;
    if (skill.hurtOther) {
        float accuracy = skill.hurtOtherAccuracy;
        // Only a value strictly between 0 and 100 is rolled. At 0 or at 100 the skill hits
        // outright, and accuracy and evasion buffers play no part.
        if (accuracy > 0.0f && accuracy < 100.0f) {
            const float roll = engine::Random::Range(0.0f, 100.0f);
            if (user) {
                accuracy += BufferPercentage(*user, "ACCURACY_UP");
                accuracy -= BufferPercentage(*user, "ACCURACY_DOWN");
            }
            if (target) {
                accuracy -= BufferPercentage(*target, "EVADE_UP");
                accuracy += BufferPercentage(*target, "EVADE_DOWN");
            }
            // With accuracy 80, ACCURACY_UP 10 on the user and EVADE_UP 30 on the target, the
            // limit is 60: a roll of 60 hits and 60.1 misses.
            hit = roll <= accuracy;
        }
    }
    // A skill that deals no damage has hit when its accuracy roll lands: a pure status skill can inflict.
    const bool hurtAndHit = hit && (skill.hurtOther || skill.power <= 0.0f);

    // SpecialPresentation receives this by reference and may replace it. If it leaves the value
    // alone, a damageDelay of 0.5 gives 1.5 here and a wait of 1.7 s before the hit or miss steps.
    float delay = skill.damageDelay + 1.0f;
    if (!SpecialPresentation(ally, skill, hit, delay)) {
        BattleCommand effect = C::Effect(skill.appearOnUser ? userSide : targetSide, "", skill.id);
        commands.push(effect);
        // Read only for skills with the ordinary presentation; the special ones decide for
        // themselves whether to set this flag.
        if (skill.ignoreHitAnim) {
            ignoreNextDamageHitAnimation = true;
        }
    }
    // The floor keeps the wait positive even if a record carries a strongly negative damageDelay.
    commands.push(C::Wait(std::max(0.001f, delay + 0.2f)));

    if (skill.hurtOther) {
        if (hit) {
            commands.push(C::Of("HIT", targetSide));
            // Power decides only whether damage is dealt, not how much: the amount comes from
            // DamageAmount, which never sees it. A skill with power 0 still queues HIT.
            if (skill.power > 0.0f) {
                // A species the registry lacks takes neutral damage.
                const MonsterDatabaseEntry* species = target ? MonsterDatabase::get(target->name) : nullptr;
                const float e =
                    species ? ElementsTable::Get(skill.element, engine::Utf8::ToUpper(species->element)) : 1.0f;
                int amount = user ? DamageAmount(e, *user) : 0;
                // A block uses itself up on one hit. Its removal is queued ahead of the damage,
                // and DAMAGE is still queued with 0 so that the hit follows the usual steps.
                if (target && target->HasBuffer("BLOCK")) {
                    BattleCommand remove = C::Of("REMOVE_BUFFER", targetSide);
                    remove.name = "BLOCK";
                    commands.push(remove);
                    amount = 0;
                }
                commands.push(C::WithAmount("DAMAGE", targetSide, amount));
            }
        } else {
            commands.push(C::Of("MISS", targetSide));
            commands.push(C::Of("JUMP_MISS", targetSide));
            commands.push(C::Wait(0.1f));
            commands.push(C::Of("JUMP_BACK_MISS", targetSide));
        }
    }

    // Healing does not depend on the hit. A constant of 5 plus 50 percent of 50 maxHP gives 5 + 25
    // = 30; a total below 1 queues nothing.
    if ((skill.healConstant > 0 || skill.healPercentage > 0.0f) && user) {
        const int heal =
            skill.healConstant + static_cast<int>(skill.healPercentage * (static_cast<float>(user->maxHP) / 100.0f));
        if (heal >= 1) {
            commands.push(C::WithAmount("HEAL", userSide, heal));
        }
    }

    // Unless the record ties the status to the hit, it is rolled even after a miss.
    if (!skill.statusEffect.empty() && (!skill.statusEffectDependsOnTargetHit || hurtAndHit)) {
        const int roll = engine::Random::Range(0, 100);
        // The limit itself counts as success: with accuracy 30, a roll of 30 inflicts the status
        // and 31 does not.
        if (skill.statusEffectAccuracy >= static_cast<float>(roll)) {
            const int turns = engine::Random::Range(skill.statusEffectDurationMin, skill.statusEffectDurationMax);
            BattleCommand inflict = C::Of("INFLICT_STATUS_EFFECT", targetSide);
            // Stored in the same trimmed upper-case form that CheckIfCanUseSkill and
            // QueueStatusEffect compare against, and with a duration of at least one turn.
            inflict.name = engine::Utf8::ToUpper(engine::Utf8::Trim(skill.statusEffect));
            inflict.duration = std::max(turns, 1);
            commands.push(inflict);
        }
    }

    for (const SkillBuffer& buffer : skill.buffers) {
        if (buffer.onHit && !hurtAndHit) {
            continue;
        }
        // Any target text other than exactly "SELF" sends the buffer to the opponent.
        BattleCommand apply = C::Of("APPLY_BUFFER", buffer.target == "SELF" ? userSide : targetSide);
        apply.data = buffer;
        commands.push(apply);
    }

    if (skill.jump) {
        commands.push(C::WithMode("CAMERA", "CENTER"));
        commands.push(C::Of("JUMP_BACK", userSide));
        if (skill.useDarkScreen) {
            if (skill.darkScreenExtra > 0.0f) {
                commands.push(C::Wait(skill.darkScreenExtra));
            }
            commands.push(C::Of("CLEARLAYER"));
            commands.push(C::Wait(0.35f));
        }
        commands.push(C::Wait(0.1f));
    } else if (skill.useDarkScreen) {
        // The 1.6 s are part of the wait here, so no test for an extra of 0 is needed as in the
        // jump branch: an extra of 0.4 clears the layer after 2 s.
        commands.push(C::Wait(skill.darkScreenExtra + 1.6f));
        commands.push(C::Of("CLEARLAYER"));
        commands.push(C::Wait(0.8f));
    } else {
        commands.push(C::Wait(0.8f));
    }
    commands.push(C::Wait(0.5f));
    // The script hands over to the status step instead of ending the turn itself. In this flow
    // CHECK_TURN is queued by QueueStatusEffect, or earlier when no skill is used.
    commands.push(C::Of("CHECK_STATUS_EFFECT"));
}

// Stages the skills that move the target's or user's picture themselves. False means an ordinary
// skill with `delay` untouched; true means QueueSkill must not queue its own effect. Commands wait
// in the queue, but tweens, locks and sounds are set going by this call, so their delays count
// from now.
bool BattleScreenController::SpecialPresentation(bool ally, const SkillDatabaseEntry& skill, bool hit, float& delay) {
    const int id = skill.id;
    // This list and the switch must match. Skill 80 is handled by `default`, so an id added here
    // without its own case would play 80's presentation.
    if (id != 5 && id != 6 && id != 25 && id != 26 && id != 48 && id != 60 && id != 80) {
        return false;
    }
    const std::string targetSide = SideName(!ally);
    const float lockDelay = ally ? 0.5f : 1.2f;
    engine::GameObject* targetPicture = MonsterOf(!ally);
    MonsterAnimation* lock = targetPicture ? targetPicture->GetComponent<MonsterAnimation>() : nullptr;
    const auto effect = [&] { commands.push(C::Effect(targetSide, "", id)); };
    const auto suppress = [&] { ignoreNextDamageHitAnimation = true; };
    const auto lockFor = [&](float at, float duration) {
        if (lock) {
            lock->DelayedLockOnHit(at, duration);
        }
    };
    const auto playClip = [&](const char* name) {
        if (audioSource) {
            if (auto clip = engine::AudioClip::Load(name)) {
                audioSource->PlayOneShot(clip);
            }
        }
    };
    switch (id) {
    case 5:
    case 26:
        // A miss shows nothing and sets the delay to 0, so QueueSkill goes on to the miss steps
        // after 0.2 s.
        if (!hit) {
            delay = 0.0f;
            return true;
        }
        if (id == 26) {
            commands.push(C::Wait(0.1f));
            effect();
            commands.push(C::Wait(0.9f));
        }
        effect();
        suppress();
        commands.push(C::Wait(0.45f));
        // The lock outlasts the movement. Skill 5 bounces for 0.19 + 0.25 + 0.045 + 0.7 = 1.185 s
        // inside 1.2 s; skill 26 starts its second bounce 0.835 s after the first and is done
        // after 2.02 s, inside 2.8 s.
        lockFor(lockDelay, id == 5 ? 1.2f : 2.8f);
        if (targetPicture) {
            Bounce(targetPicture->transform(), lockDelay, id == 5 ? 0.7f : 0.3f);
            if (id == 26) {
                // The second bounce follows the first one's rise, hold, drop and shake.
                Bounce(targetPicture->transform(), lockDelay + 0.19f + 0.25f + 0.045f + 0.3f + 0.05f, 0.7f);
            }
        }
        delay = 0.4f;
        return true;
    case 6:
        if (!hit) {
            delay = 0.0f;
            return true;
        }
        effect();
        suppress();
        // The one-second punch below fits inside this lock: for an enemy's skill the lock runs
        // from 1.35 to 2.55 s and the punch from 1.52 to 2.52 s.
        lockFor(ally ? 0.65f : 1.35f, 1.2f);
        if (targetPicture) {
            engine::TransformTweens::PunchPosition(targetPicture->transform(), {200, 0, 0}, 1.0f, 20, 5.0f, true)
                ->SetDelay(ally ? 0.65f : 1.52f);
        }
        delay = 0.5f;
        return true;
    case 25: {
        // The field shakes and the effect plays on a miss too. The lock, the seismic motion, the
        // sound and the shorter delay need a hit, and the ordinary hit animation is not
        // suppressed.
        if (battlefield) {
            engine::TransformTweens::ShakePosition(battlefield->transform(), 2.0f, 50.0f, 50, 90.0f, true, true)
                ->SetDelay(ally ? 0.0f : 1.0f);
        }
        if (hit) {
            const float at = ally ? 0.25f : 1.2f;
            lockFor(at, 1.0f);
            if (lock) {
                lock->DelayedSeismic(at, 1.0f);
            }
            playClip("GeneralSounds/QuakeStereo");
            delay = ally ? 0.75f : 1.0f;
        }
        effect();
        return true;
    }
    case 48: {
        if (!hit) {
            delay = 0.0f;
            return true;
        }
        suppress();
        commands.push(C::Wait(0.45f));
        lockFor(lockDelay, 1.2f);
        if (targetPicture) {
            engine::Transform& place = targetPicture->transform();
            const float startZ = place.position().z;
            const float startY = place.localPosition().y;
            auto spin = engine::Tweens::NewSequence();
            spin->SetTarget(targetPicture);
            spin->InsertCallback(lockDelay, [&place] {
                engine::Vector3 at = place.position();
                at.z = 100.0f;
                place.SetPosition(at);
            });
            // Transforms turn only about z: a turn about the picture's own vertical axis shows as its x scale
            // following the cosine of the angle, six turns in 0.85 s.
            const engine::Vector3 scale = place.localScale();
            engine::Ref<engine::Transform> turning(&place);
            spin->Insert(lockDelay,
                         engine::Tweens::To<float>([] { return 0.0f; },
                                                   [turning, scale](const float& degrees) {
                                                       if (turning) {
                                                           // At 90 degrees the picture has no width, at 180 it
                                                           // is mirrored, and at 360 it is back to full width.
                                                           const float cosine = std::cos(degrees * kPi / 180.0f);
                                                           turning->SetLocalScale({scale.x * cosine, scale.y, scale.z});
                                                       }
                                                   },
                                                   2160.0f, 0.85f));
            // Puts back the exact scale and depth saved before the spin, so no rounding from the
            // last cosine stays on the picture.
            spin->InsertCallback(lockDelay + 0.85f, [&place, startZ, scale] {
                place.SetLocalScale(scale);
                engine::Vector3 at = place.position();
                at.z = startZ;
                place.SetPosition(at);
            });
            spin->Insert(lockDelay, engine::TransformTweens::LocalMoveY(place, startY + 150.0f, 0.2f));
            // The picture lands while still turning: for the player's skill it is down at 0.72 +
            // 0.15 = 0.87 s, and the spin ends at 0.5 + 0.85 = 1.35 s.
            spin->Insert(ally ? 0.72f : 1.38f, engine::TransformTweens::LocalMoveY(place, startY, 0.15f));
        }
        effect();
        delay = 0.3f;
        return true;
    }
    case 60:
        if (hit) {
            effect();
            suppress();
            commands.push(C::Wait(0.45f));
            lockFor(lockDelay, 1.2f);
            if (targetPicture) {
                engine::Transform& place = targetPicture->transform();
                auto hop = engine::Tweens::NewSequence();
                hop->SetTarget(targetPicture);
                hop->Insert(ally ? 0.4f : 1.0f,
                            engine::TransformTweens::LocalJump(place, place.localPosition(), 140.0f, 1, 0.5f, true)
                                ->SetRelative());
                hop->Insert(ally ? 1.1f : 1.7f,
                            engine::TransformTweens::ShakePosition(place, 0.3f, 50.0f, 45, 90.0f, true, true));
            }
        }
        delay = 0.0f;
        return true;
    default: // 80: two fading copies of the user sway apart and back, hit or miss.
        playClip("GeneralSounds/Recover4");
        if (engine::GameObject* userPicture = MonsterOf(ally)) {
            for (const float way : {1.0f, -1.0f}) {
                // The copy goes under the same parent, so the local position and scale taken from
                // the original put it exactly on top of it.
                engine::GameObject* copy =
                    engine::GameObject::Instantiate(*userPicture, userPicture->transform().parent());
                engine::Transform& place = copy->transform();
                place.SetLocalPosition(userPicture->transform().localPosition());
                place.SetLocalScale(userPicture->transform().localScale());
                if (auto* animation = copy->GetComponent<MonsterAnimation>()) {
                    animation->lockOpacity = true;
                    animation->PerformIdleAnimation();
                }
                auto* picture = copy->GetComponent<engine::SpriteRenderer>();
                if (picture) {
                    // The copy stays invisible until the callback at 1.4 s makes it half opaque,
                    // just before it starts to move.
                    picture->SetColor({1, 1, 1, 0});
                }
                const float x = place.localPosition().x;
                auto sway = engine::Tweens::NewSequence();
                sway->SetTarget(*copy);
                sway->AppendInterval(1.4f);
                sway->AppendCallback([picture] {
                    if (picture) {
                        picture->SetColor({1, 1, 1, 0.5f});
                    }
                });
                sway->Append(engine::TransformTweens::LocalMoveX(place, x + 150.0f * way, 0.5f));
                sway->AppendInterval(0.2f);
                sway->Append(engine::TransformTweens::LocalMoveX(place, x - 150.0f * way, 1.0f));
                sway->Append(engine::TransformTweens::LocalMoveX(place, x, 0.5f));
                // The sway takes 1.4 + 0.5 + 0.2 + 1.0 + 0.5 = 3.6 s, so the copy is removed 0.2 s
                // after it has come back.
                engine::GameObject::Destroy(copy, 3.8f);
            }
        }
        delay = 0.6f;
        return true;
    }
}

void BattleScreenController::CheckStatusEffect(bool ally) {
    QueueStatusEffect(ally);
    ExecuteNextCommand();
}

// Queues what a status does to one side between turns and counts its duration down. Damage is only
// queued, but the countdown and the removal happen at once. Buffers are stepped and the turn
// checked even if the monster is missing, fainted or has no status.
void BattleScreenController::QueueStatusEffect(bool ally) {
    const std::string side = SideName(ally);
    const std::shared_ptr<Unit>& unit = ally ? currentPlayerUnit : currentEnemyUnit;
    if (unit && unit->hp > 0 && unit->currentStatusEffect) {
        StatusEffect& status = *unit->currentStatusEffect;
        const std::string name = engine::Utf8::ToUpper(engine::Utf8::Trim(status.name));
        const auto show = [&](std::optional<int> damage) {
            // The camera follows playerTurn, not `ally`.
            commands.push(C::WithMode("CAMERA", playerTurn ? "LEFT" : "RIGHT"));
            commands.push(C::Wait(0.5f));
            commands.push(C::Effect(side, name));
            commands.push(C::Of("HIT", side));
            if (damage) {
                commands.push(C::WithAmount("DAMAGE", side, *damage));
            }
            commands.push(C::Wait(1.0f));
        };
        if (name == "BURN") {
            // A sixth of the maximum, rounded down: 100 maxHP loses 16 to a burn, against 12 to
            // poison.
            show(static_cast<int>(static_cast<float>(unit->maxHP) / 6.0f));
        } else if (name == "POISON") {
            show(static_cast<int>(static_cast<float>(unit->maxHP) * 0.125f));
        } else if ((name == "FREEZE" || name == "PARALYZE" || name == "BIND" || name == "CONFUSE") &&
                   status.duration >= 2) {
            // These are shown only while turns remain after this one. At duration 2 the status is
            // shown and drops to 1; the next step skips the display, reaches 0 and removes it.
            // Burn and poison still hurt on their last turn.
            show(std::nullopt);
        }
        status.duration -= 1;
        if (status.duration < 1) {
            // `status` refers to the effect held by the unit, so do not read it after this call.
            // The box is refreshed afterwards to match the cleared state.
            unit->RemoveStatusEffects();
            updateStatusBoxWithUnit(StatusBoxOf(ally), *unit);
        }
    }
    commands.push(C::Of("STEP_BUFFERS", side));
    commands.push(C::Of("CHECK_TURN"));
}
