// The older battle's interpreter: commands are taken from the queue one by one; a command either acts at
// once and the next follows, or starts something that takes time and stops until that ends. The turn
// check ends every turn.
#include "effects/frames/FrameAnimation.h"
#include "effects/monster/MonsterAnimation.h"
#include "effects/player/SkillAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/DeathTimer.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/JumpTo.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>
#include <functional>

namespace {

// Effect numbers that end up in SkillAnimation::Execute through PlayEffect.
constexpr int kSummonEffect = 501;
constexpr int kTeleportEffect = 503;
constexpr int kHitEffect = 504;
constexpr float kEffectScale = 1.28f;
constexpr float kLabelSeconds = 0.8f;
constexpr float kJumpSeconds = 0.38f;
constexpr float kPulseSeconds = 0.15f;

using C = BattleCommand;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

MonsterAnimation* AnimationOf(engine::GameObject* monster) {
    return monster ? monster->GetComponent<MonsterAnimation>() : nullptr;
}

// The picture a shadow draws with: its first child's sprite renderer.
engine::SpriteRenderer* ShadowPicture(engine::GameObject* shadow) {
    if (!shadow || shadow->transform().childCount() == 0) {
        return nullptr;
    }
    return shadow->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
}

} // namespace

// Every side other than "ALLY" gives the enemy's unit, even an empty one, so a DAMAGE without a
// side hits the enemy. The reference is to the member itself, so a caller sees a unit that is
// swapped in later.
std::shared_ptr<Unit>& BattleScreenController::UnitOf(const std::string& side) {
    return side == "ALLY" ? currentPlayerUnit : currentEnemyUnit;
}

engine::GameObject* BattleScreenController::MonsterOf(bool ally) const {
    return ally ? playerMonster.get() : enemyMonster.get();
}

engine::GameObject* BattleScreenController::ShadowOf(bool ally) const {
    return ally ? playerShadow.get() : enemyShadow.get();
}

engine::GameObject* BattleScreenController::StatusBoxOf(bool ally) const {
    return ally ? playerStatusBox.get() : enemyStatusBox.get();
}

Party* BattleScreenController::PartyOf(bool ally) const {
    return ally ? playerParty : enemyParty.get();
}

// Runs commands until the queue is empty or Run returns false. After a stop, whatever was started
// must call this again when it ends. With DAMAGE, HEAL and WAIT queued, both hit point changes
// happen first, WAIT stops the loop, and then the HEAL label and the hit effect appear.
void BattleScreenController::ExecuteNextCommand() {
    // Labels of DAMAGE, HEAL and MISS wait until the rest of the queue has run to its next stop; they are
    // kept here rather than in a recursion that would deepen with every queued hit.
    std::vector<std::function<void()>> labels;
    // A command can call this method again from inside Run, as CHECK_TURN does. The inner run then
    // collects in its own list, and the outer list is put back afterwards; otherwise the pointer
    // would be left on a local that no longer exists.
    std::vector<std::function<void()>>* outer = pendingLabels_;
    pendingLabels_ = &labels;
    while (commands.size() > 0) {
        if (!Run(commands.next())) {
            break;
        }
    }
    pendingLabels_ = outer;
    // Played last to first, the order in which nested calls would have finished.
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        (*label)();
    }
}

// Needs the player's monster even for an effect on the foe, because the effect is placed under
// that monster's parent.
void BattleScreenController::PlayEffect(const std::string& side, int id, bool mirrored) {
    if ((side != "ALLY" && side != "FOE") || !playerMonster) {
        return;
    }
    const bool ally = side == "ALLY";
    engine::GameObject* effect =
        engine::Templates::Instantiate(SkillAnimation::kTemplate, playerMonster->transform().parent());
    if (!effect) {
        return;
    }
    const engine::Vector3 at = MonsterOf(ally) ? MonsterOf(ally)->transform().localPosition() : engine::Vector3{};
    effect->transform().SetLocalScale({1, 1, 1});
    if (ally) {
        // Only x and z follow the monster; the height is fixed for each side. The player's effects
        // are also enlarged, and a negative x scale mirrors them. The foe's ignore the mirrored
        // argument.
        effect->transform().SetLocalPosition({at.x, -100.0f, at.z});
        effect->transform().SetLocalScale({mirrored ? -kEffectScale : kEffectScale, kEffectScale, 1});
    } else {
        effect->transform().SetLocalPosition({at.x, 50.0f, at.z});
    }
    if (auto* player = effect->GetComponent<SkillAnimation>()) {
        // Numbers below 1 become 1, so a command without an id, passed on as -1, plays effect 1.
        player->Execute(std::max(id, 1), ally);
    }
}

