// One move: the skill buttons and the resolution and staging of a skill.
#include "battle/BattleAudio.h"
#include "battle/BattleDice.h"
#include "battle/BattleEffects.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "combat/MoveResolver.h"
#include "combat/StatusRules.h"
#include "content/skills/SkillDatabase.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <cmath>

using BattleAudio::Sound;
using BattleScreens::SetShown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
// The highest number PerformSkill accepts: 139 is looked up, 140 is a lost move.
constexpr int kHighestSkill = 139;

// The search goes on behind the inserted value, so a value that holds the placeholder itself isn't
// replaced again. The placeholder must not be empty, or the loop wouldn't end.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

} // namespace

std::string VelkBattle::Text(const std::string& file, int line) {
    return GameStrings::Get(file, line);
}

// Matches the placeholder anywhere, so "XXX" would also eat the front of "XXX1"; a text with
// numbered places needs the full names.
std::string VelkBattle::WithValue(std::string text, std::string_view placeholder, const std::string& value) {
    return Replace(std::move(text), placeholder, value);
}

// The checks run in a fixed order: tutorial, blocking status, empty slot, cost. Only then are
// points taken and the move started, so a refused press costs nothing.
void VelkBattle::SkillButtonPressed(int index) {
    if (tutorial >= 0) {
        RefusePress();
        return;
    }
    Sound("OLD-CLICK", 0);
    SetShown(playerStatusBox, true);
    SetShown(enemyStatusBox, true);
    std::shared_ptr<Unit> unit = PlayerUnitShared();
    if (!unit) {
        return;
    }
    // A blocked monster loses the turn whichever button was pressed, so the skill isn't even
    // looked up.
    if (StatusRules::BlocksMove(*unit)) {
        HideCommandBoxes();
        if (IsOnline()) {
            GiveOpponentTurn();
            engine::Json command = engine::Json::MakeObject();
            command.Set("TYPE", "BLOCKED_BY_STATUS_EFFECT");
            online->SendCommand(command);
        }
        // Read before the effect is played out, since that may change or remove it.
        const bool confused = unit->currentStatusEffect->name == "CONFUSE";
        const float delay = InterpretStatusEffect(true, false, true, false);
        // The flag names the side whose move ended. A monster knocked out by its own confusion
        // reports false, as if the opponent had moved. Health is read when the delay is over, not
        // now.
        After(delay, [this, unit, confused] { SkillExecutionFinished(confused ? unit->hp > 0 : true); });
        return;
    }
    // An index outside the slots becomes 0, which ends in the error sound like an empty slot.
    const int id = index >= 0 && index < Unit::skillSlots ? unit->skills[static_cast<std::size_t>(index)] : 0;
    const SkillDatabase::Entry skill = id > 0 ? SkillDatabase::get(id) : nullptr;
    if (!skill) {
        Sound("OLD-ERROR", 0);
        return;
    }
    KeysRememberSkill(index);
    // Having exactly the cost is enough: 10 points pay for a skill of 10.
    if (unit->mp < skill->cost) {
        if (restingScreenLabel) {
            restingScreenLabel->SetText(Text("ui/battle", 8) + "\n" + Text("ui/battle", 9));
        }
        Sound("OLD-ERROR", 1);
        if (RestsWithoutAsking()) {
            RestingYesPressed();
        } else {
            SetShown(restingScreen, true);
        }
        return;
    }
    HideCommandBoxes();
    // The cost is taken here and not in PerformSkill; for an opponent's command
    // OnlineOpponentPaysFor does the same.
    unit->mp -= skill->cost;
    RefreshStatusBoxes();
    // The zero nonce is not used for the player's own move, as PerformSkill draws one itself.
    PerformSkill(true, id, 0);
}

