/*
 * Runs the end credits from a single timeline laid out in advance. Start sets the final picture,
 * the volumes and the background motion, then queues the page steps; each step waits, then calls
 * page helpers that work on `credits` by index and ignore an index or entry that isn't there. With
 * the waits added up, page 0 comes in at 6 s, page 10 at 126.5 s, page 11 at 146.5 s, the save at
 * 182 s and the title scene at 182.5 s. The scene's builder has to fill the fields before Start
 * runs.
 */
#include "frontend/credits/VelkCredits.h"

#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "services/cache/VelkCache.h"

namespace {

constexpr float kDefaultVolume = 0.5f;

} // namespace

void VelkCredits::Start() {
    const auto& save = VelkSaveData::current;
    if (finalDisplay) {
        // Story switch 5 is on for a male player.
        const bool male = !save || save->GetGlobalSwitch(5);
        // Without a save the first picture is used. The sprite is set before the size because the
        // native size is taken from it.
        finalDisplay->SetSprite(finalSprites[male ? 0 : 1]);
        finalDisplay->SetNativeSize();
    }
    // The second track gets its volume here although it starts at 146.5 s. The later fade touches
    // the first track alone, so the second one plays at this level.
    const float volume = save ? save->settingsMusicVolume : kDefaultVolume;
    for (const auto& track : {firstTrack, secondTrack}) {
        if (track) {
            track->SetVolume(volume);
        }
    }
    if (firstTrack) {
        firstTrack->Play();
    }
    if (loopDisplay) {
        auto* animator = loopDisplay->gameObject().AddComponent<QuickAnimator>();
        animator->framesAsList = VelkCache::GetGFXSprites(kLoopAnimation);
        animator->useFramesAsList = true;
        animator->speed = 0.052f;
        animator->reversible = true;
    }
    if (slideshow) {
        // Linear easing keeps the scroll even: 6700 units in 147 s is about 46 a second, 7200 on
        // tablets about 49.
        engine::TransformTweens::LocalMoveY(*slideshow, tablet ? 7200.0f : 6700.0f, 147.0f)
            ->SetEase(engine::Ease::Linear);
    }
    for (const auto& bobber : {toviC1, toviC2}) {
        if (bobber) {
            auto bob = engine::Tweens::NewSequence();
            // Up 18 in 2 s and down 18 in 2 s end at the starting height, so the endless repeat
            // doesn't drift.
            bob->Append(engine::TransformTweens::LocalMoveY(*bobber, 18, 2)->SetRelative());
            bob->Append(engine::TransformTweens::LocalMoveY(*bobber, -18, 2)->SetRelative());
            bob->SetLoops(engine::Tween::kEndless)->SetId(kLoopId);
        }
    }
    BuildPageSequence();
}

void VelkCredits::ShowPage(int page, float fadeIn) {
    if (page < 0 || page >= static_cast<int>(credits.size()) || !credits[page]) {
        return;
    }
    credits[page]->gameObject().SetActive(true);
    credits[page]->SetAlpha(0);
    engine::UiTweens::GroupAlpha(*credits[page], 1.0f, fadeIn);
}

void VelkCredits::FadePage(int page, float to, float duration) {
    if (page >= 0 && page < static_cast<int>(credits.size()) && credits[page]) {
        engine::UiTweens::GroupAlpha(*credits[page], to, duration);
    }
}

void VelkCredits::HidePage(int page) {
    if (page >= 0 && page < static_cast<int>(credits.size()) && credits[page]) {
        credits[page]->gameObject().SetActive(false);
    }
}

void VelkCredits::BuildPageSequence() {
    auto pages = engine::Tweens::NewSequence();
    pages->SetTarget(gameObject());
    // The callbacks run long after this method has returned, so they hold a Ref and test it: once
    // the component is gone, a step does nothing.
    engine::Ref<VelkCredits> self(this);
    const auto step = [&](float interval, std::function<void(VelkCredits&)> action) {
        pages->AppendInterval(interval);
        pages->AppendCallback([self, action = std::move(action)] {
            if (self) {
                action(*self);
            }
        });
    };
    step(6, [](VelkCredits& c) { c.ShowPage(0, 5); });
    // Each later page comes in as the one before goes out; the page before that is hidden.
    const float intervals[] = {12, 9, 11, 13, 12, 15, 12, 13, 12, 11.5f};
    for (int page = 1; page <= 10; ++page) {
        step(intervals[page - 1], [page](VelkCredits& c) {
            // For page 1 this asks for page -1, which HidePage ignores. The shortest wait here is
            // 9 s against a fade of 5 s, so a page has faded out before it is switched off.
            c.HidePage(page - 2);
            c.ShowPage(page, 5);
            c.FadePage(page - 1, 0, 5);
        });
    }
    step(14, [](VelkCredits& c) {
        c.HidePage(9);
        c.FadePage(10, 0, 5);
        if (c.firstTrack) {
            engine::AudioTweens::Volume(*c.firstTrack, 0.0f, 6);
        }
    });
    // This wait equals the 6 s volume fade begun in the step before, so the first track is silent
    // by the time it stops.
    step(6, [](VelkCredits& c) {
        if (c.firstTrack) {
            c.firstTrack->Stop();
        }
        if (c.secondTrack) {
            c.secondTrack->Play();
        }
        c.HidePage(10);
        c.ShowPage(11, 12);
    });
    step(30, [](VelkCredits& c) { c.FadePage(11, 0, 3); });
    step(5.5f, [](VelkCredits& c) { c.Finish(); });
    step(0.5f, [](VelkCredits&) { engine::SceneManager::LoadScene("VelkTitle"); });
}

// Without a save nothing is written, but the title still loads because that is a separate step.
// The switches and the position are set before PerformDataSave so that they are part of what it
// saves.
void VelkCredits::Finish() {
    const auto& save = VelkSaveData::current;
    if (!save) {
        return;
    }
    save->SetGlobalSwitches(208, 211, true);
    save->playerX = 14;
    save->playerY = 4;
    save->mapID = 1;
    save->PerformDataSave();
}

void VelkCredits::OnDestroy() {
    // The bobbing has no end of its own, so it is stopped here through the id that both bobbing
    // sequences share. The page sequence doesn't carry this id.
    engine::Tweens::Kill(kLoopId);
}