void BattleScreenController::FloatingLabel(const char* templateName, const std::string& text, engine::Color color,
                                           engine::GameObject* over) {
    engine::GameObject* label = engine::Templates::Instantiate(templateName, root ? &root->transform() : nullptr);
    if (!label) {
        return;
    }
    label->transform().SetLocalScale({1, 1, 1});
    if (engine::WidgetLabel* bitmap = LegacyWidgets::LabelOf(label)) {
        bitmap->SetText(text);
        bitmap->SetColor(color);
    }
    if (over) {
        // A world position, because the label hangs under the root and not under the monster.
        // Without a target the label stays where the template puts it.
        label->transform().SetPosition(over->transform().position());
    }
    if (auto* timer = label->GetComponent<DeathTimer>()) {
        // The timer limits the label's life to 0.8 seconds.
        timer->Execute(kLabelSeconds);
    }
}

// Moves the shadow while it shrinks to 0.2 and grows back, 0.15 seconds each way. The scale to
// return to is read when the call is made, so the shadow should be at its normal size then.
void BattleScreenController::PulseShadow(engine::GameObject& shadow, engine::Vector3 to, float seconds) {
    engine::Transform& place = shadow.transform();
    engine::TransformTweens::LocalMove(place, to, seconds);
    const engine::Vector3 scale = place.localScale();
    auto pulse = engine::Tweens::NewSequence();
    pulse->SetTarget(shadow);
    pulse->Append(engine::TransformTweens::Scale(place, 0.2f, kPulseSeconds));
    pulse->Append(engine::TransformTweens::Scale(place, scale, kPulseSeconds));
}

// Sends one monster beside the other and resumes the queue when it lands. With the foe at (200,
// 100, 0) the player's monster lands at (45, 10, 0); a foe jumping at a target there would land at
// (430, 200, 0).
void BattleScreenController::Jump(bool ally) {
    engine::GameObject* user = MonsterOf(ally);
    engine::GameObject* other = MonsterOf(!ally);
    if (!user || !other) {
        return;
    }
    const engine::Vector3 target = other->transform().localPosition();
    const engine::Vector3 offset = ally ? engine::Vector3{-155, -90, 0} : engine::Vector3{230, 100, 0};
    // References that can be tested, since the battle or the monster may be gone before the jump
    // ends.
    engine::Ref<engine::GameObject> jumper(user);
    engine::Ref<BattleScreenController> self(this);
    // The jump heights have opposite signs, so the two sides' arcs bend in opposite directions.
    engine::TransformTweens::LocalJump(user->transform(), target + offset, ally ? -75.0f : 150.0f, 1, kJumpSeconds,
                                       true)
        ->OnComplete([self, jumper] {
            if (self && jumper) {
                self->JumpFinished(false, *jumper);
            }
        });
    if (engine::GameObject* shadow = ShadowOf(ally)) {
        const engine::Vector3 to = ally ? engine::Vector3{target.x - 155, target.y - 75, target.z}
                                        : engine::Vector3{target.x + 230, target.y + 140, target.z};
        PulseShadow(*shadow, to, ally ? kJumpSeconds : 0.31f);
    }
    // The jumper changes size for its place on the other side; JumpBack returns it to its resting
    // scale.
    const engine::Vector3 scale = ally ? frontScaleForBack + engine::Vector3{-0.06f, 0.06f, 0.06f}
                                       : backScaleForBack - engine::Vector3{0.1f, 0.1f, 0.1f};
    engine::TransformTweens::Scale(user->transform(), scale, kPulseSeconds);
}

void BattleScreenController::Hop(bool ally, engine::Vector3 to, int speed, bool returning) {
    engine::GameObject* monster = MonsterOf(ally);
    JumpTo* hop = monster ? monster->GetComponent<JumpTo>() : nullptr;
    if (!hop) {
        return;
    }
    if (returning) {
        hop->returning = true;
    }
    // No completion is passed here, as JumpTo reports its end by itself through JumpFinished.
    hop->Execute(to.x, to.y, to.z, speed);
}