// Everything one move keeps for its callbacks, taken when it starts.
struct VelkBattle::Move {
    // True when the player's side moves; the target is then the enemy.
    bool ally = false;
    int skillID = 0;
    SkillDatabase::Entry skill;
    std::shared_ptr<Unit> source;
    std::shared_ptr<Unit> target;
    // Plain pointers to the battle's own two animators, so they hold only as long as the battle
    // does.
    MonsterAnimator* sourceAnimator = nullptr;
    MonsterAnimator* targetAnimator = nullptr;
    // The pictures and shadows may be missing; each use checks them first.
    engine::Ref<engine::Image> sourcePicture;
    engine::Ref<engine::Image> targetPicture;
    engine::Ref<engine::GameObject> sourceShadow;
    engine::Ref<engine::GameObject> targetShadow;
    // Places and scale from before the move starts. JumpBack needs them, because by then the
    // picture stands beside its target.
    Vector3 sourceLocalPosition;
    Vector3 sourceLocalScale;
    Vector3 targetLocalPosition;
    Vector3 sourceWorldPosition;
    Vector3 targetWorldPosition;
    Vector3 sourceShadowBase;
    int damage = 0;
    // Above 1 is a strong hit, below 1 a weak one, and exactly 1 gets no extra label.
    float element = 1;
    int healing = 0;
    int nonce = 0;
    bool landed = true;
};

