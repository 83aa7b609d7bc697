/*
 * Load turns an effect name into a catalogue row, and RunBuilder copies that row's frames and
 * sounds into two schedules. Update advances timer, starts the items whose delay has been reached,
 * and destroys the object once totalDuration is used up. Spawned frame animations become children
 * of this object. nextZOrder, nextRotation and nextSpeed carry over from item to item: each
 * scheduled frame copies them as they stand, so the order of the calls matters.
 */
#include "effects/named/AnimationEngine.h"

#include "effects/frames/FrameAnimation.h"
#include "effects/named/SpawnScripts.h"
#include "engine/audio/AudioClip.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <cmath>

namespace {

// Only a starting depth: SpawnFrameAnimation replaces it on the sprite renderer with the scheduled
// zOrder.
constexpr int kLoadDepth = 200;
// The one folder that always plays at its own speed.
constexpr const char* kFastFolder = "HYDROSPHERE";
constexpr float kFastFolderSpeed = 0.025f;

} // namespace

void AnimationEngine::Load(const std::string& name_, bool left_, engine::Ref<engine::AudioSource> audioSource_) {
    name = engine::Utf8::Trim(engine::Utf8::ToUpper(name_));
    left = left_;
    audioSource = audioSource_;
    if (const NamedEffectRow* row = NamedEffectCatalogue::Find(name)) {
        RunBuilder(row->builder);
    }
}

bool AnimationEngine::RunBuilder(const std::string& builder) {
    const NamedEffectRow* row = NamedEffectCatalogue::Builder(builder);
    if (!row) {
        return false;
    }
    // Overwrites whatever time is left from an earlier call, while items that call scheduled stay
    // in the lists.
    totalDuration = row->length;
    // The stateful scripts get one instance per builder call, shared by the call's items.
    AnimationDelegate rockScatter;
    AnimationDelegate icicleScatter;
    for (const NamedEffectFrame& f : row->frames) {
        // 0 means no change, and a set order holds for the frames after it: 210, 0, 0, 190 gives
        // 210, 210, 210, 190.
        if (f.orderBefore != 0) {
            nextZOrder = f.orderBefore;
        }
        // NaN marks no change here, because 0 is a real rotation.
        if (!std::isnan(f.rotationBefore)) {
            nextRotation = f.rotationBefore;
        }
        AnimationDelegate del;
        if (f.script == SpawnScript::RockScatter || f.script == SpawnScript::IcicleScatter) {
            AnimationDelegate& shared = f.script == SpawnScript::RockScatter ? rockScatter : icicleScatter;
            // Made at the first frame that asks for it, so a builder without scatter frames
            // creates neither.
            if (!shared) {
                shared = SpawnScripts::Make(f.script);
            }
            del = shared;
        } else {
            del = SpawnScripts::Make(f.script);
        }
        ScheduleFrameAnimation(f.delay, f.name, f.x, f.y, f.sx, f.sy, f.px, f.py, del, f.lifeTimer, f.color, f.flipX,
                               false);
    }
    for (const NamedEffectSound& s : row->sounds) {
        ScheduleSound(s.delay, s.name);
    }
    return true;
}

void AnimationEngine::TEST(const std::string& given) {
    totalDuration = 5.0f;
    engine::Log::Info(given);
    for (const NamedEffectTrialRow& row : NamedEffectCatalogue::Trials()) {
        if (given != row.given) {
            continue;
        }
        // The new speed stays in force for anything scheduled later; 0 or less keeps the current
        // one.
        if (row.speed > 0.0f) {
            nextSpeed = row.speed;
        }
        for (const char* folder : row.frames) {
            // The colour's alpha of 0 means no tint, so the frames are drawn in opaque white.
            ScheduleFrameAnimation(0.0f, folder, row.x, row.y, row.sx, row.sy, row.px, row.py, nullptr, 0.0f,
                                   {0.0f, 0.0f, 0.0f, 0.0f}, false, false);
        }
        return;
    }
}

void AnimationEngine::ScheduleFrameAnimation(float delay, const std::string& folder, float x, float y, float sx,
                                             float sy, float px, float py, AnimationDelegate del, float lifeTimer,
                                             engine::Color color, bool flipX, bool flipY) {
    FrameAnimationSchedule s;
    // Upper case is what lets the later comparison with kFastFolder match.
    s.name = engine::Utf8::ToUpper(folder);
    s.x = x;
    s.y = y;
    s.sx = sx;
    s.sy = sy;
    s.px = px;
    s.py = py;
    // Measured on timer, which starts with the object and not with this call: a delay of 1
    // scheduled when timer is 3 is due at the next check.
    s.delay = delay;
    s.lifeTimer = lifeTimer;
    s.color = color;
    s.flipX = flipX;
    s.flipY = flipY;
    s.zOrder = nextZOrder;
    s.rotation = nextRotation;
    s.speed = nextSpeed;
    s.animDelegate = std::move(del);
    frameAnimationSchedules.push_back(std::move(s));
}