void BattleScreenController::JumpBack(bool ally) {
    engine::GameObject* monster = MonsterOf(ally);
    if (!monster) {
        return;
    }
    // Marked as returning, so JumpFinished also resets the shadow's colour when the monster is
    // back at rest.
    Hop(ally, RestPosition(ally), 30, true);
    if (engine::GameObject* shadow = ShadowOf(ally)) {
        PulseShadow(*shadow, ally ? originalPlayerShadowPosition : originalEnemyShadowPosition, 0.31f);
    }
    engine::TransformTweens::Scale(monster->transform(), ally ? backScale : frontScale, kPulseSeconds);
}

void BattleScreenController::JumpFinished(bool returning, JumpTo& jump) {
    JumpFinished(returning, jump.gameObject());
}

// Both kinds of jump end here, so this is where the queue goes on after JUMP, JUMP_BACK and the
// two miss variants.
void BattleScreenController::JumpFinished(bool returning, engine::GameObject& jumper) {
    if (returning) {
        for (const bool ally : {true, false}) {
            if (MonsterOf(ally) == &jumper) {
                if (engine::SpriteRenderer* picture = ShadowPicture(ShadowOf(ally))) {
                    // Full white means the picture is drawn in its own colours, at full opacity.
                    picture->SetColor({1, 1, 1, 1});
                }
            }
        }
    }
    ExecuteNextCommand();
}

