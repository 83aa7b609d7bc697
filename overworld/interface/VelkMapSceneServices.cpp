// What event scripts stage their scenes with: the healing machine, story slides, the water monster's
// rise, effect animations at tiles, paused event animations, music and sound, flashbacks, the dream
// slideshow, the rocket punch, the frozen train and the volleyball scene.
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "effects/player/SkillAnimation.h"
#include "engine/codec/NumberText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/FlashbackDisplay.h"
#include "events/cutscenes/RocketPunchScene.h"
#include "events/cutscenes/UlzarsDream.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

#include <array>
#include <cmath>

namespace {

// Two rows of three, filled from the higher x to the lower. The cap of six units in
// PerformHealingAnimation keeps the index within this table, so the two must change together.
constexpr std::array<engine::Vector2, 6> kBallPlaces{
    {{117, 127}, {93, 127}, {69, 127}, {117, 105}, {93, 105}, {69, 105}}};
constexpr float kBallStep = 0.14f;
constexpr int kLightTag = 2000;
constexpr int kHealTag = 3000;
// Each ball adds its index to this, giving the tags 1001 to 1006.
constexpr int kFirstBallTag = 1001;

void PlaySound(const char* name, int channel) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect(name, channel);
    }
}

void DestroyObject(const engine::Ref<engine::GameObject>& object) {
    if (object) {
        engine::GameObject::Destroy(object.get());
    }
}

engine::Ref<engine::GameObject> ObjectOf(engine::WidgetSprite* widget) {
    return engine::Ref<engine::GameObject>(widget ? &widget->gameObject() : nullptr);
}

} // namespace

// Everything hangs on one timeline whose later steps shift with the party size. With three units
// the balls come at 0, 0.14 and 0.28 seconds, the sound and heal effect at 1.22, the shrinking at
// 2.72 and the removal at 4.22.
void VelkMap::PerformHealingAnimation() {
    // Without a save the count is zero: no balls appear, but the light, sound and heal effect
    // still play.
    const int units =
        VelkSaveData::current ? std::min(6, static_cast<int>(VelkSaveData::current->playerParty.units.size())) : 0;
    const engine::Ref<engine::GameObject> light =
        ObjectOf(SpawnGFX("HEALING_LIGHT", -96, 127, 1, 1, 1, false, false, true, kLightTag));
    // The list is shared because the callbacks run after this method has returned: the early ones
    // fill it and the later ones read it.
    auto balls = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    // The callbacks hold a checked reference instead of a bare pointer, since the map may be gone
    // by the time they run.
    engine::Ref<VelkMap> self(this);
    auto timeline = engine::Tweens::NewSequence();
    for (int k = 0; k < units; ++k) {
        timeline->InsertCallback(kBallStep * k, [self, balls, k] {
            if (!self) {
                return;
            }
            const engine::Vector2 at = kBallPlaces[static_cast<std::size_t>(k)];
            engine::WidgetSprite* ball = self->SpawnGFX("HEALING_BALL", static_cast<int>(at.x), static_cast<int>(at.y),
                                                        1, 1, 1, false, false, false, kFirstBallTag + k);
            if (ball) {
                // The ball starts at zero size and grows to full size within 0.1 seconds, which is
                // shorter than the gap to the next ball.
                ball->transform().SetLocalScale({0, 0, 1});
                engine::TransformTweens::Scale(ball->transform(), {1, 1, 1}, 0.1f);
                balls->push_back(ObjectOf(ball));
            }
            PlaySound("BALL", 2);
        });
    }
    const float after = kBallStep * units;
    timeline->InsertCallback(after + 0.8f, [self] {
        PlaySound("HealingCenter", 3);
        if (self) {
            self->SpawnGFX("UI_HEAL", -96, 127, 1, 1, 0.05f, false, true, true, kHealTag);
        }
    });
    // Shrinking lasts one second and ends at 3.3 after the last ball slot, half a second before
    // the balls are destroyed at 3.8.
    timeline->InsertCallback(after + 2.3f, [balls, light] {
        for (const auto& ball : *balls) {
            if (ball) {
                engine::TransformTweens::Scale(ball->transform(), {0, 0, 1}, 1);
            }
        }
        DestroyObject(light);
    });
    timeline->InsertCallback(after + 3.8f, [balls] {
        for (const auto& ball : *balls) {
            DestroyObject(ball);
        }
    });
    timeline->SetTarget(*this);
}

