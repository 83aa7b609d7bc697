/*
 * Evolves one queued unit per container and passes the rest of the queue on. Load leads to
 * ExecuteNextStep, which skips unusable entries, renames the unit, prepares the pictures and hands
 * over to StartTimeline, where every step is set at an absolute time on mainSequence. Update
 * meanwhile runs the frame animations and turns the congratulation into the result on a press.
 * Cancelling and leaving both go through FadeToSolidThenClose to CloseContainer, which opens
 * another container or reports to the BattleOpener. The closing flag keeps a container from being
 * closed twice by the player, and the shared evolutionQueue carries the remaining units across
 * containers.
 */
#include "battle/VelkEvolution.h"

#include "battle/BattleAudio.h"
#include "battle/BattleEffects.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

using BattleAudio::Sound;
using BattleScreens::SetShown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
float MusicVolume() {
    // Without a loaded save the music plays at half volume.
    return VelkSaveData::current ? VelkSaveData::current->settingsMusicVolume : 0.5f;
}

// A looping frame-animated picture under `parent`.
engine::Image& Spark(engine::Transform& parent, const VelkCache::SpriteListRef& frames, float speed, Vector3 at,
                     float scale, bool loop) {
    engine::GameObject* object = engine::GameObject::Create("Animation", &parent);
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    // Effects may lie over the buttons, so they must not catch pointer presses.
    image->SetRaycastTarget(false);
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({scale, scale, scale});
    BattleEffects::Animate(*image, frames, speed, false, !loop);
    return *image;
}

void Place(const engine::Ref<engine::Image>& picture, Vector3 base, const std::string& species) {
    if (!picture) {
        return;
    }
    // Columns 2 and 3 of the species' row shift the picture from its base, and z is kept. With a
    // base of (0, -85) and a row holding 5 and 10 there, the picture goes to (5, -75).
    const auto row = MonsterDisplacements::Get(species);
    picture->transform().SetLocalPosition(
        {base.x + static_cast<float>((*row)[2]), base.y + static_cast<float>((*row)[3]), base.z});
}
} // namespace

void VelkEvolution::Start() {
    if (shadow) {
        // Half a second down and half a second up make a one second pulse. It never ends by
        // itself, so it carries the loop group's id for OnDestroy to kill.
        auto pulse = engine::Tweens::NewSequence();
        pulse->Append(TransformTweens::Scale(shadow->transform(), 0.45f, 0.5f));
        pulse->Append(TransformTweens::Scale(shadow->transform(), 0.55f, 0.5f));
        pulse->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    }
    if (MusicPlayer* music = BattleAudio::Player()) {
        music->StopSpecialBGM();
    }
    // Both sources get the player's volume, but only the evolution music starts here; the fanfare
    // waits for the 31.0 step of the timeline.
    for (const auto& source : {evolutionMusic, fanfareMusic}) {
        if (source) {
            source->SetVolume(MusicVolume());
        }
    }
    if (evolutionMusic) {
        evolutionMusic->Play();
    }
}

void VelkEvolution::OnDestroy() {
    engine::Tweens::Kill(kLoopGroup);
}

void VelkEvolution::Load(std::vector<std::shared_ptr<Unit>> queue, engine::GameObject* battleScreen) {
    // The queue is wrapped in a shared pointer so that each following container works on the same
    // list and sees what was already removed.
    Load(std::make_shared<std::vector<std::shared_ptr<Unit>>>(std::move(queue)), battleScreen);
}

void VelkEvolution::Load(Queue queue, engine::GameObject* battleScreen) {
    oldOriginalPosition = {0, -85, 10};
    newOriginalPosition = {0, -85, 10};
    if (battleScreen) {
        engine::GameObject::Destroy(battleScreen);
    }
    // The caches are emptied before the next step fetches its frames; the other way round, the
    // frames just loaded would be dropped from the cache again.
    VelkCache::ClearAll();
    // A missing queue becomes an empty one, which makes ExecuteNextStep close the container at
    // once.
    evolutionQueue = queue ? std::move(queue) : std::make_shared<std::vector<std::shared_ptr<Unit>>>();
    ExecuteNextStep();
}

