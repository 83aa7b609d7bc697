/*
 * Turns the parts of a keyword call into calls on the event map, the picture cache and the music
 * player. Part 0 is the keyword itself, so arguments start at part 1. A handler that needs
 * arguments reads them as optionals first, then tests them together with the map or player it
 * works on, and acts only when none is missing. Several handlers without arguments just pass an
 * EventMap method to KeywordCall::OnMap. Pictures for the extra sprites come through
 * CentredPicture, and a picture that can't be found is logged.
 */
#include "events/script/StagingKeywords.h"

#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/core/GameObject.h"
#include "events/EventMap.h"
#include "events/cutscenes/CutscenePictures.h"
#include "events/script/KeywordCall.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

namespace {

// Borrowed pointer, null while no player exists; the fade handlers test it before they use it.
MusicPlayer* Music() {
    return MusicPlayer::instance.get();
}

} // namespace

std::shared_ptr<engine::Sprite> StagingKeywords::CentredPicture(const std::string& name) {
    return CutscenePictures::Decode(std::string(VelkCache::kRoot) + "pictures/" + name, {0.5f, 0.5f});
}

// Sets a flag on the map and nothing else, so the lock lasts until something clears it, as
// UnlockCamera does.
void StagingKeywords::LockCamera(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->cameraLocked = true;
    }
}

void StagingKeywords::UnlockCamera(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->cameraLocked = false;
    }
}

// Parts 1 to 3 are x, y and the duration; parts 4 and 5 are an optional x and y for tablets. The
// duration is shared by both.
void StagingKeywords::MoveCamera(KeywordCall& call) {
    auto x = call.Int(1);
    auto y = call.Int(2);
    const auto duration = call.Real(3);
    EventMap* map = call.Map();
    if (!x || !y || !duration || !map) {
        return;
    }
    // Only x is doubled. On a tablet, parts 3, 2, 1 move by x 6, y 2 in 1 second; a part 4
    // replaces the doubled x, and a part 5 replaces y as well.
    if (VelkSaveData::RunningIPad()) {
        // Tablets show more of the map: the move doubles unless the script gives the tablet's own.
        x = call.size() >= 5 ? call.Int(4) : std::optional<int>(*x * 2);
        if (call.size() >= 6) {
            y = call.Int(5);
        }
        // Tested again because the tablet's own values may fail to parse even when the phone's
        // were good.
        if (!x || !y) {
            return;
        }
    }
    map->moveZoomContainer(*x, *y, *duration);
}

// The two scales are separate arguments, so a script that wants an even zoom has to give the same
// number twice.
void StagingKeywords::ZoomMap(KeywordCall& call) {
    const auto sx = call.Real(1);
    const auto sy = call.Real(2);
    const auto duration = call.Real(3);
    if (EventMap* map = call.Map(); map && sx && sy && duration) {
        map->ZoomMap(*sx, *sy, *duration);
    }
}

void StagingKeywords::DuzivZoom(KeywordCall& call) {
    call.OnMap(&EventMap::DuzivZoom);
}

// Parts 1 to 6 are required, and parts 7 to 9 are flags handed on as they are read.
void StagingKeywords::Gfx(KeywordCall& call) {
    const auto name = call.Name(1);
    const auto x = call.Int(2);
    const auto y = call.Int(3);
    const auto sx = call.Real(4);
    const auto sy = call.Real(5);
    const auto speed = call.Real(6);
    // The tag is optional: with ten parts or fewer it is -1. A tag that is present but not a
    // number leaves the optional empty, and the whole effect is then dropped rather than shown
    // untagged.
    const auto tag = call.size() >= 11 ? call.Int(10) : std::optional<int>(-1);
    EventMap* map = call.Map();
    if (!map || !name || !x || !y || !sx || !sy || !speed || !tag) {
        return;
    }
    map->SpawnGFX(*name, *x, *y, *sx, *sy, *speed, call.Flag(7), call.Flag(8), call.Flag(9), *tag);
}