void AnimationEngine::ScheduleSound(float delay, const std::string& clip) {
    soundShcedules.push_back({clip, delay});
}

namespace {

// Takes the records that are due out of `list`, in order, leaving the rest.
template <class Record> std::vector<Record> TakeDue(std::vector<Record>& list, float timer) {
    std::vector<Record> due;
    std::vector<Record> waiting;
    for (Record& record : list) {
        (timer >= record.delay ? due : waiting).push_back(std::move(record));
    }
    // The list is settled before the caller acts on the due records, so a delegate that schedules
    // more items adds to the waiting ones without disturbing the caller's loop.
    list = std::move(waiting);
    return due;
}

} // namespace

void AnimationEngine::UpdateFrameAnimations() {
    for (const FrameAnimationSchedule& s : TakeDue(frameAnimationSchedules, timer)) {
        engine::GameObject* spawned = SpawnFrameAnimation(s.name, s.x, s.y, s.sx, s.sy, s.px, s.py, s.lifeTimer,
                                                          s.color, s.flipX, s.flipY, s.zOrder, s.rotation, s.speed);
        if (spawned && s.animDelegate) {
            // Runs once the object has its frames, parent, position and scale, so the script
            // starts from the placed picture.
            s.animDelegate(*spawned);
        }
    }
    for (const SoundSchedule& s : TakeDue(soundShcedules, timer)) {
        PlaySound(s.name);
    }
}

engine::GameObject* AnimationEngine::SpawnFrameAnimation(const std::string& folder, float x, float y, float sx,
                                                         float sy, float px, float py, float lifeTimer,
                                                         engine::Color color, bool flipX, bool flipY, int zOrder,
                                                         float rotation, float speed) {
    engine::GameObject* object = engine::Templates::Instantiate(FrameAnimation::kSpriteRendererTemplate);
    FrameAnimation* player = object ? object->GetComponent<FrameAnimation>() : nullptr;
    // Covers a missing template and one without a player; in the second case an object already
    // exists and has to be removed.
    if (!player) {
        engine::Log::Warning("[AnimationEngine] No frame player template for " + folder);
        if (object) {
            engine::GameObject::Destroy(object);
        }
        return nullptr;
    }
    player->Load(folder, kLoadDepth, lifeTimer, px, py);
    // A folder without frames would leave an empty object behind until the engine goes: drop it now.
    if (!player->sprites || player->sprites->empty()) {
        engine::Log::Warning("[AnimationEngine] " + name + ": no frames for " + folder + "; skipped");
        engine::GameObject::Destroy(object);
        return nullptr;
    }
    // Set after Load but before the player's first Update, which is when the player checks its
    // speed. The fast speed overrides the scheduled one.
    player->speed = folder == kFastFolder ? kFastFolderSpeed : speed;
    if (player->spriteRenderer) {
        player->spriteRenderer->SetSortingOrder(zOrder);
        // A colour with alpha below 1 is not a tint: the sprite is drawn opaque white.
        player->spriteRenderer->SetColor(color.a >= 1.0f ? color : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    object->transform().SetRotationZ(rotation);
    object->transform().SetParent(&transform(), true);
    // Position and scale are set after parenting, because both are relative to this object.
    object->transform().SetLocalPosition({x, y, 0.0f});
    // Replaces the scale that Load took from the folder. A flip negates its axis: sx 2 with flipX
    // gives -2.
    object->transform().SetLocalScale({flipX ? -sx : sx, flipY ? -sy : sy, 1.0f});
    return object;
}

void AnimationEngine::PlaySound(const std::string& clip) {
    auto loaded = engine::AudioClip::Load(kSoundFolder + clip);
    // A clip that does not load, or an engine without an audio source, means silence and not an
    // error.
    if (!loaded || !audioSource) {
        return;
    }
    audioSource->PlayOneShot(loaded, 1.0f);
}

void AnimationEngine::Update() {
    const float step = engine::Time::deltaTime();
    timer += step;
    totalDuration -= step;
    // Comes before the end check, so items that fall due in the last step are still started. Items
    // with a later delay are dropped with the object.
    UpdateFrameAnimations();
    if (totalDuration <= 0.0f) {
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
    }
}