// The notice is timed and closes by itself after 2.5 seconds. If there is no event 0, the notice
// and the sound still come and only the effect is left out.
void VelkMap::ShowHealingOnPlayerTower() {
    ShowNotification("extras/000>12", 2.5f);
    PlaySound("Recover1", 3);
    if (VelkEvent* player = eventForID(0)) {
        const engine::Vector3 at = player->transform().localPosition();
        SpawnGFX("UI_HEAL", static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, 0.05f, false, true, true, kHealTag);
    }
}

// Shows the slide at the size of its own picture. If the picture cannot be found the display is
// still switched on, but without a sprite.
void VelkMap::ShowStorySlide(const std::string& slideName) {
    engine::WidgetSprite* slide = storySlideDisplay.get();
    if (!slide) {
        return;
    }
    slide->gameObject().SetActive(true);
    const std::shared_ptr<engine::Sprite> picture = VelkCache::GetStorySlide(slideName);
    slide->SetSprite(picture);
    if (picture) {
        slide->SetSize(static_cast<int>(picture->Size().x), static_cast<int>(picture->Size().y));
    }
    // Set to transparent first so the three-second fade starts from nothing, even when the slide
    // replaces one that was already visible.
    slide->SetColor({1, 1, 1, 0});
    // The scale is changed only on mobile platforms whose profile gives a value above zero;
    // otherwise the display keeps the scale it has.
    if (ResolutionProfile::IsMobilePlatform()) {
        if (const auto profile = ResolutionProfile::ComputeCurrentEntry(); profile && profile->pictureScale > 0) {
            slide->transform().SetLocalScale({profile->pictureScale, profile->pictureScale, 1});
        }
    }
    engine::ColorTweens::To(*slide, engine::Color::White(), 3);
}

void VelkMap::HideStorySlide() {
    engine::WidgetSprite* slide = storySlideDisplay.get();
    if (!slide || !slide->gameObject().activeSelf() || !slide->sprite()) {
        return;
    }
    // The sprite and the object are released only when the two-second fade has ended. The callback
    // therefore keeps a reference and tests it, as the display may have been destroyed meanwhile.
    engine::Ref<engine::WidgetSprite> kept(slide);
    engine::ColorTweens::To(*slide, {1, 1, 1, 0}, 2)->OnComplete([kept] {
        if (kept) {
            kept->SetSprite(nullptr);
            kept->gameObject().SetActive(false);
        }
    });
}

// Builds the splash ahead of time as a hidden child of event 6, so it follows that event, and
// keeps it in duzivSplash for RaiseDuziv to switch on.
void VelkMap::PrepareDuziv() {
    VelkEvent* six = eventForID(6);
    if (!six) {
        return;
    }
    six->PrepareForDuziv();
    engine::GameObject* splash = engine::GameObject::Create("DuzivSplash", &six->transform());
    auto* widget = splash->AddComponent<engine::WidgetSprite>();
    widget->SetDepth(100);
    auto* animator = splash->AddComponent<QuickAnimator>();
    for (const char* frame :
         {"Velk/PROJECT/resources/pictures/DuzivSplash/1", "Velk/PROJECT/resources/pictures/DuzivSplash/2"}) {
        // A frame whose data is not found is skipped, so the animator may end up with fewer
        // pictures.
        if (auto bytes = engine::Resources::Bytes(frame)) {
            animator->frames.push_back(
                VelkCache::SpriteFromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                                           {0, 0}, engine::FilterMode::Trilinear, 1));
        }
    }
    animator->speed = 0.07f;
    splash->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    splash->transform().SetLocalPosition({0, -170, 0});
    splash->SetActive(false);
    duzivSplash = engine::Ref<engine::GameObject>(splash);
}

// PrepareDuziv has to run first for the splash to appear; without it the event is still raised,
// only with no splash.
void VelkMap::RaiseDuziv() {
    VelkEvent* six = eventForID(6);
    if (!six) {
        return;
    }
    six->RaiseDuziv();
    if (duzivSplash) {
        duzivSplash->SetActive(true);
    }
}

// With an id and an interval above zero the effect repeats on a timer and nullptr is returned,
// because each object is created later. Otherwise it plays once and the new object is returned, so
// callers must allow for null.
engine::GameObject* VelkMap::ShowFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX,
                                                float scaleY, const std::string& permaID, float permaInterval) {
    if (!permaID.empty() && permaInterval > 0) {
        engine::Ref<VelkMap> self(this);
        auto loop = engine::Tweens::NewSequence();
        loop->AppendCallback([self, id, x, y, offsetX, offsetY, scaleX, scaleY] {
            if (self) {
                self->SpawnFrameAnimation(id, x, y, offsetX, offsetY, scaleX, scaleY);
            }
        });
        loop->AppendInterval(permaInterval);
        // The repetition has an end: with an interval of 2 seconds it runs for about 2000 seconds
        // unless it is stopped earlier.
        loop->SetLoops(1000);
        // This id is the only handle on the loop; KillPermaFrameAnimation needs the same text to
        // stop it.
        loop->SetId(permaID);
        return nullptr;
    }
    return SpawnFrameAnimation(id, x, y, offsetX, offsetY, scaleX, scaleY);
}