void VelkEvolution::ExecuteNextStep() {
    // An entry whose evolution the species table does not know is passed over.
    while (evolutionQueue && !evolutionQueue->empty()) {
        // This is a reference into the vector, so the log line below has to read it before the
        // entry is erased.
        const std::shared_ptr<Unit>& first = evolutionQueue->front();
        const VelkMonstersMetadata::Entry* species = first ? VelkMonstersMetadata::Get(first->name) : nullptr;
        if (species && !species->evolutionName.empty() && VelkMonstersMetadata::Get(species->evolutionName)) {
            break;
        }
        engine::Log::Warning("[VelkEvolution] " + (first ? first->name : std::string("a missing unit")) +
                             " has no known evolution; passed over");
        evolutionQueue->erase(evolutionQueue->begin());
    }
    if (!evolutionQueue || evolutionQueue->empty()) {
        CloseContainer();
        return;
    }
    // A copy of the pointer, not a reference, because the entry is erased from the queue further
    // down while the unit is still needed.
    const std::shared_ptr<Unit> unit = evolutionQueue->front();
    const std::string oldName = engine::Utf8::ToUpper(unit->name);
    const std::string newName = engine::Utf8::ToUpper(VelkMonstersMetadata::Get(oldName)->evolutionName);
    // The old name is stored before the rename, since it is what CancelYesPressed puts back.
    storedOldName = oldName;
    evolvingUnit = unit;
    unit->name = newName;
    // Restore comes after the rename, so it works on the unit under its new species name.
    unit->Restore();
    // The new species is marked as seen and captured when the show starts, not when it ends.
    // Without a save the evolution still plays.
    if (const std::shared_ptr<VelkSaveData>& save = VelkSaveData::current) {
        if (!save->HasSeenZarnling(newName)) {
            save->SeeZarnling(newName);
        }
        if (!save->HasCapturedZarnling(newName)) {
            save->CaptureZarnling(newName);
        }
    }
    for (const engine::Ref<engine::Image>& pillar : lightPillars) {
        if (!pillar) {
            continue;
        }
        // Each pillar draws its own two durations, so its full flicker lasts from 1.2 to 3.2
        // seconds and the pillars drift out of step with each other.
        const float dim = engine::Random::Range(0.6f, 1.6f);
        const float bright = engine::Random::Range(0.6f, 1.6f);
        auto flicker = engine::Tweens::NewSequence();
        flicker->Append(engine::ColorTweens::Alpha(*pillar, 0.3f, dim));
        flicker->Append(engine::ColorTweens::Alpha(*pillar, 1.0f, bright));
        flicker->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    }
    if (floorLines) {
        auto pulse = engine::Tweens::NewSequence();
        pulse->Append(engine::ColorTweens::Alpha(*floorLines, 0.1f, 1.2f));
        pulse->Append(engine::ColorTweens::Alpha(*floorLines, 1.0f, 1.2f));
        pulse->SetLoops(engine::Tween::kEndless)->SetId(kLoopGroup);
    }
    const VelkCache::SpriteListRef absorbFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("ABSORB_3"), 0, 0.5f, 0);
    const VelkCache::SpriteListRef maskFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("EVOLUTION_MASK_3"), 0, 0.5f, 0);
    // The explosion and summon frames are fetched now but shown only after 23 seconds; the
    // timeline's callbacks hold their own references to them until then.
    const VelkCache::SpriteListRef explosionFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("EVOLUTION_EXPLOSION"), 0, 0.5f, 0);
    const VelkCache::SpriteListRef summonFrames =
        VelkCache::GetFrameAnimationSprites(BattleNavigation::AnimationFolder("SUMMON"), 0, 0.5f, 0);
    engine::Ref<engine::Image> absorb;
    if (absorbBack) {
        engine::Image& swirl = Spark(absorbBack->transform(), absorbFrames, 0.04f, {0, 0, 0}, 3, true);
        // The swirl starts fully transparent and is faded in by the 5.5 step.
        swirl.SetColor({0, 1, 1, 0});
        absorb = engine::Ref<engine::Image>(&swirl);
    }
    const Vector3 particles[] = {{100, 80, 0}, {-100, 80, 0}, {0, -20, 0}};
    for (const auto& holder : {oldParticles, newParticles}) {
        for (const Vector3& at : particles) {
            if (holder) {
                Spark(holder->transform(), maskFrames, 0.04f, at, 2.5f, true);
            }
        }
    }
    if (resultBox) {
        if (engine::Text* text = BattleScreens::Find<engine::Text>(*resultBox, "Text")) {
            std::string line = GameStrings::Get("ui/evolution", 2);
            // Both placeholders are four characters long, which is the 4 passed to replace. Only
            // the first occurrence of each is filled in, so \"XXX1 became XXX2\" gets one old and
            // one new name; a line lacking a placeholder is left as it is.
            for (const auto& [key, value] : {std::pair{"XXX1", oldName}, {"XXX2", newName}}) {
                if (const std::size_t at = line.find(key); at != std::string::npos) {
                    line.replace(at, 4, value);
                }
            }
            text->SetText(line);
        }
    }
    // The unit leaves the queue before its show begins, so whether the evolution finishes or is
    // cancelled, CloseContainer finds only the units still to come. evolvingUnit keeps this one
    // alive.
    evolutionQueue->erase(evolutionQueue->begin());
    const VelkCache::AnimationSetRef oldFrames = VelkCache::GetMonsterFrames(oldName);
    const VelkCache::AnimationSetRef newFrames = VelkCache::GetMonsterFrames(newName);
    const auto bind = [](MonsterAnimator& animator, const engine::Ref<engine::Image>& display,
                         const VelkCache::AnimationSetRef& frames) {
        // A display and its mask are bound to the same frame set with the same IDLE timing, and
        // Update advances them together, so the mask keeps the shape of the picture it covers.
        animator = MonsterAnimator(display, frames, {{"IDLE", 0.04f}});
        animator.RefreshDisplay();
    };
    bind(oldAnimator, oldDisplay, oldFrames);
    bind(oldMaskAnimator, oldMaskDisplay, oldFrames);
    bind(newAnimator, newDisplay, newFrames);
    bind(newMaskAnimator, newMaskDisplay, newFrames);
    Place(oldDisplay, oldOriginalPosition, oldName);
    Place(oldMaskDisplay, oldOriginalPosition, oldName);
    Place(newDisplay, newOriginalPosition, newName);
    Place(newMaskDisplay, newOriginalPosition, newName);
    // The old picture is active but transparent, ready for the fade at 0.5. The new one is both
    // inactive and transparent, so the 24.0 step has to undo both.
    SetShown(engine::Ref<engine::GameObject>(oldDisplay ? &oldDisplay->gameObject() : nullptr), true);
    SetShown(engine::Ref<engine::GameObject>(newDisplay ? &newDisplay->gameObject() : nullptr), false);
    for (const auto& picture : {oldDisplay, newDisplay}) {
        if (picture) {
            picture->SetColor({1, 1, 1, 0});
        }
    }
    if (newMaskDisplay) {
        // Matches the large end of the pulse that starts at 12.0, so the mask does not jump in
        // size when it appears.
        newMaskDisplay->transform().SetLocalScale({1.15f, 1.15f, 1.15f});
    }
    if (newMaskBlackDisplay) {
        newMaskBlackDisplay->SetColor({0, 0, 0, 0});
    }
    StartTimeline(absorb, explosionFrames, summonFrames);
}