// Carries out one command. True lets the loop take the next command at once; false stops it until
// a timer, an animation or the player's choice starts the queue again. Returning true for
// something that takes time would let the following commands overlap it.
bool BattleScreenController::Run(const BattleCommand& command) {
    const std::string type = engine::Utf8::ToUpper(command.type);
    const std::string side = engine::Utf8::ToUpper(command.side);
    const bool ally = side == "ALLY";
    // Stricter than UnitOf: a side that is neither ALLY nor FOE has no monster here, although it
    // still reaches the enemy's unit.
    const bool presented = ally || side == "FOE";
    engine::GameObject* monster = presented ? MonsterOf(ally) : nullptr;
    std::shared_ptr<Unit>& unit = UnitOf(side);
    const auto refresh = [&] {
        if (unit) {
            updateStatusBoxWithUnit(StatusBoxOf(ally), *unit);
        }
    };

    if (type == "SUMMON") {
        extraMasterScale = 0.0f;
        Party* party = PartyOf(ally);
        // A position outside the party summons nothing; the turn check then finds no unit on that side.
        if (!party || command.partyIndex < 0 || command.partyIndex >= static_cast<int>(party->units.size())) {
            return true;
        }
        (ally ? currentPlayerMonsterUnitIndex : currentEnemyMonsterUnitIndex) = command.partyIndex;
        SummonMonster(party->units[static_cast<std::size_t>(command.partyIndex)], ally);
        // KILL disables the shadow's picture and RECALL hides the whole shadow, so a new monster
        // needs both switched on again.
        if (engine::SpriteRenderer* picture = ShadowPicture(ShadowOf(ally))) {
            picture->SetEnabled(true);
        }
        if (engine::GameObject* shadow = ShadowOf(ally)) {
            shadow->SetActive(true);
        }
        return true;
    }
    if (type == "RECALL") {
        // Acts on the player's monster whatever side the command names.
        if (playerMonster) {
            engine::Transform& place = playerMonster->transform();
            engine::TransformTweens::Scale(place, engine::Vector3{0, 0, 0}, 0.45f);
            engine::TransformTweens::LocalMoveY(place, place.localPosition().y + 150.0f, 0.45f);
        }
        SetShown(playerShadow, false);
        // Goes on at once although the shrinking takes 0.45 seconds, so a WAIT has to follow
        // before the next summon.
        return true;
    }
    if (type == "WAIT") {
        // The queue rests until this timer has run out.
        delayTimer = command.time;
        return false;
    }
    if (type == "FINISHEDLOADING") {
        return true;
    }
    // Shows the player's controls and stops, so the queue goes on only with the player's choice.
    // For the other side it is just a stop.
    if (type == "TURN") {
        if (ally) {
            SetShown(skillBox, true);
            SetShown(staminaBar, true);
            SetShown(battleMenu, true);
            SetShown(captureButton, true);
            SetMenus(true);
        }
        return false;
    }
    if (type == "ATTACK" || type == "HIT") {
        if (MonsterAnimation* animation = AnimationOf(monster)) {
            type == "ATTACK" ? animation->PerformAttackAnimation() : animation->PerformHitAnimation();
        }
        return true;
    }
    if (type == "SKILL_ANIMATION") {
        if (!monster) {
            return true;
        }
        engine::GameObject* frames = engine::Templates::Instantiate(FrameAnimation::kSpriteRendererTemplate,
                                                                    root ? &root->transform() : nullptr);
        if (!frames) {
            return true;
        }
        frames->transform().SetLocalScale({1, 1, 1});
        if (auto* player = frames->GetComponent<FrameAnimation>()) {
            player->Load(command.name, 200, 0, 0.5f, 0.5f);
        }
        // Placed at the monster's world position, mirrored for the player's side.
        engine::Vector3 at = monster->transform().position();
        if (ally) {
            engine::Vector3 scale = frames->transform().localScale();
            scale.x = -scale.x;
            frames->transform().SetLocalScale(scale);
        }
        auto* picture = monster->GetComponent<engine::SpriteRenderer>();
        if (picture && picture->sprite() && picture->sprite()->GetTexture()) {
            // Lowers the animation by half the height of the monster's texture: 200 pixels high
            // moves it down by 100. Without a sprite or texture it stays at the monster's
            // position.
            at.y -= static_cast<float>(picture->sprite()->GetTexture()->Height()) / 2.0f;
        }
        frames->transform().SetPosition(at);
        return true;
    }
    if (type == "ANIMATIONENGINE") {
        PlayEffect(side, command.id.value_or(-1), !ignoreMirror);
        // Good for one effect only; the next one is mirrored again unless the flag is set anew.
        ignoreMirror = false;
        return true;
    }
    if (type == "CAMERA") {
        auto* camera = battleground ? battleground->GetComponent<BattlegroundCamera>() : nullptr;
        const std::string mode = engine::Utf8::ToUpper(command.mode);
        if (camera) {
            if (mode == "LEFT") {
                camera->MoveToTheLeft();
            } else if (mode == "CENTER") {
                camera->MoveToTheCenter();
            } else if (mode == "RIGHT") {
                camera->MoveToTheRight();
            }
        }
        return true;
    }
    if (type == "ZOOM") {
        const std::string mode = engine::Utf8::ToUpper(command.mode);
        if (mode == "IN") {
            PerformZoom(true);
        } else if (mode == "OUT") {
            PerformZoom(false);
            // Zooming out also restores the battleground's top part; zooming in does not touch it.
            if (auto* camera = battleground ? battleground->GetComponent<BattlegroundCamera>() : nullptr) {
                camera->RestoreTopBits();
            }
        }
        return true;
    }
    if (type == "MISS") {
        // A reference and not a pointer, because the label appears later and the monster may be
        // gone by then.
        engine::Ref<engine::GameObject> over(ally ? playerMonster.get() : enemyMonster.get());
        pendingLabels_->push_back([this, over] { FloatingLabel("BattleLabel", "MISS!", {1, 1, 1, 1}, over.get()); });
        return true;
    }
    if (type == "EXECUTE_SKILL") {
        if (!command.skill) {
            return false;
        }
        if (command.skill->useDarkScreen) {
            // Queued before ExecuteSkill runs, so the screen darkens and 0.8 seconds pass before
            // whatever the skill queues itself.
            commands.push(C::Of("DARKLAYER"));
            commands.push(C::Wait(0.8f));
        }
        ExecuteSkill(ally, command.skill);
        return false;
    }
    if (type == "KILL") {
        if (MonsterAnimation* animation = AnimationOf(monster)) {
            animation->PerformDeathAnimation();
        }
        if (engine::SpriteRenderer* picture = presented ? ShadowPicture(ShadowOf(ally)) : nullptr) {
            // Hides only the picture and leaves the shadow object active; the next SUMMON for this
            // side enables it again.
            picture->SetEnabled(false);
        }
        return true;
    }
    if (type == "JUMP") {
        if (!presented) {
            return false;
        }
        Jump(ally);
        return false;
    }
    if (type == "JUMP_BACK") {
        if (presented) {
            JumpBack(ally);
        }
        return false;
    }
    if (type == "JUMP_MISS") {
        if (monster) {
            engine::Vector3 to = monster->transform().localPosition();
            // Each side moves 200 units away from its current place, the player's monster to the
            // left and the foe to the right.
            to.x += ally ? -200.0f : 200.0f;
            Hop(ally, to, 22, false);
        }
        return false;
    }
    if (type == "JUMP_BACK_MISS") {
        if (presented) {
            // Back to the resting place without the size change, shadow pulse or colour reset of
            // JUMP_BACK, since a dodge alters none of them.
            Hop(ally, RestPosition(ally), 22, false);
        }
        return false;
    }
    if (type == "DAMAGE") {
        if (unit) {
            // Never below zero: 30 hit points and 45 damage leave 0. The status box follows at
            // once, while the hit effect waits for the queue's next stop.
            unit->hp = std::max(0, unit->hp - command.amount);
            refresh();
        }
        if (!ignoreNextDamageHitAnimation) {
            pendingLabels_->push_back([this, side] { PlayEffect(side, kHitEffect, true); });
        }
        return true;
    }
    if (type == "HEAL") {
        if (unit) {
            // Never above the maximum: 80 of 100 healed by 50 gives 100. The label still shows the
            // full 50 of the command.
            unit->hp = std::min(unit->maxHP, unit->hp + command.amount);
            refresh();
        }
        engine::Ref<engine::GameObject> over(monster);
        const std::string amount = std::to_string(command.amount);
        pendingLabels_->push_back([this, over, amount] {
            FloatingLabel("DamageLabel", amount, {0, 1, 0, 1}, over.get());
        });
        return true;
    }
    if (type == "FORCE_PLAYER_REPLACEMENT") {
        // Stops for the player to choose another monster.
        ForcePartySelector();
        return false;
    }
    if (type == "INFLICT_STATUS_EFFECT") {
        InflictStatusEffect(ally, command.name, command.duration);
        refresh();
        return true;
    }
    if (type == "APPLY_BUFFER") {
        if (unit && command.data) {
            unit->ApplyBuffer(*command.data);
            refresh();
        }
        return true;
    }
    if (type == "REMOVE_BUFFER") {
        if (unit) {
            unit->RemoveBuffer(command.name);
            refresh();
        }
        return true;
    }
    if (type == "PRELOAD") {
        if (const auto data = Core::GetMonsterData(engine::Utf8::Trim(command.name))) {
            data->loadSprites();
        }
        return false;
    }
    if (type == "HIDE_INTERFACE") {
        HideInterface();
        return true;
    }
    if (type == "SHOW_INTERFACE") {
        ShowInterface();
        return true;
    }
    if (type == "SHOW_PLAYER_STATUS" || type == "HIDE_PLAYER_STATUS") {
        SetShown(playerStatusBox, type == "SHOW_PLAYER_STATUS");
        return true;
    }
    if (type == "SHOW_ENEMY_STATUS" || type == "HIDE_ENEMY_STATUS") {
        SetShown(enemyStatusBox, type == "SHOW_ENEMY_STATUS");
        return true;
    }
    if (type == "VICTORY") {
        ShowPostBattle();
        return false;
    }
    if (type == "DARKLAYER") {
        PerformDarkLayer();
        return true;
    }
    if (type == "CLEARLAYER") {
        PerformClearLayer();
        return true;
    }
    if (type == "CHECK_STATUS_EFFECT") {
        // Goes by whose turn it is and not by the command's side.
        CheckStatusEffect(playerTurn);
        return false;
    }
    if (type == "STEP_BUFFERS") {
        if (unit) {
            unit->StepOnBuffers();
            refresh();
        }
        return true;
    }
    if (type == "CHECK_TURN") {
        // CheckTurn carries the battle on itself, usually by running the queue again, so the loop
        // that called it must stop here.
        CheckTurn();
        return false;
    }
    // An unknown kind is dropped; the rest waits for the next run.
    return false;
}