// Parts 1 to 5 are whole numbers, the effect number first, and parts 6 and 7 are the scales. Parts
// 8 and 9 turn the animation into a repeating one.
void StagingKeywords::FrameAnimation(KeywordCall& call) {
    std::optional<int> values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = call.Int(i + 1);
    }
    const auto sx = call.Real(6);
    const auto sy = call.Real(7);
    EventMap* map = call.Map();
    if (!map || !values[0] || !values[1] || !values[2] || !values[3] || !values[4] || !sx || !sy) {
        return;
    }
    std::string loopID;
    float interval = 0;
    // Both the loop id and the interval must be there, and the interval must be above 0. Otherwise
    // the id stays empty and the interval 0, and the animation is still shown: a script with 9
    // parts, or with interval 0, takes that path.
    if (call.size() >= 10) {
        const auto every = call.Real(9);
        if (every && *every > 0) {
            loopID = call.Text(8);
            interval = *every;
        }
    }
    // Effect 501 plays as 499.
    const int effect = *values[0] == 501 ? 499 : *values[0];
    map->ShowFrameAnimation(effect, *values[1], *values[2], *values[3], *values[4], *sx, *sy, loopID, interval);
}

// The id is passed as raw text without a test, so a call with no id still reaches the map.
void StagingKeywords::KillFrameAnimation(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->KillPermaFrameAnimation(call.Text(1));
    }
}

// Works on the cache alone, so unlike the handlers around it this one needs no map.
// UnloadFrameAnimation is its counterpart and takes the same name.
void StagingKeywords::PreloadFrameAnimation(KeywordCall& call) {
    const auto name = call.Name(1);
    const auto frames = call.Int(2);
    if (name && frames) {
        VelkCache::PreloadOneFrameAnimation(*name, *frames);
    }
}

void StagingKeywords::UnloadFrameAnimation(KeywordCall& call) {
    if (const auto name = call.Name(1)) {
        VelkCache::UnloadOneFrameAnimation(*name);
    }
}

void StagingKeywords::HealingAnimation(KeywordCall& call) {
    call.OnMap(&EventMap::PerformHealingAnimation);
}

void StagingKeywords::ShowHealingTower(KeywordCall& call) {
    call.OnMap(&EventMap::ShowHealingOnPlayerTower);
}

// The id is read before the map is looked up, and both must be present; TeleportOut follows the
// same pattern.
void StagingKeywords::TeleportIn(KeywordCall& call) {
    const auto id = call.Int(1);
    if (EventMap* map = call.Map(); map && id) {
        map->TeleportInEvent(*id);
    }
}

void StagingKeywords::TeleportOut(KeywordCall& call) {
    const auto id = call.Int(1);
    if (EventMap* map = call.Map(); map && id) {
        map->TeleportOutEvent(*id);
    }
}

void StagingKeywords::StartWardenParticles(KeywordCall& call) {
    call.OnMap(&EventMap::SpawnWardenParticles);
}

void StagingKeywords::StopWardenParticles(KeywordCall& call) {
    call.OnMap(&EventMap::StopWardenParticles);
}

void StagingKeywords::SpawnLeavesGenerator(KeywordCall& call) {
    call.OnMap(&EventMap::spawnLeavesGenerator);
}

void StagingKeywords::SpawnLeavesGeneratorIntense(KeywordCall& call) {
    call.OnMap(&EventMap::spawnLeavesGeneratorIntense);
}

void StagingKeywords::KillLeavesGenerator(KeywordCall& call) {
    call.OnMap(&EventMap::KillLeavesGenerator);
}

// The script gives five numbers but the map takes six: the fourth argument is fixed at 1, so the
// script's parts 4 and 5 arrive as arguments five and six.
void StagingKeywords::TintScreen(KeywordCall& call) {
    std::optional<float> v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = call.Real(i + 1);
    }
    if (EventMap* map = call.Map(); map && v[0] && v[1] && v[2] && v[3] && v[4]) {
        map->TintScreen(*v[0], *v[1], *v[2], 1, *v[3], *v[4]);
    }
}