// Steps are inserted at absolute seconds, so changing how long one effect lasts does not move the
// others. Killing mainSequence stops the steps still to come, but the tweens that earlier steps
// have started are separate and run on.
void VelkEvolution::StartTimeline(const engine::Ref<engine::Image>& absorb,
                                  const VelkCache::SpriteListRef& explosionFrames,
                                  const VelkCache::SpriteListRef& summonFrames) {
    mainSequence = engine::Tweens::NewSequence();
    // The callbacks capture this, so the sequence is tied to the component and its object.
    mainSequence->SetTarget(*this, &gameObject());
    const auto at = [this](float time, std::function<void()> step) {
        mainSequence->InsertCallback(time, std::move(step));
    };
    at(0.5f, [this] {
        if (oldDisplay) {
            engine::ColorTweens::Alpha(*oldDisplay, 1.0f, 1.5f);
        }
    });
    at(1.5f, [this] {
        if (oldDisplay) {
            // The end point is a relative zero, so the picture hops twice on the spot and lands
            // where it started.
            TransformTweens::LocalJump(oldDisplay->transform(), {0, 0, 0}, 80, 2, 1.0f, true)
                ->SetRelative()
                ->SetEase(engine::Ease::Linear);
        }
    });
    at(5.0f, [this] {
        // The sound's source is kept so that cancelling can cut it off; without a music player the
        // reference stays empty.
        thatParticularAudioSource = engine::Ref<engine::AudioSource>(
            BattleAudio::Player() ? BattleAudio::Player()->PlaySoundEffect("EvolutionStart", 4) : nullptr);
    });
    at(5.5f, [absorb] {
        if (absorb) {
            engine::ColorTweens::Alpha(*absorb, 1.0f, 2.5f);
        }
    });
    // Runs at 6.0 and again at 7.1, either side of the moment the old picture begins to fade.
    const auto showOldMask = [this] {
        SetShown(engine::Ref<engine::GameObject>(oldMaskDisplay ? &oldMaskDisplay->gameObject() : nullptr), true);
    };
    at(6.0f, showOldMask);
    const float swirlSpeeds[] = {0.037f, 0.035f, 0.033f, 0.030f, 0.028f, 0.025f, 0.022f};
    for (int i = 0; i < 7; ++i) {
        // Copied for the lambda, because the array is local and gone by the time the step runs.
        // The values go from 0.037 at 6.5 to 0.022 at 9.5, after the 0.04 the swirl was created
        // with.
        const float speed = swirlSpeeds[i];
        at(6.5f + 0.5f * static_cast<float>(i), [absorb, speed] {
            if (absorb) {
                BattleEffects::SetAnimationSpeed(*absorb, speed);
            }
        });
    }
    at(7.0f, [this] {
        if (oldDisplay) {
            engine::ColorTweens::Alpha(*oldDisplay, 0.0f, 1.5f);
        }
    });
    at(7.1f, showOldMask);
    at(10.5f, [this] {
        if (oldMaskDisplay) {
            auto pulse = engine::Tweens::NewSequence();
            pulse->Append(TransformTweens::Scale(oldMaskDisplay->transform(), 0.85f, 0.5f));
            pulse->Append(TransformTweens::Scale(oldMaskDisplay->transform(), 1.0f, 0.5f));
            // Fifty rounds of one second last far beyond the 24.0 step, which hides the mask, so
            // the pulse does not run out while it can be seen.
            pulse->SetLoops(50);
        }
    });
    at(12.0f, [this] {
        SetShown(engine::Ref<engine::GameObject>(newMaskDisplay ? &newMaskDisplay->gameObject() : nullptr), true);
        if (newMaskBlackDisplay) {
            engine::ColorTweens::Alpha(*newMaskBlackDisplay, 1.0f, 2.5f);
        }
        if (newMaskDisplay) {
            auto pulse = engine::Tweens::NewSequence();
            pulse->Append(TransformTweens::Scale(newMaskDisplay->transform(), 0.9f, 0.85f));
            pulse->Append(TransformTweens::Scale(newMaskDisplay->transform(), 1.15f, 0.85f));
            pulse->SetLoops(50);
        }
    });
    // The summon burst and, half a second later, the explosion lead into the exchange of the
    // pictures at 24.0.
    at(23.0f, [this, summonFrames] {
        if (explosion) {
            Spark(explosion->transform(), summonFrames, 0.04f, {0, 100, 0}, 2.9f, false);
        }
        Sound("SpawningSound", 4);
    });
    at(23.5f, [this, explosionFrames] {
        if (explosion) {
            Spark(explosion->transform(), explosionFrames, 0.025f, {30, 70, 0}, 7, false);
        }
    });
    // The exchange itself: both masks go, and the new picture becomes opaque and active within the
    // same step, so no frame is left without a monster.
    at(24.0f, [this, absorb] {
        for (const auto& mask : {oldMaskDisplay, newMaskDisplay}) {
            if (mask) {
                mask->gameObject().SetActive(false);
            }
        }
        if (newDisplay) {
            newDisplay->SetColor(engine::Color::White());
            newDisplay->gameObject().SetActive(true);
            TransformTweens::LocalJump(newDisplay->transform(), {0, 0, 0}, 100, 2, 1.2f, true)
                ->SetRelative()
                ->SetEase(engine::Ease::Linear);
        }
        if (absorb) {
            absorb->gameObject().SetActive(false);
        }
        Sound("VictoryFanfare", 0);
        SetShown(confetti, false);
        SetShown(mana, false);
    });
    at(25.5f, [this] {
        // From here on the evolution can no longer be cancelled. The question is closed even if
        // the player has it open, and the cursor is cleared because it may be standing on one of
        // its answers.
        SetShown(cancelButton, false);
        SetShown(cancelBox, false);
        KeyCursor::Clear();
        if (congratsBox) {
            congratsBox->transform().SetLocalScale(Vector3::One());
            congratsBox->SetActive(true);
        }
        Sound("NotificationEvo", 2);
    });
    at(31.0f, [this] {
        if (evolutionMusic) {
            // The getter and setter hold their own reference and test it on each call, since the
            // source may disappear during the 1.8 seconds of the fade.
            engine::Ref<engine::AudioSource> first = evolutionMusic;
            engine::Tweens::To<float>([first] { return first ? first->volume() : 0.0f; },
                                      [first](const float& v) {
                                          if (first) {
                                              first->SetVolume(v);
                                          }
                                      },
                                      0.0f, 1.8f)
                ->SetTarget(*evolutionMusic);
        }
        if (fanfareMusic) {
            engine::Ref<engine::AudioSource> second = fanfareMusic;
            // The fanfare starts silent and rises to the player's volume over the same 1.8 seconds
            // in which the evolution music sinks to zero, giving a crossfade from 31.0 to 32.8.
            fanfareMusic->SetVolume(0);
            fanfareMusic->Play();
            engine::Tweens::To<float>([second] { return second ? second->volume() : 0.0f; },
                                      [second](const float& v) {
                                          if (second) {
                                              second->SetVolume(v);
                                          }
                                      },
                                      MusicVolume(), 1.8f)
                ->SetTarget(*fanfareMusic);
        }
    });
}