// Creates one effect under the bottom animation container, or without a parent when there is none,
// and returns null if the template cannot be created.
engine::GameObject* VelkMap::SpawnFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX,
                                                 float scaleY) {
    engine::GameObject* effect = engine::Templates::Instantiate(
        SkillAnimation::kTemplate, bottomAnimationsContainer ? &bottomAnimationsContainer->transform() : nullptr);
    if (!effect) {
        return nullptr;
    }
    auto* animation = effect->GetComponent<SkillAnimation>();
    if (animation) {
        animation->useWidgets = true;
        // Every id below 2 plays animation 1, so zero and negative values are accepted.
        animation->Execute(id < 2 ? 1 : id, false);
        animation->overrideDepth = 3;
    }
    effect->transform().SetLocalScale({scaleX, scaleY, 1});
    const float t = tileSize;
    // Turns tile numbers into a position measured from the map's centre. With 32-unit tiles on a
    // 320 by 320 map, tile 0, 0 lands at -144, -144, the middle of the corner tile; the offsets
    // are added on top.
    effect->transform().SetLocalPosition(
        {t * x - (mapWidth / 2 - t / 2) + offsetX, t + t * y - (mapHeight / 2 - t / 2) - 32 + offsetY, 0});
    return effect;
}

void VelkMap::KillPermaFrameAnimation(const std::string& permaID) {
    engine::Tweens::Kill(permaID);
}

// Clears only the animating flag and passes over ids with no event. ResumeEventAnimation with the
// same list sets it again.
void VelkMap::StopEventAnimation(const std::vector<int>& ids) {
    for (int id : ids) {
        if (VelkEvent* ev = eventForID(id)) {
            ev->animating = false;
        }
    }
}

void VelkMap::ResumeEventAnimation(const std::vector<int>& ids) {
    for (int id : ids) {
        if (VelkEvent* ev = eventForID(id)) {
            ev->animating = true;
        }
    }
}

void VelkMap::PlayBGM(const std::string& name) {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlayMapBGM(name);
    }
}

void VelkMap::StopBGM() {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->StopMapBGM();
    }
}

void VelkMap::PlaySFX(const std::string& name) {
    // Channels rotate through 0, 1 and 2, so sounds started in quick succession go to different
    // channels; after 2 the next is 0.
    playSFXRotationIndex = playSFXRotationIndex + 1 == 3 ? 0 : playSFXRotationIndex + 1;
    PlaySound(name.c_str(), playSFXRotationIndex);
}

void VelkMap::ShowZarnmiteCounter() {
    engine::Templates::Instantiate("PREFABS/ZarnmitePopup");
}

// The display is created on the first call and reused until KillFlashback removes it. All pictures
// are switched off before the chosen one is switched on, so one at most is visible.
void VelkMap::ShowFlashback(int index) {
    if (!flashbackDisplay) {
        if (engine::GameObject* display = engine::Templates::Instantiate(FlashbackDisplay::kTemplate)) {
            flashbackDisplay = engine::Ref<FlashbackDisplay>(display->GetComponent<FlashbackDisplay>());
        }
    }
    FlashbackDisplay* display = flashbackDisplay.get();
    if (!display) {
        return;
    }
    // Checked before anything is hidden, so a wrong index leaves the current picture standing.
    if (index < 0 || index >= static_cast<int>(display->flashbacks.size())) {
        MapWarning("flashback " + std::to_string(index) + " is not one of the " +
                   std::to_string(display->flashbacks.size()) + " pictures; ignored");
        return;
    }
    for (const auto& picture : display->flashbacks) {
        if (picture) {
            picture->SetActive(false);
        }
    }
    if (const auto& shown = display->flashbacks[static_cast<std::size_t>(index)]) {
        shown->SetActive(true);
    }
}

void VelkMap::KillFlashback() {
    if (flashbackDisplay) {
        engine::GameObject::Destroy(&flashbackDisplay->gameObject());
    }
    // Emptying the reference lets the next ShowFlashback create a new display.
    flashbackDisplay = engine::Ref<FlashbackDisplay>();
}