// Decides what follows a turn: the next action, a replacement, or the end of the battle. A side is
// up with a unit of at least 1 hit point, so a missing unit counts as defeated. The player's side
// is looked at first, which means that if both are down the player's loss is handled before the
// foe's.
void BattleScreenController::CheckTurn() {
    SetShown(playerStatusBox, true);
    SetShown(enemyStatusBox, true);
    const bool playerUp = currentPlayerUnit && currentPlayerUnit->hp >= 1;
    const bool enemyUp = currentEnemyUnit && currentEnemyUnit->hp >= 1;
    if (playerUp && enemyUp) {
        // The foe's choice takes over from here, so nothing is queued.
        if (!playerTurn) {
            ThinkEnemyAction();
            return;
        }
        if (MusicPlayer::instance) {
            MusicPlayer::instance->PlaySoundEffect("TurnSound", 0);
        }
        // The controls come last: TURN stops the queue, so the interface, zoom and camera commands
        // must stand before it.
        commands.push(C::Of("SHOW_INTERFACE"));
        commands.push(C::WithMode("ZOOM", "IN"));
        commands.push(C::WithMode("CAMERA", "LEFT"));
        commands.push(C::Of("TURN", "ALLY"));
        ExecuteNextCommand();
        return;
    }
    if (!playerUp) {
        commands.push(C::Of("KILL", "ALLY"));
        commands.push(C::Wait(1.0f));
        // Without a living member no replacement is asked for. The flag marks the battle as lost,
        // and only the one-second wait remains in the queue.
        if (!playerParty || playerParty->firstLivingUnitIndex() < 0) {
            SetShown(neptune, false);
            goingToLose = true;
        } else {
            commands.push(C::Of("FORCE_PLAYER_REPLACEMENT"));
        }
        ExecuteNextCommand();
        return;
    }
    commands.push(C::Of("KILL", "FOE"));
    commands.push(C::Wait(1.0f));
    const int next = enemyParty ? enemyParty->firstLivingUnitIndex() : -1;
    if (next >= 0) {
        // Loaded before the queue runs, so the sprites have the waits of 1.0 + 0.35 + 0.5 + 0.65 =
        // 2.5 seconds before the summon needs them.
        if (const auto data =
                Core::GetMonsterData(engine::Utf8::Trim(enemyParty->units[static_cast<std::size_t>(next)]->name))) {
            data->loadSprites();
        }
        commands.push(C::Wait(0.35f));
        commands.push(C::WithMode("ZOOM", "OUT"));
        commands.push(C::Wait(0.5f));
        commands.push(C::Effect("FOE", "TELEPORT", kTeleportEffect));
        commands.push(C::Wait(0.65f));
        commands.push(C::Summon("FOE", next));
        commands.push(C::Wait(0.5f));
        // Checks again with the new unit in place; playerTurn is not changed on this path, so the
        // turn stays with the same side.
        commands.push(C::Of("CHECK_TURN"));
    } else {
        // Together with the wait after KILL, 2.5 seconds pass before the victory.
        commands.push(C::Wait(1.5f));
        commands.push(C::Of("VICTORY"));
    }
    ExecuteNextCommand();
}