void VelkEvolution::Update() {
    // The animators move first, so the silhouette below copies the mask's sprite of this frame and
    // not of the last one.
    for (MonsterAnimator* animator : {&oldAnimator, &newAnimator, &oldMaskAnimator, &newMaskAnimator}) {
        animator->Update();
    }
    // The silhouette follows the new mask's picture.
    if (newMaskBlackDisplay && newMaskDisplay) {
        newMaskBlackDisplay->SetSprite(newMaskDisplay->sprite());
        if (auto* mask = newMaskDisplay->GetComponent<engine::RectTransform>()) {
            if (auto* black = newMaskBlackDisplay->GetComponent<engine::RectTransform>()) {
                // The size is copied along with the sprite, as the silhouette would otherwise be
                // stretched whenever the mask's size differs from its own.
                black->SetSizeDelta(mask->sizeDelta());
            }
        }
    }
    for (std::size_t i = 0; i < auroras.size(); ++i) {
        const engine::Ref<engine::GameObject>& band = auroras[i];
        if (!band) {
            continue;
        }
        Vector3 at = band->transform().localPosition();
        // The first two bands drift by 0.8 each frame and the others by 1.9. A band at -1333.5
        // moving by 0.8 reaches -1334.3 and starts again at 1334, with y and z reset as well.
        at.x += i < 2 ? -0.8f : -1.9f;
        band->transform().SetLocalPosition(at.x < -1334 ? Vector3{1334, 375, 2} : at);
    }
    const bool desktopConfirm = BattleNavigation::ConfirmPressed();
    // The active congratulation box is itself the state: hiding it below makes sure one press
    // opens the result only once.
    if (congratsBox && congratsBox->activeSelf() && (BattleScreens::PointerReleased() || desktopConfirm)) {
        Sound("NotificationEvo", 2);
        congratsBox->SetActive(false);
        if (resultBox) {
            resultBox->transform().SetLocalScale(Vector3::One());
            resultBox->SetActive(true);
        }
        if (exitButton) {
            exitButton->SetActive(true);
            TransformTweens::LocalMoveX(exitButton->transform(), -300, 0.4f, true)->SetRelative();
        }
        // Stops here so that the press that opened the result is not also read by
        // UpdateSteamControl, where action leaves the result.
        return;
    }
    UpdateSteamControl();
}