void StagingKeywords::UntintScreen(KeywordCall& call) {
    const auto duration = call.Real(1);
    if (EventMap* map = call.Map(); map && duration) {
        map->Untint(*duration);
    }
}

// The fades need the music player instead of the map, so they also work for a call that has no
// map.
void StagingKeywords::FadeOutBgm(KeywordCall& call) {
    const auto duration = call.Real(1);
    if (Music() && duration) {
        Music()->FadeOutMapBGM(*duration);
    }
}

void StagingKeywords::FadeInBgmNew(KeywordCall& call) {
    const auto track = call.Name(1);
    const auto duration = call.Real(2);
    if (Music() && track && duration) {
        Music()->FadeInMapBGMNew(*track, *duration);
    }
}

void StagingKeywords::FadeInBgm(KeywordCall& call) {
    const auto track = call.Name(1);
    const auto duration = call.Real(2);
    if (Music() && track && duration) {
        Music()->FadeInMapBGM(*track, *duration);
    }
}

void StagingKeywords::SpawnBottomSprite(KeywordCall& call) {
    const auto file = call.Name(1);
    const auto x = call.Int(2);
    const auto y = call.Int(3);
    EventMap* map = call.Map();
    if (!map || !file || !x || !y) {
        return;
    }
    // The sprite is moved into the map's call, so it must not be used after that line.
    if (auto sprite = CentredPicture(*file)) {
        map->SpawnBottomSprite(std::move(sprite), *x, *y, -1);
    } else {
        call.Log("finds no picture " + *file);
    }
}

// Builds an animated sprite from numbered pictures: it collects the frames, spawns the first one
// at a fixed place, then sets its scale and rotation and starts the loop.
void StagingKeywords::SpawnGrundaRay(KeywordCall& call) {
    EventMap* map = call.Map();
    if (!map) {
        return;
    }
    VelkCache::SpriteList frames;
    for (int n = 1; n <= 6; ++n) {
        // A missing picture is skipped, not fatal. If number 3 is absent, the loop runs over the
        // other five in order.
        if (auto sprite = CentredPicture("GrundaRay/" + std::to_string(n))) {
            frames.push_back(std::move(sprite));
        }
    }
    if (frames.empty()) {
        call.Log("finds no ray pictures");
        return;
    }
    // The spawn copies the first frame's pointer while the list is still whole; the list is moved
    // away only in the last step.
    engine::GameObject* ray = map->SpawnBottomSprite(frames.front(), 50, 215, -1);
    if (!ray) {
        return;
    }
    ray->transform().SetLocalScale({0.6f, 0.5f, 1.0f});
    ray->transform().SetLocalRotationZ(5.4f);
    // At 0.02 s a frame, six frames make a loop of 0.12 s.
    AnimateFrames(*ray, std::move(frames), 0.02f);
}

// Each call adds a new QuickAnimator, so call it once per object. The frame list is taken by value
// and moved into the animator, which then holds the sprites.
void StagingKeywords::AnimateFrames(engine::GameObject& object, VelkCache::SpriteList frames, float secondsPerFrame) {
    auto* animator = object.AddComponent<QuickAnimator>();
    animator->frames = std::move(frames);
    animator->speed = secondsPerFrame;
}

void StagingKeywords::DestroyTaggedBottomSprite(KeywordCall& call) {
    const auto tag = call.Int(1);
    if (EventMap* map = call.Map(); map && tag) {
        map->DestroyTaggedBottomSprite(*tag);
    }
}

void StagingKeywords::DestroyTaggedTopSprite(KeywordCall& call) {
    const auto tag = call.Int(1);
    if (EventMap* map = call.Map(); map && tag) {
        map->DestroyTaggedTopSprite(*tag);
    }
}
