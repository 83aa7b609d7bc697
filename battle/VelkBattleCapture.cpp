// The capture throw: trap selector, golden-trap offer, the throw with its timeline and its notification.
#include "battle/BattleAudio.h"
#include "battle/BattleDice.h"
#include "battle/BattleEffects.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "battle/VelkCapture.h"
#include "combat/BattleRules.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "platform/ByEdition.h"
#include "platform/premium/VelkPremium.h"
#include "services/cache/VelkCache.h"
#include "services/util/CustomEvents.h"

using BattleAudio::Sound;
using BattleScreens::SetShown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
// A separate id keeps the missed trap's spin apart from the tweens tagged kLoopGroup, so the two
// can be addressed independently.
constexpr const char* kMissSpinTween = "ROTATE_ZARNTRAP";

// An empty root gives null instead of being dereferenced, so the tutorial code can ask for arrows
// on a screen that may be absent.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& root, const char* name) {
    return root ? BattleScreens::FindObject(*root, name) : nullptr;
}

// A frame-animated picture under `parent`: pivot at the bottom centre, at `position` and `scale`.
engine::Image& Beam(engine::Transform& parent, const VelkCache::SpriteListRef& frames, float speed, Vector3 position,
                    Vector3 scale, bool loop) {
    engine::GameObject* object = engine::GameObject::Create("CaptureAnimation", &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // With the pivot at the bottom centre, a change of scale stretches or shrinks the picture from
    // its foot, which stays at the given position.
    rect->SetPivot({0.5f, 0});
    auto* image = object->AddComponent<engine::Image>();
    // The picture is decoration drawn over the scene, so it must not catch presses.
    image->SetRaycastTarget(false);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    // Animate takes the opposite sense of loop as its last argument: a looping beam passes false
    // and the one-shot teleport passes true.
    BattleEffects::Animate(*image, frames, speed, false, !loop);
    return *image;
}

// The buy prompt's window opens wide, then tall; its buttons pop in after it.
void PopIn(engine::GameObject& button, float delay) {
    // The zero scale hides the button through the delay. It then overshoots to 1.15 and settles at
    // 1, so a delay of 0.15 s ends the whole pop at 0.55 s.
    button.transform().SetLocalScale(Vector3::Zero());
    auto pop = engine::Tweens::NewSequence();
    pop->SetTarget(button.transform(), &button);
    pop->AppendInterval(delay);
    pop->Append(TransformTweens::Scale(button.transform(), 1.15f, 0.25f));
    pop->Append(TransformTweens::Scale(button.transform(), 1.0f, 0.15f));
}
} // namespace

void VelkBattle::CaptureButtonPressed() {
    // The tutorial counter is negative when no tutorial runs. At 0 it waits for this button, at 1
    // for the golden trap, and ZarnTrapGoldenPressed moves it on to 2. The other commands test for
    // tutorial >= 0 to refuse a press.
    if (tutorial == 0) {
        SetShown(engine::Ref<engine::GameObject>(Child(tutorialScreen, "Arrow1")), false);
        SetShown(engine::Ref<engine::GameObject>(Child(tutorialScreen, "Arrow2")), true);
        tutorial = 1;
    }
    Sound("Open", 0);
    // Without a save both counts read as zero, so the selector still opens and shows "0".
    const int silver = VelkSaveData::current ? VelkSaveData::current->GetSilverTraps() : 0;
    const int golden = VelkSaveData::current ? VelkSaveData::current->GetGoldenTraps() : 0;
    if (regularZarnTrapAmountLabel) {
        regularZarnTrapAmountLabel->SetText(std::to_string(silver));
    }
    if (goldenZarnTrapAmountLabel) {
        goldenZarnTrapAmountLabel->SetText(std::to_string(golden));
    }
    if (zarnTrapRegularButton) {
        if (auto* group = zarnTrapRegularButton->GetComponent<engine::CanvasGroup>()) {
            // An empty silver stock only changes the look, and only in one of the two editions.
            // The button still takes presses, and ZarnTrapRegularPressed is what refuses them.
            group->SetAlpha(silver < 1 ? ByEdition(1.0f, 0.4f) : 1.0f);
        }
    }
    SetShown(zarnTrapSelector, true);
    KeyCursorTo(10);
}