// Only fills the queue; the caller has to start it. A trainer's monster appears together with the
// player's after one second, while in other battles the foe is there from the start. The first
// turn check comes after 1.0 + 0.9 = 1.9 seconds.
void BattleScreenController::QueueOpening() {
    // -1 stands for no living unit. SUMMON skips such an index, and the turn check then treats
    // that side as defeated.
    const int enemy = enemyParty ? enemyParty->firstLivingUnitIndex() : -1;
    const int player = playerParty ? playerParty->firstLivingUnitIndex() : -1;
    commands.push(C::Effect("ALLY", "SUMMON", kSummonEffect));
    if (trainerBattle) {
        commands.push(C::Effect("FOE", "SUMMONRED", kSummonEffect));
    } else {
        commands.push(C::Summon("FOE", enemy));
    }
    commands.push(C::Of("FINISHEDLOADING"));
    commands.push(C::Wait(1.0f));
    commands.push(C::Summon("ALLY", player));
    if (trainerBattle) {
        commands.push(C::Summon("FOE", enemy));
    }
    commands.push(C::Wait(0.9f));
    commands.push(C::Of("CHECK_TURN"));
}

// Queues the exchange of the player's monster for the one at this index; the caller starts the
// queue. Counted from there, the zoom out comes at 0.35 seconds, the recall effect at 0.85, the
// recall at 0.95, the teleport effect at 2.95, the summon at 3.3 and the status check at 3.8.
void BattleScreenController::QueuePartySummon(int index) {
    commands.push(C::Wait(0.35f));
    commands.push(C::WithMode("ZOOM", "OUT"));
    commands.push(C::Wait(0.5f));
    commands.push(C::Effect("ALLY", "RECALL", 502));
    commands.push(C::Wait(0.1f));
    BattleCommand recall = C::Of("RECALL", "ALLY");
    recall.time = 0.1f;
    commands.push(recall);
    // Longer than the 0.45 seconds the recall needs, so the old monster is gone before the new one
    // arrives.
    commands.push(C::Wait(2.0f));
    commands.push(C::Effect("ALLY", "TELEPORT", kTeleportEffect));
    commands.push(C::Wait(0.35f));
    commands.push(C::Summon("ALLY", index));
    commands.push(C::Wait(0.5f));
    // Continues with the status effects and not with CHECK_TURN, as the foe's replacement does.
    commands.push(C::Of("CHECK_STATUS_EFFECT"));
}