// The timeline keeps running behind the question, so the answer must come before the 25.5 step
// closes it. A second press while the question is open, or any press while closing, is ignored.
void VelkEvolution::CancelEvolutionPressed() {
    if (closing || (cancelBox && cancelBox->activeSelf())) {
        return;
    }
    SetShown(cancelButton, false);
    SetShown(cancelBox, true);
    Sound("OLD-SELECT", 3);
    KeysOnCancelNo();
}

// Nothing was paused for the question, so declining only swaps the box for the button again.
void VelkEvolution::CancelNoPressed() {
    Sound("Back", 3);
    SetShown(cancelButton, true);
    SetShown(cancelBox, false);
    KeyCursor::Clear();
}

void VelkEvolution::CancelYesPressed() {
    if (closing) {
        return;
    }
    SetShown(cancelBox, false);
    // The remaining steps are killed before the fade begins; otherwise they could still reveal the
    // new monster or the congratulation while the screen closes.
    if (mainSequence) {
        mainSequence->Kill();
    }
    KeyCursor::Clear();
    closing = true;
    if (evolvingUnit) {
        // Only the name goes back: the full heal and the new species' marks stay.
        evolvingUnit->name = storedOldName;
    }
    if (evolutionMusic) {
        evolutionMusic->Stop();
    }
    if (thatParticularAudioSource) {
        thatParticularAudioSource->Stop();
        thatParticularAudioSource = nullptr;
    }
    Sound("Open", 3);
    FadeToSolidThenClose();
}