void VelkBattle::ZarnTrapRegularPressed() {
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    // The tutorial accepts only the golden trap, so a silver throw is refused while it runs, as it
    // is without a save or without stock.
    if (tutorial >= 0 || !save || save->GetSilverTraps() < 1) {
        RefusePress();
        return;
    }
    Sound("OLD-SELECT", 0);
    // The trap is spent before the throw is decided, so a miss costs one as well.
    save->SetSilverTraps(save->GetSilverTraps() - 1);
    ThrowZarnTrap(false);
    SetShown(zarnTrapSelector, false);
}

void VelkBattle::ZarnTrapGoldenPressed() {
    // The tutorial step advances before the stock is checked, so it moves on whether the press
    // leads to a throw or to the buy offer.
    if (tutorial == 1) {
        SetShown(engine::Ref<engine::GameObject>(Child(tutorialScreen, "Arrow2")), false);
        tutorial = 2;
    }
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (save && save->GetGoldenTraps() >= 1) {
        Sound("OLD-SELECT", 0);
        save->SetGoldenTraps(save->GetGoldenTraps() - 1);
        ThrowZarnTrap(true);
        SetShown(zarnTrapSelector, false);
        return;
    }
    // This point is reached only without a save or without a golden trap. The press then counts as
    // an error, and the buy prompt follows only where golden traps are sold and the prompt exists.
    Sound("OLD-ERROR", 0);
    if (!SellsGoldenTraps() || !zarnTrapBuyScreen) {
        return;
    }
    SetShown(zarnTrapBuyScreen, true);
    if (zarnTrapBuyWindow) {
        engine::Transform& window = zarnTrapBuyWindow->transform();
        // The window starts with no width and a tenth of its height. Width grows for the first
        // 0.15 s and height for the next 0.15 s, because appended tweens run one after the other.
        window.SetLocalScale({0, 0.1f, 1});
        auto open = NewSequence();
        open->Append(TransformTweens::ScaleX(window, 1, 0.15f));
        open->Append(TransformTweens::ScaleY(window, 1, 0.15f));
    }
    if (zarnTrapBuyNo) {
        // The No button starts as the window reaches full width, and Yes follows 0.1 s later. Both
        // are reset to zero scale by PopIn, which also undoes the shrinking left by an earlier
        // CloseBuyPrompt.
        PopIn(*zarnTrapBuyNo, 0.15f);
    }
    if (zarnTrapBuyYes) {
        PopIn(*zarnTrapBuyYes, 0.25f);
    }
}

void VelkBattle::CloseBuyPrompt(const engine::Ref<engine::GameObject>& first,
                                const engine::Ref<engine::GameObject>& second) {
    // Pieces vanish in a staggered order: the first button from 0 s, the second from 0.15 s, the
    // window from 0.3 s. Callers pass the pressed button first, so it reacts at once. Missing
    // pieces are skipped without shifting the others, since each tween has a fixed start time.
    auto close = NewSequence();
    if (first) {
        close->Insert(0, TransformTweens::Scale(first->transform(), 0.0f, 0.15f));
    }
    if (second) {
        close->Insert(0.15f, TransformTweens::Scale(second->transform(), 0.0f, 0.15f));
    }
    if (zarnTrapBuyWindow) {
        close->Insert(0.3f, TransformTweens::Scale(zarnTrapBuyWindow->transform(), 0.0f, 0.15f));
    }
    // The last shrink ends at 0.45 s, so the screen is switched off only after everything on it
    // has disappeared.
    close->InsertCallback(0.5f, [this] { SetShown(zarnTrapBuyScreen, false); });
}

void VelkBattle::ZarnTrapBuyYesPressed() {
    Sound("Select", 0);
    // The prompt folds away while the store is opened in the same call; nothing waits for the
    // closing sequence.
    CloseBuyPrompt(zarnTrapBuyYes, zarnTrapBuyNo);
    const std::string path = std::string(VelkPremium::kTemplate) + (VelkSaveData::RunningIPad() ? kTabletSuffix : "");
    engine::GameObject* store = engine::Templates::Instantiate(path);
    // A failed instantiation and a template without the component both end up as null here and are
    // logged together.
    VelkPremium* premium = store ? store->GetComponent<VelkPremium>() : nullptr;
    if (!premium) {
        engine::Log::Error("[VelkBattle] the diamond store could not be opened");
        return;
    }
    // The flags are set straight after instantiation, before this handler returns. Golden traps
    // gained while the selector is open appear there because Update rewrites that label every time
    // it reaches it.
    premium->modalScene = true;
    premium->startWithZarnTraps = true;
    if (engine::GameObject* canvas = BattleScreens::FindObject(*store, "Canvas")) {
        if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) {
            // The canvas is made transparent first so that the store fades in over half a second
            // instead of appearing at full strength.
            group->SetAlpha(0);
            engine::UiTweens::GroupAlpha(*group, 1.0f, 0.5f);
        }
    }
}