// The outcome is worked out at once, and the sequence then shows it step by step: darkening, jump,
// attack, effect, hit or dodge, numbers, return, end of turn. Each path out calls
// SkillExecutionFinished, or the battle would wait forever.
void VelkBattle::PerformSkill(bool ally, int skillID, int enemyOnlineNonce) {
    // Only a human opponent's nonce is checked for range; a bot's move is made on this side.
    const bool fromPeer = IsOnline() && !ally && !AgainstBot();
    if (fromPeer && (enemyOnlineNonce < 1 || enemyOnlineNonce > BattleMatchLink::kMaxNonce)) {
        // Only an opponent's command carries a nonce; one outside the dice's range would decide nothing fairly.
        engine::Log::Warning("[VelkBattle] refused the opponent's move with nonce " + std::to_string(enemyOnlineNonce));
        SkillExecutionFinished(false);
        return;
    }
    auto move = std::make_shared<Move>();
    move->ally = ally;
    move->skillID = skillID;
    move->nonce = BattleDice::Integer("NONCE", 1, 101);
    if (IsOnline()) {
        if (ally) {
            // The turn passes as the move starts, so the opponent's clock already runs during the
            // animation.
            GiveOpponentTurn();
            engine::Json command = engine::Json::MakeObject();
            command.Set("TYPE", "EXECUTE_SKILL");
            command.Set("SKILL_ID", std::to_string(skillID));
            // Sent so that the other end can roll the same dice for this move; a different nonce
            // there could give a different result.
            command.Set("NONCE", std::to_string(move->nonce));
            online->SendCommand(command);
        } else {
            // The opponent's number replaces the one drawn above.
            move->nonce = enemyOnlineNonce;
            if (AgainstBot()) {
                // A bot sends no later command to pass the turn, so the player gets it back right
                // here.
                online->turnTimer = 45;
                online->localPlayerTurn = true;
            }
        }
    }
    move->skill = skillID >= 1 && skillID <= kHighestSkill ? SkillDatabase::get(skillID) : nullptr;
    move->source = ally ? PlayerUnitShared() : EnemyUnitShared();
    move->target = ally ? EnemyUnitShared() : PlayerUnitShared();
    if (!move->skill || !move->source || !move->target) {
        // A skill outside the table (a peer's command, a damaged party) or a side without a unit on stage: the
        // move is lost and the turn ends as after a failed move, so the battle never waits for it.
        engine::Log::Warning("[VelkBattle] skill " + std::to_string(skillID) +
                             " cannot be performed; the move is lost");
        SkillExecutionFinished(ally);
        return;
    }
    stageBusy = true;
    const SkillDatabaseEntry& skill = *move->skill;
    (ally ? lastPlayerSkillID : lastEnemySkillID) = skillID;
    // Emptied before the release below, because frames still held by the cache would count as in
    // use.
    VelkCache::frameAnimations.clear();
    engine::Resources::ReleaseUnused();

    move->sourceAnimator = ally ? &playerAnimator : &enemyAnimator;
    move->targetAnimator = ally ? &enemyAnimator : &playerAnimator;
    move->sourcePicture = ally ? playerDisplay : enemyDisplay;
    move->targetPicture = ally ? enemyDisplay : playerDisplay;
    move->sourceShadow = ally ? playerShadow : enemyShadow;
    move->targetShadow = ally ? enemyShadow : playerShadow;
    // Without a picture the saved places keep their default values.
    if (move->sourcePicture) {
        move->sourceLocalPosition = move->sourcePicture->transform().localPosition();
        move->sourceLocalScale = move->sourcePicture->transform().localScale();
        move->sourceWorldPosition = move->sourcePicture->transform().position();
    }
    if (move->targetPicture) {
        move->targetLocalPosition = move->targetPicture->transform().localPosition();
        move->targetWorldPosition = move->targetPicture->transform().position();
    }
    move->sourceShadowBase = ally ? basePlayerShadowLocalPosition : baseEnemyShadowLocalPosition;

    SetShown(bottomBar, true);
    if (bottomBarLabel) {
        // The name goes in first, then the skill. The whole line is set in capitals afterwards,
        // which covers the skill's name and the text around both.
        const std::string line =
            WithValue(WithValue(Text("ui/battle", 6), "XXX1", engine::Utf8::ToUpper(move->source->name)), "XXX2",
                      skill.getName());
        bottomBarLabel->SetText(engine::Utf8::ToUpper(line));
    }

    auto s = NewSequence();
    if (skill.useDarkScreen && animationDarkLayer) {
        // The fade runs on its own clock; the half-second interval holds the sequence until its
        // 0.3 seconds are over.
        engine::ColorTweens::Alpha(*animationDarkLayer, 0.7f, 0.3f);
        s->AppendInterval(0.5f);
    }
    if (skill.jump) {
        s->Append(JumpTowardTarget(*move));
    }
    // Each callback holds the shared move, which keeps it alive after this method has returned.
    s->AppendCallback([move] { move->sourceAnimator->Play("ATTACK"); });

    const BattleMatchLink* link = IsOnline() ? online.get() : nullptr;
    BattleDice::ForMove dice(link, move->nonce);
    const MoveContext context{ally, IsOnline(), AgainstBot(), BattleNavigation::DesktopRules()};
    // Resolved before any step plays, so the staging below can branch on hit or miss. The result
    // is shared with the callbacks that apply it later.
    const auto outcome =
        std::make_shared<MoveOutcome>(MoveResolver::Resolve(skill, *move->source, *move->target, context, dice));
    // Copied into the move because the staging helpers get only that.
    move->landed = outcome->landed;
    move->damage = outcome->damage;
    move->element = outcome->element;
    move->healing = outcome->healing;
    if (outcome->statusInflicted && context.desktop && !context.online) {
        engine::Log::Info("Effect duration: " + std::to_string(outcome->status.duration));
    }

    StageSkill(*move, s);
    s->AppendCallback([this, move] { PlaySkillEffect(*move); });

    if (skill.hurtOther) {
        // The hit waits at least half a second: a delay of 0.2 becomes 0.5, one of 1.2 stays 1.2.
        s->AppendInterval(std::max(0.5f, skill.damageDelay));
        if (move->landed) {
            s->AppendCallback([this, move] {
                move->targetAnimator->Play("HIT");
                if (move->targetPicture) {
                    BlinkPicture(*move->targetPicture);
                }
            });
        } else {
            s->AppendCallback([this, move] {
                // The label rises on the target's side and drifts left over the enemy, right over
                // the player.
                Sound("BattleMiss", 3);
                FloatingLabel(!move->ally, Text("ui/battle", 34), {1, 1, 1, 0}, ConvertFontSize(75),
                              {move->ally ? -200.0f : 200.0f, -100, 0}, 100, 2);
            });
            s->Append(Dodge(*move));
        }
    }
    // Health changes inside the sequence, so the bars move together with the number and not at the
    // start.
    if (outcome->dealsDamage) {
        s->AppendCallback([this, move, outcome] { ApplyDamage(*move, *outcome); });
    }
    // Healing of zero shows no number and is not applied.
    if (move->healing >= 1) {
        s->AppendCallback([this, move, outcome] {
            MoveResolver::ApplyHealing(*outcome, *move->source);
            FloatingLabel(move->ally, std::to_string(move->healing),
                          outcome->healsStamina ? engine::Color{0, 0.6f, 1, 0} : engine::Color{0, 1, 0, 0},
                          TemplateFontSize(move->ally), {move->ally ? -200.0f : 200.0f, -100, 0}, 100, 2);
            RefreshStatusBoxes();
        });
    }
    // Runs now and not in a callback, and must follow Resolve, which reads both units as they were
    // before the move.
    MoveResolver::ApplyImmediate(skill, *outcome, *move->source, *move->target);
    // A skill that also attacks already shows a miss or a hit, so only a pure status skill needs
    // the label. The 1.2 seconds count from now, outside the sequence.
    if (!skill.statusEffect.empty() && !outcome->statusInflicted && !skill.hurtOther) {
        After(1.2f, [this, move] { FailedLabel(move->ally); });
    }
    // Each buffer is judged by itself: one that was granted refreshes the boxes two seconds from
    // now, one that was not gets the failure label.
    for (std::size_t i = 0; i < skill.buffers.size(); ++i) {
        if (MoveResolver::Grants(skill, *outcome, i)) {
            After(2.0f, [this] { RefreshStatusBoxes(); });
        } else {
            After(1.2f, [this, move] { FailedLabel(move->ally); });
        }
    }

    if (skill.jump) {
        s->AppendInterval(0.5f);
        s->AppendCallback([this, move] { JumpBack(*move); });
    }
    if (skill.useDarkScreen && animationDarkLayer) {
        s->AppendInterval(1.0f);
        // A copy of the reference, checked again when it fires, as the layer may be gone by then.
        engine::Ref<engine::Image> dark = animationDarkLayer;
        s->AppendCallback([dark] {
            if (dark) {
                engine::ColorTweens::Alpha(*dark, 0.0f, 0.3f);
            }
        });
    }
    // The last wait covers tweens that run outside the sequence, such as the jump back. A plain
    // landed attack with a delay of 0.2 and no extra duration ends after 0.5 + 1.6 = 2.1 seconds.
    s->AppendInterval(skill.extraDuration + 1.6f);
    s->AppendCallback([this, ally] { SkillExecutionFinished(ally); });
}