// Tints the display of event 13. StopLuxaBGRecolor sets plain white rather than restoring an
// earlier colour, so any other tint on that display is lost.
void VelkMap::StartLuxaBGRecolor() {
    if (VelkEvent* ev = eventForID(13); ev && ev->GetDisplay()) {
        ev->GetDisplay()->SetColor({0, 1, 0.5f, 1});
    }
}

void VelkMap::StopLuxaBGRecolor() {
    if (VelkEvent* ev = eventForID(13); ev && ev->GetDisplay()) {
        ev->GetDisplay()->SetColor(engine::Color::White());
    }
}

// The target arrives as text and must be a whole number naming an existing event; otherwise no
// scene is created.
void VelkMap::RocketPunch(const std::string& target) {
    int id = 0;
    if (!engine::NumberText::ParseInt(target, id)) {
        MapWarning("rocket punch at \"" + target + "\", which is no event id; ignored");
        return;
    }
    VelkEvent* ev = eventForID(id);
    if (!ev) {
        return;
    }
    // The iPad has its own template, starts higher, at 1080 instead of 800, and is enlarged by
    // 1.35.
    engine::GameObject* scene = engine::Templates::Instantiate(
        IsRunningIPAD ? RocketPunchScene::kTemplateIPad : RocketPunchScene::kTemplate,
        interfaceContainer ? &interfaceContainer->transform() : nullptr, {0, IsRunningIPAD ? 1080.0f : 800.0f, 0},
        IsRunningIPAD ? engine::Vector3{1.35f, 1.35f, 1.35f} : engine::Vector3::One());
    if (scene) {
        if (auto* punch = scene->GetComponent<RocketPunchScene>(); punch && shakeContainer) {
            punch->shakeContainer = engine::Ref<engine::Transform>(&shakeContainer->transform());
        }
    }
    // The move is relative, so an event at 100, 50 ends at 500, 500. It happens even if the punch
    // scene could not be created.
    engine::TransformTweens::LocalMove(ev->transform(), {400, 450, 0}, 0.55f, true)->SetRelative();
}

// The map music is paused rather than stopped before the scene changes.
void VelkMap::EnterVolleyballScene() {
    enteringBattleScene = true;
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
    }
    engine::SceneManager::LoadScene("VolleyballScene");
}

// Does nothing on any map but 170. The relative move covers 1600 units in 10 seconds, and the
// linear ease keeps it at a steady 160 units per second.
void VelkMap::FrozenTrainOut() {
    VelkEvent* one = eventForID(1);
    if (mapID != 170 || !one || !one->GetDisplay()) {
        return;
    }
    engine::TransformTweens::LocalMove(one->GetDisplay()->transform(), {1600, 0, 0}, 10, true)
        ->SetRelative()
        ->SetEase(engine::Ease::Linear);
}

void VelkMap::PerformPlayerVictoryAnimation() {
    if (VelkEvent* player = eventForID(0)) {
        player->performVictoryAnimation();
    }
}

// Puts event 0 back to "IDLE", which ends the pose begun by PerformPlayerVictoryAnimation.
void VelkMap::StopPlayerVictoryAnimation() {
    if (VelkEvent* player = eventForID(0)) {
        player->ChangeAnimation("IDLE");
    }
}

// Any earlier dream is removed first, so the map never holds two. ShowUlzarDreamPicture and
// FadeOutUlzarDream have no effect until this has created one.
void VelkMap::SpawnUlzarDream() {
    KillUlzarDream();
    if (engine::GameObject* dream = engine::Templates::Instantiate(
            UlzarsDream::kTemplate, interfaceContainer ? &interfaceContainer->transform() : nullptr)) {
        ulzarsDream = engine::Ref<UlzarsDream>(dream->GetComponent<UlzarsDream>());
    }
}

void VelkMap::ShowUlzarDreamPicture(int index) {
    if (UlzarsDream* dream = ulzarsDream.get()) {
        dream->ShowPicture(index);
    }
}

// The fade does not clear the map's reference; KillUlzarDream does that and destroys the object.
void VelkMap::FadeOutUlzarDream() {
    if (UlzarsDream* dream = ulzarsDream.get()) {
        dream->FadeOutDream();
    }
}

void VelkMap::KillUlzarDream() {
    if (ulzarsDream) {
        engine::GameObject::Destroy(&ulzarsDream->gameObject());
    }
    ulzarsDream = engine::Ref<UlzarsDream>();
}

void VelkMap::hiddenButtonPressed() {}