void VelkBattle::ZarnTrapBuyNoPressed() {
    Sound("Back", 0);
    CloseBuyPrompt(zarnTrapBuyNo, zarnTrapBuyYes);
}

void VelkBattle::ZarnTrapExitPressed() {
    // Leaving the selector would strand the tutorial between its steps, so the exit is refused
    // while the tutorial runs.
    if (tutorial >= 0) {
        RefusePress();
        return;
    }
    SetShown(zarnTrapSelector, false);
    KeyCursorTo(4);
}

// The outcome is decided at once, and everything after it only plays that result on a timeline.
// The caller has already taken the trap from the save. Control returns to the battle through the
// notification, which Update watches and passes to DismissZarnTrapNotification.
void VelkBattle::ThrowZarnTrap(bool golden) {
    // The attempt is counted before the chance is computed, so the first throw passes 1. Golden
    // throws raise the count too, and so affect later silver ones.
    zarntrapAttempts += 1;
    Sound("Slash2", 0);
    const Unit* enemy = EnemyUnit();
    // A golden trap skips the roll and succeeds outright.
    bool success = golden;
    if (!golden) {
        // A species without metadata is treated as rareness 0, so the chance can still be
        // computed.
        const VelkMonstersMetadata::Entry* species = enemy ? VelkMonstersMetadata::Get(enemy->name) : nullptr;
        const float chance =
            enemy
                ? BattleRules::CaptureChance(species ? species->rareness : 0, zarntrapAttempts, enemy->hp, enemy->maxHP,
                                             enemy->currentStatusEffect.has_value(), BattleNavigation::DesktopRules())
                : 0.0f;
        const int roll = BattleDice::Integer("CAPTURE", 0, 101);
        // The chance is on the same scale as the roll and a tie counts as a catch: a chance of 40
        // succeeds on a roll of 40 and fails on 41.
        success = chance >= static_cast<float>(roll);
    }
    if (success && enemy) {
        CustomEvents::Report(golden ? "CAPTURE_GOLDEN" : "CAPTURE_REGULAR",
                             {{"NAME", engine::Utf8::ToUpper(enemy->name)}});
    }
    const VelkCache::SpriteListRef trapFrames =
        VelkCache::GetGFXSprites(BattleNavigation::SharpName(golden ? "ZARNTRAP_GOLD" : "ZARNTRAP_SILVER"));
    SetShown(zarnTrapSelector, false);
    HideCommandBoxes();
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
    // The player's monster and its shadow fade rather than being switched off.
    // DismissZarnTrapNotification brings both back to full alpha after a miss.
    if (playerDisplay) {
        engine::ColorTweens::Alpha(*playerDisplay, 0.0f, 0.5f);
    }
    engine::Image* playerShadowImage = playerShadow ? playerShadow->GetComponent<engine::Image>() : nullptr;
    if (playerShadowImage) {
        engine::ColorTweens::Alpha(*playerShadowImage, 0.0f, 0.5f);
    }
    // Both beam animations are fetched before the timeline starts and captured by value, so the
    // step at 1.9 s has them at hand.
    const VelkCache::SpriteListRef backFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("CAPTURE_BACK"), 0, 0.5f, 0.0f);
    const VelkCache::SpriteListRef frontFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("CAPTURE_FRONT"), 0, 0.5f, 0.0f);
    if (!zarntrapContainer) {
        return;
    }
    engine::GameObject* trap = engine::GameObject::Create("ZarnTrap", &zarntrapContainer->transform());
    trap->AddComponent<engine::RectTransform>();
    auto* trapImage = trap->AddComponent<engine::Image>();
    trapImage->SetRaycastTarget(false);
    // The trap starts far to the left and is thrown from there to x 280 by the jump below.
    trap->transform().SetLocalPosition({-1000, 50, 0});
    trap->transform().SetLocalScale({2, 2, 2});
    BattleEffects::Animate(*trapImage, trapFrames, 0.04f, false, false);
    // The callbacks run seconds later, when the trap may be gone, so they hold this handle and
    // test it instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> trapHandle(trap);

    auto spin = NewSequence();
    // A full relative turn at linear speed ends where it began, so the endless repeat shows no
    // jerk between rounds.
    spin->Append(TransformTweens::LocalRotateZ(trap->transform(), -360, 0.5f, engine::RotateMode::Relative)
                     ->SetEase(engine::Ease::Linear));
    spin->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    // The flight takes 1.7 s in three hops. The spin is stopped at 1.6 s, so the trap comes
    // upright just before it lands.
    TransformTweens::LocalJump(trap->transform(), {280, 350, 0}, 260, 3, 1.7f, true);
    TransformTweens::Scale(trap->transform(), 0.85f, ByEdition(0.85f, 1.7f));

    // This holds the two beams made at 1.9 s for the later callbacks that fade them. It is shared
    // because those callbacks are built before the beams exist, so a copy of the handles would be
    // empty.
    struct Beams {
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Image> front;
    };
    auto beams = std::make_shared<Beams>();
    auto timeline = NewSequence();
    timeline->InsertCallback(1.6f, [this, spin, trapHandle] {
        Sound("CaptureStart", 4);
        // The spin repeats endlessly and must be killed before the rotation is set, or it would go
        // on turning the trap.
        spin->Kill();
        if (trapHandle) {
            trapHandle->transform().SetLocalRotationZ(0);
        }
        if (frontCaptureAnimationContainer) {
            const Vector3 scale = ByEdition(Vector3{1, 1.15f, 1}, Vector3{2, 2.3f, 2});
            // The teleport flash plays once, unlike the two beams that follow it.
            Beam(frontCaptureAnimationContainer->transform(),
                 VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("TELEPORT"), 0, 0.5f, 0.0f),
                 0.055f, {950, 250, 0}, scale, false);
        }
        Sound("SpawningSound", 3);
    });
    timeline->InsertCallback(1.9f, [this, beams, backFrames, frontFrames] {
        SetShown(enemyShadow, false);
        if (enemyDisplay) {
            engine::ColorTweens::Alpha(*enemyDisplay, 0.0f, 0.25f);
        }
        if (backCaptureAnimationContainer) {
            engine::Image& back = Beam(backCaptureAnimationContainer->transform(), backFrames, 0.055f, {950, 220, 0},
                                       {1.5f, 1.5f, 1.5f}, true);
            // The beam is created transparent so that the 0.8 s fade-in starts from nothing.
            back.SetColor({1, 1, 1, 0});
            engine::ColorTweens::Alpha(back, 1.0f, 0.8f);
            // The object lives 9 s from its creation at 1.9 s, that is until 10.9 s. Both outcomes
            // have faded it long before then, the success branch by 8.7 s.
            engine::GameObject::Destroy(&back.gameObject(), 9.0f);
            beams->back = engine::Ref<engine::Image>(&back);
        }
        if (frontCaptureAnimationContainer) {
            engine::Image& front = Beam(frontCaptureAnimationContainer->transform(), frontFrames, 0.005f, {950, 300, 0},
                                        {2.3f, 2.3f, 2.3f}, true);
            front.SetColor({1, 1, 1, 0});
            engine::ColorTweens::Alpha(front, 1.0f, 0.8f);
            // The front beam narrows from 2.3 to 1.2 while it rises from 300 to 350, both over
            // four seconds, so this motion is over by 5.9 s, before either ending begins.
            TransformTweens::Scale(front.transform(), 1.2f, 4.0f)->SetId(kLoopGroup);
            TransformTweens::LocalMoveY(front.transform(), 350, 4.0f, true)->SetId(kLoopGroup);
            engine::GameObject::Destroy(&front.gameObject(), 9.0f);
            beams->front = engine::Ref<engine::Image>(&front);
        }
    });
    if (success) {
        // A catch lets the back beam go first and the front beam half a second later. They
        // overlap, and the front one is gone at 9.2 s.
        timeline->InsertCallback(7.9f, [beams] {
            if (beams->back) {
                engine::ColorTweens::Alpha(*beams->back, 0.0f, 0.8f);
            }
        });
        timeline->InsertCallback(8.4f, [beams] {
            if (beams->front) {
                engine::ColorTweens::Alpha(*beams->front, 0.0f, 0.8f);
            }
        });
        timeline->InsertCallback(9.0f, [trapHandle] {
            Sound("CaptureSuccess", 1);
            if (trapHandle) {
                if (auto* image = trapHandle->GetComponent<engine::Image>()) {
                    // The trap stops on its current picture, which marks it as closed before the
                    // jiggle at 10.5 s.
                    BattleEffects::StopAnimation(*image);
                }
            }
        });
        timeline->InsertCallback(10.5f, [trapHandle] {
            Sound("JIGGLE", 2);
            if (trapHandle) {
                // A relative jump to zero makes the trap hop and come down on the same spot.
                TransformTweens::LocalJump(trapHandle->transform(), {0, 0, 0}, 110, 1, 0.5f)->SetRelative();
                TransformTweens::ShakeRotation(trapHandle->transform(), 0.5f, 45, 10, 90, false);
            }
        });
        timeline->InsertCallback(12.0f, [this] {
            // The flag is set before the notification is shown, because
            // DismissZarnTrapNotification reads it to choose between the capture screen and the
            // next turn.
            capturedEnemyMonster = true;
            SetShown(zarnTrapNotification, true);
            Sound("OFFICIAL_NOTIFICATION", 3);
            if (zarnTrapNotificationLabel) {
                if (engine::Transform* box = zarnTrapNotificationLabel->transform().parent()) {
                    // The label's parent is the box to animate, so the pop is skipped when the
                    // label has none.
                    BattleEffects::PopOut(*box);
                }
                const Unit* caught = EnemyUnit();
                const std::string name = caught ? engine::Utf8::ToUpper(caught->name) : "";
                // The name replaces the XXX in the translated text. Without an enemy the
                // placeholder is replaced by nothing.
                zarnTrapNotificationLabel->SetText(WithValue(Text("ui/battle", 29), "XXX", name));
            }
        });
    } else {
        timeline->InsertCallback(7.9f, [beams] {
            // On a miss both beams burst together: each swells to scale 4, drops and fades within
            // 0.3 s, with only the landing height differing.
            for (const auto& [beam, to] :
                 {std::pair{beams->back, Vector3{950, 0, 0}}, {beams->front, Vector3{950, 100, 0}}}) {
                if (beam) {
                    engine::ColorTweens::Alpha(*beam, 0.0f, 0.3f);
                    TransformTweens::Scale(beam->transform(), 4.0f, 0.3f);
                    TransformTweens::LocalMove(beam->transform(), to, 0.3f);
                }
            }
        });
        timeline->InsertCallback(8.0f, [this, trapHandle] {
            Sound("CaptureMiss", 2);
            if (trapHandle) {
                engine::Transform& at = trapHandle->transform();
                // This spin comes from the general tween factory and is bound to the trap itself,
                // so its target is the trap and not the battle.
                auto missSpin = engine::Tweens::NewSequence();
                missSpin->Append(TransformTweens::LocalRotateZ(at, 360, 0.25f, engine::RotateMode::Relative)
                                     ->SetEase(engine::Ease::Linear));
                missSpin->SetLoops(engine::Tween::kEndless)->SetId(kMissSpinTween)->SetTarget(at, trapHandle.get());
                TransformTweens::Scale(at, 1.5f, ByEdition(0.5f, 1.0f));
                // The trap bounces away to the left for 1.5 s but is transparent after one, so it
                // fades out in mid-flight.
                TransformTweens::LocalJump(at, {-370, -75, 0}, 200, 2, 1.5f);
                if (auto* image = trapHandle->GetComponent<engine::Image>()) {
                    engine::ColorTweens::Alpha(*image, 0.0f, 1.0f);
                }
            }
            Sound("SpawningSound", 3);
            if (enemyDisplay) {
                engine::ColorTweens::Alpha(*enemyDisplay, 1.0f, 0.3f);
                // The enemy hops three times on its own spot as it fades back in, since the jump
                // is relative with no offset.
                TransformTweens::LocalJump(enemyDisplay->transform(), {0, 0, 0}, 170, 3, 1.2f)
                    ->SetRelative()
                    ->SetEase(engine::Ease::Linear);
            }
            SetShown(enemyShadow, true);
            if (enemyShadow) {
                if (auto* image = enemyShadow->GetComponent<engine::Image>()) {
                    // The shadow was switched off at 1.9 s. It is made transparent as it comes
                    // back so that it fades in together with the monster.
                    image->SetColor({1, 1, 1, 0});
                    engine::ColorTweens::Alpha(*image, 1.0f, 0.3f);
                }
            }
        });
        timeline->InsertCallback(10.5f, [this, trapHandle] {
            Sound("OLD-ERROR", 3);
            SetShown(zarnTrapNotification, true);
            if (zarnTrapNotificationLabel) {
                zarnTrapNotificationLabel->SetText(Text("ui/battle", 28));
            }
            // This clears a flag that may be left from earlier, so that dismissing the
            // notification continues the battle.
            capturedEnemyMonster = false;
            if (trapHandle) {
                // The bounce started at 8.0 s and ended at 9.5 s, so the trap is already out of
                // sight when it is removed.
                trapHandle->transform().SetParent(nullptr);
                engine::GameObject::Destroy(trapHandle.get());
            }
        });
    }
}