// Takes the side that used the skill and shows the label over the other one.
void VelkBattle::FailedLabel(bool ally) {
    FloatingLabel(!ally, Text("ui/battle", 35), {1, 1, 1, 0}, ConvertFontSize(75), {ally ? -200.0f : 200.0f, -100, 0},
                  100, 2);
}

// Falls back to 60 when the template or its text is missing.
int VelkBattle::TemplateFontSize(bool playerSide) const {
    const engine::Ref<engine::GameObject>& label = playerSide ? playerDamageLabelTemplate : enemyDamageLabelTemplate;
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->fontSize() : 60;
}

std::shared_ptr<engine::Sequence> VelkBattle::JumpTowardTarget(const Move& move) {
    auto group = std::make_shared<engine::Sequence>();
    if (!move.sourcePicture) {
        // Keeps the length of the jump, so the later steps keep their timing without a picture.
        group->AppendInterval(0.4f);
        return group;
    }
    const Vector3 t = move.targetLocalPosition;
    engine::Transform& picture = move.sourcePicture->transform();
    if (move.ally) {
        const std::shared_ptr<const MonsterDisplacements::Row> d = MonsterDisplacements::Get(move.source->name);
        // The player's monster lands left of and below its target: a target at 300, 100 gives 120,
        // 30. The negative x scale in the next step mirrors it while it grows.
        group->Insert(0, TransformTweens::LocalJump(picture, {t.x - 180, t.y - 70, t.z}, 120, 1, 0.4f));
        group->Insert(0, TransformTweens::Scale(picture, Vector3{-1.1f, 1.1f, 1.1f}, 0.4f));
        if (move.sourceShadow) {
            // The shadow's place depends on the monster's own row: values of 10 and 20 with a
            // target at 300, 100 put it at 120, 30.
            group->Insert(0, TransformTweens::LocalMove(
                                 move.sourceShadow->transform(),
                                 {t.x - static_cast<float>((*d)[0] + 170), t.y - static_cast<float>((*d)[1] + 50), t.z},
                                 0.4f));
        }
    } else {
        // The enemy lands on the other side, right of and above the player's monster, and grows
        // without being mirrored.
        group->Insert(0, TransformTweens::LocalJump(picture, {t.x + 200, t.y + 50, t.z}, 120, 1, 0.4f));
        group->Insert(0, TransformTweens::Scale(picture, Vector3{1.15f, 1.15f, 1.15f}, 0.4f));
        if (move.sourceShadow) {
            group->Insert(0,
                          TransformTweens::LocalMove(move.sourceShadow->transform(), {t.x + 200, t.y + 85, t.z}, 0.4f));
        }
    }
    return group;
}