void VelkEvolution::ExitButtonPressed() {
    if (closing) {
        return;
    }
    Sound("Back", 3);
    // Set before the fade, because a second press during its two seconds would start another fade
    // and close the container twice.
    closing = true;
    KeyCursor::Clear();
    FadeToSolidThenClose();
}

void VelkEvolution::FadeToSolidThenClose() {
    auto fade = engine::Tweens::NewSequence();
    fade->SetTarget(*this, &gameObject());
    if (solidLayerDisplay) {
        solidLayerDisplay->gameObject().SetActive(true);
        fade->Append(engine::ColorTweens::Alpha(*solidLayerDisplay, 1.0f, 2.0f));
    } else {
        // Without the cover layer the same two seconds pass, so the container closes at the same
        // moment either way.
        fade->AppendInterval(2.0f);
    }
    fade->AppendCallback([this] { CloseContainer(); });
}

// An empty queue ends the whole show, and the opener is told before this object is destroyed. With
// units left, this container stays until its successor has been loaded.
void VelkEvolution::CloseContainer() {
    if (!evolutionQueue || evolutionQueue->empty()) {
        if (BattleOpener* opener = BattleOpener::Current()) {
            opener->BattleFinishedFromEvolution();
        }
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    auto next = engine::Tweens::NewSequence();
    next->SetTarget(*this, &gameObject());
    if (solidLayerDisplay) {
        next->Insert(0, engine::ColorTweens::Alpha(*solidLayerDisplay, 1.0f, 1.0f));
    }
    // The cover is solid after one second, which leaves 0.3 seconds of margin before the
    // containers are exchanged behind it.
    next->InsertCallback(1.3f, [this] {
        const std::string path = std::string(kTemplate) + (VelkSaveData::RunningIPad() ? "-IPAD" : "");
        engine::GameObject* container = engine::Templates::Instantiate(path);
        VelkEvolution* following = container ? container->GetComponent<VelkEvolution>() : nullptr;
        // Covers both a template that gave no object and one without the component. The player is
        // returned from the evolution rather than left on the solid screen, and the remaining
        // units do not evolve.
        if (!following) {
            engine::Log::Error("[VelkEvolution] the next evolution container could not be opened");
            if (BattleOpener* opener = BattleOpener::Current()) {
                opener->BattleFinishedFromEvolution();
            }
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        // This container hands itself over as the screen to destroy, so nothing of it may be used
        // after this call. The queue is passed by its shared pointer.
        following->Load(evolutionQueue, &gameObject());
    });
}

void VelkEvolution::MakeOldEcho() {
    if (!oldDisplay) {
        return;
    }
    engine::GameObject* echo =
        engine::GameObject::Instantiate(oldDisplay->gameObject(), oldDisplay->transform().parent());
    echo->transform().SetLocalPosition(oldDisplay->transform().localPosition());
    echo->transform().SetLocalScale(oldDisplay->transform().localScale());
    if (auto* image = echo->GetComponent<engine::Image>()) {
        image->SetColor(engine::Color::White());
        engine::ColorTweens::Alpha(*image, 0.0f, 0.75f);
    }
    TransformTweens::Scale(echo->transform(), 1.8f, 0.75f);
    engine::GameObject::Destroy(echo, 3.0f);
}