void VelkBattle::DismissZarnTrapNotification() {
    // Hiding the notification first keeps Update from calling this again on the next release or
    // confirm press.
    SetShown(zarnTrapNotification, false);
    // After a miss this restores what ThrowZarnTrap hid or faded. The missed throw uses up the
    // player's turn, so the enemy is next.
    if (!capturedEnemyMonster) {
        SetShown(playerStatusBox, true);
        SetShown(enemyStatusBox, true);
        SetShown(enemyShadow, true);
        if (playerDisplay) {
            engine::ColorTweens::Alpha(*playerDisplay, 1.0f, 0.3f);
        }
        if (playerShadow) {
            if (auto* image = playerShadow->GetComponent<engine::Image>()) {
                engine::ColorTweens::Alpha(*image, 1.0f, 0.3f);
            }
        }
        // The 0.8 s wait lets the 0.3 s fades finish before the turn passes on.
        After(0.8f, [this] { SkillExecutionFinished(true); });
        return;
    }
    if (solidLayer) {
        // The layer is cleared before it is activated, so the screen darkens over two seconds
        // instead of turning black at once.
        solidLayer->SetColor({0, 0, 0, 0});
        solidLayer->gameObject().SetActive(true);
        engine::ColorTweens::Alpha(*solidLayer, 1.0f, 2.0f);
    }
    // The three seconds cover the two-second fade, so the capture screen is built behind full
    // black.
    After(3.0f, [this] {
        if (MusicPlayer* music = BattleAudio::Player()) {
            music->StopSpecialBGM();
        }
        Sound("VictoryFanfare", 0);
        // Not bound to the battle: the capture screen that opens now destroys it.
        auto fanfare = engine::Tweens::NewSequence();
        // The victory music starts two seconds after the fanfare sound. The player is looked up
        // again at that moment because this callback may outlive the battle.
        fanfare->InsertCallback(2.0f, [] {
            if (MusicPlayer* music = BattleAudio::Player()) {
                music->PlaySpecialBGM("X-THEME-VICTORY");
            }
        });
        fanfare->SetId(kFanfareGroup);
        // Shared ownership keeps the caught monster alive for the capture screen after the battle
        // that held it is destroyed.
        std::shared_ptr<Unit> caught = EnemyUnitShared();
        const std::string path =
            std::string(VelkCapture::kTemplate) + (VelkSaveData::RunningIPad() ? kTabletSuffix : "");
        engine::GameObject* screen = engine::Templates::Instantiate(path);
        VelkCapture* capture = screen ? screen->GetComponent<VelkCapture>() : nullptr;
        if (!capture || !caught) {
            engine::Log::Error("[VelkBattle] the capture screen could not be opened");
            return;
        }
        // The battle's own object is handed over along with the monster, so the capture screen can
        // dispose of it.
        capture->Load(caught, &gameObject());
    });
}