// The tweens start by themselves and don't lengthen the sequence; PerformSkill's closing wait
// leaves room for their 0.4 seconds.
void VelkBattle::JumpBack(const Move& move) {
    if (move.sourcePicture) {
        engine::Transform& picture = move.sourcePicture->transform();
        TransformTweens::LocalJump(picture, move.sourceLocalPosition, 120, 1, 0.4f);
        TransformTweens::Scale(picture, move.sourceLocalScale, 0.4f);
    }
    if (move.sourceShadow) {
        // The shadow goes back to the side's base place, which is kept by the battle and not
        // measured at the start of the move.
        TransformTweens::LocalMove(move.sourceShadow->transform(), move.sourceShadowBase, 0.4f);
    }
}

// The target leaps away from the attacker, stays until 0.45 and leaps back, done at 0.75. Both
// halves are relative and cancel out, so it ends where it began.
std::shared_ptr<engine::Sequence> VelkBattle::Dodge(const Move& move) {
    auto dodge = std::make_shared<engine::Sequence>();
    const float away = move.ally ? 150.0f : -150.0f;
    if (move.targetPicture) {
        engine::Transform& picture = move.targetPicture->transform();
        dodge->Insert(0, TransformTweens::LocalJump(picture, {away, 0, 0}, 150, 1, 0.3f)->SetRelative());
        dodge->Insert(0.45f, TransformTweens::LocalJump(picture, {-away, 0, 0}, 150, 1, 0.3f)->SetRelative());
    }
    if (move.targetShadow) {
        engine::Transform& shadow = move.targetShadow->transform();
        dodge->Insert(0, TransformTweens::LocalMoveX(shadow, away, 0.3f)->SetRelative());
        dodge->Insert(0.45f, TransformTweens::LocalMoveX(shadow, -away, 0.3f)->SetRelative());
    }
    if (!move.targetPicture && !move.targetShadow) {
        // As long as the full dodge, so a miss takes the same time without pictures.
        dodge->AppendInterval(0.75f);
    }
    return dodge;
}

// Adds motion that belongs to single skills, before the effect is shown. What is appended to `s`
// delays the effect and all later steps; what starts through After or NewSequence runs beside
// them.
void VelkBattle::StageSkill(const Move& move, const std::shared_ptr<engine::Sequence>& s) {
    engine::Image* target = move.targetPicture.get();
    const bool landed = move.landed;
    switch (move.skillID) {
    case 5:
        if (landed && target) {
            engine::Transform& at = target->transform();
            // Appended as a whole, so the effect waits for it: 0.25 + 0.19 + 0.05 + 0.045 + 0.7
            // seconds, and 0.2 more, make 1.435. The rise and fall of 160 cancel out.
            auto lift = std::make_shared<engine::Sequence>();
            lift->AppendInterval(0.25f);
            lift->Append(TransformTweens::LocalMoveY(at, 160, 0.19f)->SetRelative());
            lift->AppendInterval(0.05f);
            lift->Append(TransformTweens::LocalMoveY(at, -160, 0.045f)->SetRelative());
            lift->Append(TransformTweens::ShakePosition(at, 0.7f, 50, 45, 90));
            s->Append(lift);
            s->AppendInterval(0.2f);
        }
        break;
    case 6:
        if (landed && target) {
            engine::Ref<engine::Image> handle(target);
            // Counted from the start of staging and not from the sequence. The picture is checked
            // again because it may be destroyed in the meantime.
            After(0.65f, [handle] {
                if (handle) {
                    TransformTweens::PunchPosition(handle->transform(), {200, 0, 0}, 1.0f, 20, 5);
                }
            });
        }
        break;
    case 25:
        // Shakes the background even when the move misses, and holds the sequence for two seconds.
        if (background) {
            s->Append(TransformTweens::ShakePosition(background->transform(), 2.0f, 50, 50, 90));
        }
        break;
    case 26:
        if (landed && target) {
            engine::Transform& at = target->transform();
            // Runs on its own, unlike the lift of skill 5; the sequence waits only 0.25 seconds,
            // so the effect overlaps the lift.
            auto lift = NewSequence();
            lift->AppendInterval(0.5f);
            lift->Append(TransformTweens::LocalMoveY(at, 160, 0.19f)->SetRelative());
            lift->AppendInterval(0.25f);
            lift->Append(TransformTweens::LocalMoveY(at, -160, 0.045f)->SetRelative());
            lift->Append(TransformTweens::ShakePosition(at, 0.3f, 50, 45, 90));
            s->AppendInterval(0.25f);
        }
        break;
    case 48:
        if (landed && target) {
            SpinAboutVerticalAxis(*target);
        }
        break;
    case 60:
        if (landed && target) {
            engine::Ref<engine::Image> handle(target);
            After(0.35f, [handle] {
                if (handle) {
                    // A relative jump of zero distance: the picture hops 220 up and lands on the
                    // same spot.
                    TransformTweens::LocalJump(handle->transform(), {0, 0, 0}, 220, 1, 0.3f)
                        ->SetRelative()
                        ->SetEase(engine::Ease::Linear);
                }
            });
        }
        break;
    case 80:
        if (move.sourcePicture) {
            // Two copies sway in opposite directions, whether or not the move landed.
            for (const float side : {1.0f, -1.0f}) {
                AfterImage(*move.sourcePicture, side);
            }
        }
        break;
    default:
        break;
    }
}

void VelkBattle::SpinAboutVerticalAxis(engine::Image& picture) {
    // The canvas turns only about z, so a turn about the vertical axis is shown by the x scale following
    // the cosine of the angle: six full turns in 0.85 s, lifted to the front meanwhile.
    engine::Transform& at = picture.transform();
    const Vector3 start = at.localPosition();
    const Vector3 scale = at.localScale();
    at.SetLocalPosition({start.x, start.y, 100});
    engine::Ref<engine::Transform> handle(&at);
    auto spin = engine::Tweens::To<float>([] { return 0.0f; },
                                          [handle, scale](const float& degrees) {
                                              if (handle) {
                                                  // At 0 degrees the picture has its full width, at 90
                                                  // none, and at 180 it is mirrored.
                                                  const float turn = std::cos(degrees * 3.14159265f / 180.0f);
                                                  handle->SetLocalScale({scale.x * turn, scale.y, scale.z});
                                              }
                                          },
                                          2160.0f, 0.85f);
    spin->SetTarget(at, &picture.gameObject());
    // Scale and depth are put back exactly, free of rounding from the last cosine. The x and y are
    // taken as they are now, because other tweens may have moved them.
    spin->OnComplete([handle, start, scale] {
        if (handle) {
            handle->SetLocalScale(scale);
            const Vector3 now = handle->localPosition();
            handle->SetLocalPosition({now.x, now.y, start.z});
        }
    });
    // Up from 0.2 to 0.4 and down from 0.45 to 0.6, so the hop is over before the spin ends at
    // 0.85.
    auto hop = NewSequence();
    hop->Insert(0.2f, TransformTweens::LocalMoveY(at, 150, 0.2f)->SetRelative());
    hop->Insert(0.45f, TransformTweens::LocalMoveY(at, -150, 0.15f)->SetRelative());
}

// Leaves a half-transparent copy that sways 150 to one side, then to the other, and back to the
// middle. It lasts 0.5 + 0.2 + 1.0 + 0.5 = 2.2 seconds and then destroys itself.
void VelkBattle::AfterImage(engine::Image& picture, float side) {
    engine::GameObject* copy = engine::GameObject::Instantiate(picture.gameObject(), picture.transform().parent());
    copy->transform().SetLocalPosition(picture.transform().localPosition());
    copy->transform().SetLocalScale(picture.transform().localScale());
    auto* image = copy->GetComponent<engine::Image>();
    engine::Color c = image->color();
    c.a = 0.5f;
    image->SetColor(c);
    // The sway uses absolute places around this x, so its steps don't add up.
    const float x = copy->transform().localPosition().x;
    auto sway = NewSequence();
    sway->Append(TransformTweens::LocalMoveX(copy->transform(), x + 150 * side, 0.5f));
    sway->AppendInterval(0.2f);
    sway->Append(TransformTweens::LocalMoveX(copy->transform(), x - 150 * side, 1.0f));
    sway->Append(TransformTweens::LocalMoveX(copy->transform(), x, 0.5f));
    engine::Ref<engine::GameObject> handle(copy);
    sway->AppendCallback([handle] {
        if (handle) {
            engine::GameObject::Destroy(handle.get());
        }
    });
}

void VelkBattle::PlaySkillEffect(const Move& move) {
    if (!topAnimationsPanel) {
        return;
    }
    const SkillDatabaseEntry& skill = *move.skill;
    const Vector3 over = skill.appearOnUser ? move.sourceWorldPosition : move.targetWorldPosition;
    // The player's side is covered when the player's skill shows on its user, or the enemy's shows
    // on its target.
    const bool overPlayer = (move.ally && skill.appearOnUser) || (!move.ally && !skill.appearOnUser);
    engine::GameObject* effect = BattleEffects::Play(topAnimationsPanel->transform(), BehindPanel(), Raised(over),
                                                     move.skillID, move.ally, overPlayer);
    // The player's effect is flipped only when it appears on the user, the enemy's wherever it
    // appears. Three skills are left out even if they are marked for mirroring.
    const bool mirrored = ((move.ally && skill.appearOnUser && skill.mirror) || (!move.ally && skill.mirror)) &&
                          move.skillID != 84 && move.skillID != 106 && move.skillID != 116;
    if (effect && mirrored) {
        Vector3 scale = effect->transform().localScale();
        scale.x = -scale.x;
        effect->transform().SetLocalScale(scale);
    }
}

// Shows the hit and only then changes health. The hit effect plays even for zero damage, but the
// number, the health change and the faint check are skipped.
void VelkBattle::ApplyDamage(const Move& move, const MoveOutcome& outcome) {
    if (topAnimationsPanel) {
        BattleEffects::Play(topAnimationsPanel->transform(), BehindPanel(), Raised(move.targetWorldPosition), 504,
                            false, move.ally);
    }
    if (move.damage <= 0) {
        return;
    }
    const bool strong = move.element > 1;
    FloatingLabel(!move.ally, std::to_string(move.damage),
                  strong ? engine::Color{1, 0, 0, 0} : engine::Color{1, 1, 1, 0},
                  ConvertFontSize(TemplateFontSize(!move.ally)), {move.ally ? -200.0f : 200.0f, -100, 0}, 100, 2);
    if (move.element != 1) {
        // Copied out because the callback fires after this call, when the reference to the move
        // may no longer hold.
        const bool ally = move.ally;
        After(0.4f, [this, ally, strong] {
            FloatingLabel(!ally, Text("ui/battle", strong ? 54 : 55), {1, 1, 1, 0}, ConvertFontSize(40),
                          {ally ? -200.0f : 200.0f, -180, 0}, 150, 1);
        });
    }
    // Applied before the boxes are refreshed, so they show the new health. Faint comes last and
    // refreshes them again without the lost effects.
    const bool fainted = MoveResolver::ApplyDamage(outcome, *move.target);
    RefreshStatusBoxes();
    if (fainted) {
        Faint(!move.ally);
    }
}

engine::Transform* VelkBattle::BehindPanel() const {
    return bottomAnimationsPanel ? &bottomAnimationsPanel->transform() : nullptr;
}

Vector3 VelkBattle::Raised(Vector3 worldPosition) const {
    // Without the panel there is no stage to measure in, so the place comes back unchanged.
    if (!topAnimationsPanel) {
        return worldPosition;
    }
    // 130 units up in the stage's own measure, whatever the screen's scale.
    engine::Transform& panel = topAnimationsPanel->transform();
    const Vector3 local = panel.InverseTransformPoint(worldPosition);
    return panel.TransformPoint({local.x, local.y + 130, local.z});
}

// Shows a copy of the side's label template. Callers pass a colour with alpha 0, and the label
// fades in while it jumps by the relative offset. Without a template or container nothing is
// shown.
void VelkBattle::FloatingLabel(bool playerSide, const std::string& text, engine::Color color, int fontSize,
                               Vector3 jump, float power, int jumps) {
    const engine::Ref<engine::GameObject>& original = playerSide ? playerDamageLabelTemplate : enemyDamageLabelTemplate;
    if (!original || !damageLabelsContainer) {
        return;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*original, &damageLabelsContainer->transform());
    copy->transform().SetLocalPosition(original->transform().localPosition());
    copy->transform().SetLocalScale(Vector3::One());
    // The copy is switched on explicitly, so the template itself can stay hidden.
    copy->SetActive(true);
    auto* label = copy->GetComponent<engine::Text>();
    if (label) {
        label->SetText(text);
        label->SetColor(color);
        label->SetFontSize(fontSize);
        engine::ColorTweens::Alpha(*label, 1.0f, 0.7f);
    }
    TransformTweens::LocalJump(copy->transform(), jump, power, jumps, 0.7f, true)->SetRelative();
    // The jump takes 0.7 seconds, which leaves the label standing for one more second.
    engine::GameObject::Destroy(copy, 1.7f);
}

void VelkBattle::BlinkPicture(engine::Image& picture) {
    auto blink = NewSequence();
    engine::Ref<engine::Image> handle(&picture);
    // Hidden first and visible second, so each round, and with it the whole blink, ends with the
    // picture shown. Five rounds of 0.1 seconds take half a second.
    for (const float alpha : {0.0f, 1.0f}) {
        blink->AppendCallback([handle, alpha] {
            if (handle) {
                engine::Color c = handle->color();
                c.a = alpha;
                handle->SetColor(c);
            }
        });
        blink->AppendInterval(0.05f);
    }
    blink->SetLoops(5);
}

// Takes the side that fell, not the attacker's. It only clears the unit and stages the fall;
// ending the turn is left to the move's sequence.
void VelkBattle::Faint(bool ally) {
    std::shared_ptr<Unit> unit = ally ? PlayerUnitShared() : EnemyUnitShared();
    if (unit) {
        // Effects and buffers go before the refresh, so the boxes no longer show them.
        unit->RemoveStatusEffects();
        unit->RemoveBuffers();
    }
    RefreshStatusBoxes();
    MonsterAnimator& animator = ally ? playerAnimator : enemyAnimator;
    animator.animation = "HIT";
    if (const engine::Ref<engine::Image>& picture = ally ? playerDisplay : enemyDisplay) {
        // The picture turns red as it fades and shrinks to nothing; colour and scale are left that
        // way here.
        engine::ColorTweens::To(*picture, {1, 0, 0, 0}, 0.5f);
        TransformTweens::Scale(picture->transform(), 0.0f, 0.4f);
    }
    if (const engine::Ref<engine::GameObject>& shadow = ally ? playerShadow : enemyShadow) {
        if (auto* image = shadow->GetComponent<engine::Image>()) {
            engine::ColorTweens::Alpha(*image, 0.0f, 0.4f);
        }
    }
    SetShown(bottomBar, false);
    Sound(IsOnline() ? "APPLAUSE" : "JIGGLE", 2);
}
