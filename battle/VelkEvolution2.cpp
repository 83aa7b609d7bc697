/*
 * Plays a scripted evolution as one timeline of callbacks set at fixed seconds. BuildScene creates
 * the objects and hands the component its references; Start then fills the static queue and calls
 * ExecuteNextStep, which takes the front pair of names, sets up both pictures and schedules
 * everything up to the congratulation box. The callbacks steer Update through shared fields: they
 * show the line group and change the burst interval and travel times, and Update spawns lines
 * while that group is active. Endless pulses run beside the timeline under their own ids, so they
 * have to be ended by id.
 */
#include "battle/VelkEvolution2.h"

#include "battle/BattleAudio.h"
#include "battle/BattleEffects.h"
#include "battle/BattleWidgets.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

using BattleAudio::Sound;
using engine::TransformTweens;
using engine::Vector3;

// Shared by the whole class. Start overwrites the contents, and ExecuteNextStep removes the pair
// it plays.
std::vector<std::pair<std::string, std::string>> VelkEvolution2::evolutionQueue;

namespace {
constexpr int kLinesPerBurst = 10;
} // namespace

// Remembers where the pictures stood before any offset. ExecuteNextStep adds the species offsets
// to these bases, so placing a picture again would not add one offset to another.
void VelkEvolution2::Awake() {
    if (oldMonsterDisplay) {
        oldOriginalPosition = oldMonsterDisplay->transform().position();
    }
    if (newMonsterDisplay) {
        newOriginalPosition = newMonsterDisplay->transform().position();
    }
}

void VelkEvolution2::Start() {
    if (MusicPlayer* music = BattleAudio::Player()) {
        music->PlaySpecialBGM("EVOLUTION");
    }
    // The queue must be filled before the next call, which returns at once when it is empty.
    evolutionQueue = {{"BEVY", "BARVER"}};
    ExecuteNextStep();
}

void VelkEvolution2::OnDestroy() {
    engine::Tweens::Kill(kLoopTween);
}

// Resetting the colour to full white first makes each flash start opaque, whatever alpha the last
// one left; the tween then fades it out in 0.55 s.
void VelkEvolution2::Flash() {
    Sound("LaserBeam", 4);
    if (flashDisplay) {
        flashDisplay->SetColor(engine::Color::White());
        engine::ColorTweens::Alpha(*flashDisplay, 0.0f, 0.55f);
    }
}

// Sets the starting state at once and leaves the rest to the timeline, so this returns long before
// the animation is over. References are tested again inside the callbacks, because those run
// seconds later.
void VelkEvolution2::ExecuteNextStep() {
    if (evolutionQueue.empty()) {
        return;
    }
    // Both frame lists are fetched up front; the explosion's list is captured by the callback that
    // needs it at 20 s.
    const VelkCache::SpriteListRef absorbFrames =
        VelkCache::GetFrameAnimationSprites("ANIMATIONS/ABSORB_2", 0, 0.5f, 0);
    const VelkCache::SpriteListRef explosionFrames =
        VelkCache::GetFrameAnimationSprites("ANIMATIONS/EVOLUTION_EXPLOSION", 0, 0.5f, 0);
    // Stays empty without an absorb anchor, and the later callbacks that capture it then skip
    // their work.
    engine::Ref<engine::Image> swirl;
    if (absorb) {
        engine::GameObject* object = engine::GameObject::Create("Absorb", &absorb->transform());
        object->AddComponent<engine::RectTransform>();
        auto* image = object->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        object->transform().SetLocalPosition({0, 0, 10});
        object->transform().SetLocalScale({3, 3, 3});
        BattleEffects::Animate(*image, absorbFrames, 0.04f, false, false);
        // Cyan with alpha 0: the animation is already set up but stays invisible until the fade at
        // 1.8 s.
        image->SetColor({0, 1, 1, 0});
        swirl = engine::Ref<engine::Image>(image);
    }
    // The names are copied out of the queue, because the erase below destroys the pair they came
    // from.
    const auto [oldName, newName] = evolutionQueue.front();
    evolutionQueue.erase(evolutionQueue.begin());
    oldAnimator = MonsterAnimator(oldMonsterDisplay, VelkCache::GetMonsterFrames(oldName), {{"IDLE", 0.04f}}, false);
    newAnimator = MonsterAnimator(newMonsterDisplay, VelkCache::GetMonsterFrames(newName), {{"IDLE", 0.04f}}, false);
    // Columns 2 and 3 of the species row shift the picture from its base: a base x of 10 with a
    // column value of -4 gives 6. Alpha 0 hides the picture until a tween raises it.
    const auto place = [](const engine::Ref<engine::Image>& picture, Vector3 base, const std::string& species) {
        if (picture) {
            const auto row = MonsterDisplacements::Get(species);
            picture->transform().SetPosition(
                {base.x + static_cast<float>((*row)[2]), base.y + static_cast<float>((*row)[3]), base.z});
            picture->SetColor({1, 1, 1, 0});
        }
    };
    place(oldMonsterDisplay, oldOriginalPosition, oldName);
    place(newMonsterDisplay, newOriginalPosition, newName);
    if (oldMonsterDisplay) {
        oldMonsterDisplay->gameObject().SetActive(true);
    }
    if (newMonsterDisplay) {
        newMonsterDisplay->gameObject().SetActive(false);
    }

    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(*this, &gameObject());
    // Times count from the start of the timeline, not from the previous step, so moving one step
    // does not shift the others.
    const auto at = [&timeline](float time, std::function<void()> step) {
        timeline->InsertCallback(time, std::move(step));
    };
    // Runs two endless pulses on one picture. An alpha cycle takes 0.4 + 0.4 = 0.8 s and a scale
    // cycle 0.8 + 0.8 = 1.6 s, so the picture blinks twice per change of size. Separate ids let
    // the callback at 20.6 s end both.
    const auto loop = [](engine::Image& picture, float alphaA, float alphaB, float scaleA, float scaleB,
                         const char* alphaId, const char* scaleId) {
        auto alpha = engine::Tweens::NewSequence();
        alpha->Append(engine::ColorTweens::Alpha(picture, alphaA, 0.4f));
        alpha->Append(engine::ColorTweens::Alpha(picture, alphaB, 0.4f));
        alpha->SetLoops(engine::Tween::kEndless)->SetId(alphaId);
        auto scale = engine::Tweens::NewSequence();
        scale->Append(TransformTweens::Scale(picture.transform(), scaleA, 0.8f));
        scale->Append(TransformTweens::Scale(picture.transform(), scaleB, 0.8f));
        scale->SetLoops(engine::Tween::kEndless)->SetId(scaleId);
    };
    at(0.3f, [this] {
        if (oldMonsterDisplay) {
            engine::ColorTweens::Alpha(*oldMonsterDisplay, 1.0f, 0.8f);
        }
    });
    at(1.8f, [swirl] {
        if (swirl) {
            engine::ColorTweens::Alpha(*swirl, 1.0f, 1.0f);
        }
    });
    // By now the fade-in begun at 0.3 s has finished at 1.1 s, so the two alpha tweens do not
    // compete. The pulse has no end of its own; OnDestroy kills it by its id.
    at(2.1f, [this] {
        if (oldMonsterDisplay) {
            auto alpha = engine::Tweens::NewSequence();
            alpha->Append(engine::ColorTweens::Alpha(*oldMonsterDisplay, 0.3f, 0.4f));
            alpha->Append(engine::ColorTweens::Alpha(*oldMonsterDisplay, 0.8f, 0.4f));
            alpha->SetLoops(engine::Tween::kEndless)->SetId(kLoopTween);
        }
    });
    // Shares its id with the alpha pulse, so one Kill ends both.
    at(2.4f, [this] {
        if (oldMonsterDisplay) {
            auto scale = engine::Tweens::NewSequence();
            scale->Append(TransformTweens::Scale(oldMonsterDisplay->transform(), 0.85f, 0.8f));
            scale->Append(TransformTweens::Scale(oldMonsterDisplay->transform(), 1.0f, 0.8f));
            scale->SetLoops(engine::Tween::kEndless)->SetId(kLoopTween);
        }
        Sound("EvolutionStart", 3);
    });
    // The value handed to the swirl's animation falls step by step from 0.035 to 0.020, starting
    // from the 0.04 it was created with.
    const std::pair<float, float> speeds[] = {{4.0f, 0.035f}, {5.5f, 0.030f}, {7.0f, 0.025f}, {8.5f, 0.020f}};
    for (const auto& [time, speed] : speeds) {
        // The speed is copied into the callback under its own name, since the loop variable is
        // gone when the callback runs.
        at(time, [swirl, speed = speed] {
            if (swirl) {
                BattleEffects::SetAnimationSpeed(*swirl, speed);
            }
        });
    }
    // Activating the group is what lets Update spawn lines. Ten lines every 0.15 s make about 67 a
    // second.
    at(7.0f, [this] {
        lineLimit = 0.15f;
        linesMovementSpeedMin = 0.4f;
        linesMovementSpeedMax = 0.65f;
        if (lines) {
            lines->gameObject().SetActive(true);
        }
        Flash();
    });
    // The new picture joins the old one as a faint shape, its alpha swinging between 0.35 and 0.1.
    at(10.0f, [this, loop] {
        if (newMonsterDisplay) {
            newMonsterDisplay->gameObject().SetActive(true);
            loop(*newMonsterDisplay, 0.35f, 0.1f, 0.8f, 1.0f, "KILL1", "KILL2");
        }
    });
    // Shortening the interval to 0.1 s raises the rate to 100 lines a second, and the shorter
    // travel times make each line faster.
    at(11.0f, [this] {
        lineLimit = 0.1f;
        linesMovementSpeedMin = 0.3f;
        linesMovementSpeedMax = 0.45f;
        Flash();
    });
    // The one-second spacing leaves room for each 0.55 s fade to finish before the next flash.
    for (const float time : {13.0f, 14.0f, 15.0f, 16.0f, 17.0f}) {
        at(time, [this] { Flash(); });
    }
    // Starts 0.6 s before the swap, so the explosion is already running when the white cover
    // appears.
    at(20.0f, [this, explosionFrames] {
        if (explosion) {
            engine::GameObject* object = engine::GameObject::Create("Explosion", &explosion->transform());
            object->AddComponent<engine::RectTransform>();
            auto* image = object->AddComponent<engine::Image>();
            image->SetRaycastTarget(false);
            object->transform().SetLocalScale({3.5f, 3.5f, 3.5f});
            BattleEffects::Animate(*image, explosionFrames, 0.03f, false, true);
        }
        Sound("SpawningSound", 4);
    });
    // The swap happens under the white cover, which stays opaque until the fade at 23 s; the last
    // flash ended at 17.55 s, so no older fade clears it early.
    at(20.6f, [this, swirl] {
        if (MusicPlayer* music = BattleAudio::Player()) {
            music->StopSpecialBGM();
        }
        Sound("Explosion1", 4);
        if (flashDisplay) {
            flashDisplay->SetColor(engine::Color::White());
        }
        if (lines) {
            lines->gameObject().SetActive(false);
        }
        if (oldMonsterDisplay) {
            oldMonsterDisplay->gameObject().SetActive(false);
        }
        // Both pulses must end before the colour and scale are reset, or they would overwrite the
        // final values on their next step.
        engine::Tweens::Kill("KILL1");
        engine::Tweens::Kill("KILL2");
        if (newMonsterDisplay) {
            newMonsterDisplay->SetColor(engine::Color::White());
            newMonsterDisplay->transform().SetLocalScale(Vector3::One());
        }
        if (swirl) {
            engine::GameObject::Destroy(&swirl->gameObject());
        }
    });
    // Cover and background change over the same 3 s, so the scene emerges from white at 26 s on a
    // background that has turned white too.
    at(23.0f, [this] {
        if (flashDisplay) {
            engine::ColorTweens::Alpha(*flashDisplay, 0.0f, 3.0f);
        }
        if (backgroundDisplay) {
            engine::ColorTweens::To(*backgroundDisplay, engine::Color::White(), 3.0f);
        }
        if (MusicPlayer* music = BattleAudio::Player()) {
            music->PlaySpecialBGM("EVOLUTION-FANFARE");
        }
    });
    at(24.5f, [this] {
        if (!congratsBox) {
            return;
        }
        congratsBox->gameObject().SetActive(true);
        // The box starts with no width and 15% height, so it first opens as a thin strip and then
        // unfolds upwards and downwards, fully open at 25.2 s.
        congratsBox->transform().SetLocalScale({0, 0.15f, 1});
        auto open = engine::Tweens::NewSequence();
        open->Append(TransformTweens::ScaleX(congratsBox->transform(), 1, 0.35f));
        open->Append(TransformTweens::ScaleY(congratsBox->transform(), 1, 0.35f));
    });
}

// The animators run on each frame, but the line timer stands still while the line group is hidden.
void VelkEvolution2::Update() {
    oldAnimator.Update();
    newAnimator.Update();
    if (!lines || !lines->gameObject().activeSelf()) {
        return;
    }
    lineTimer += engine::Time::deltaTime();
    // A long frame can owe several bursts: with a limit of 0.1 and a timer of 0.25, two bursts
    // spawn and 0.05 carries over. The test for a positive limit prevents an endless loop.
    while (lineLimit > 0 && lineTimer >= lineLimit) {
        lineTimer -= lineLimit;
        SpawnLines();
    }
}

void VelkEvolution2::SpawnLines() {
    if (!lineTemplate) {
        return;
    }
    for (int i = 0; i < kLinesPerBurst; ++i) {
        engine::GameObject* line = engine::GameObject::Instantiate(*lineTemplate, lineTemplate->transform().parent());
        // The template is kept inactive, so its copy has to be switched on.
        line->SetActive(true);
        const float width = static_cast<float>(engine::Random::Range(100, 350));
        // The template picture measures 1 by 1, so the scale is in effect the line's size.
        line->transform().SetLocalScale({width, 5, 3});
        line->transform().SetLocalPosition({-1500, static_cast<float>(engine::Random::Range(-330, 330)), 0});
        // Used as the tween's duration, so a smaller value means a faster line despite the fields'
        // names: 2500 units in 0.4 s is 6250 a second.
        const float travel = engine::Random::Range(linesMovementSpeedMin, linesMovementSpeedMax);
        engine::Ref<engine::GameObject> handle(line);
        // Relative movement takes the line from x -1500 to 1000. It destroys itself on arrival so
        // that lines do not pile up; the handle covers a line that is already gone.
        TransformTweens::LocalMoveX(line->transform(), 2500, travel)->SetRelative()->OnComplete([handle] {
            if (handle) {
                engine::GameObject::Destroy(handle.get());
            }
        });
    }
}

// The component is added once the objects exist, and its references are filled in at the end.
void VelkEvolution2::BuildScene() {
    using namespace BattleWidgets;
    engine::Canvas& canvas = engine::Canvas::Create("Evolution2Canvas");
    engine::Transform& top = canvas.transform();
    engine::Image& background =
        engine::UiBuilder::Panel("Background", top, {}, {kWidth, kCover}, engine::Color::FromBytes(20, 16, 40));
    engine::GameObject& lines = Group("Lines", top, {}, {kWidth, kCover});
    engine::Image& line = Picture("Line", lines.transform(), {}, {1, 1});
    line.SetColor({0.8f, 0.9f, 1, 0.6f});
    line.gameObject().SetActive(false);
    // Hidden until the timeline shows the group at 7 s.
    lines.SetActive(false);
    engine::GameObject& stage = Group("Stage", top, {0, -60}, {600, 600});
    // Doubles everything under the stage: a 112-unit monster picture covers 224 units, and its
    // offset of -40 counts as -80.
    stage.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& absorb = Group("Absorb", stage.transform(), {0, 20}, {10, 10});
    engine::Image& oldPicture = StandingPicture("OldMonster", stage.transform(), {0, -40}, {112, 112});
    engine::Image& newPicture = StandingPicture("NewMonster", stage.transform(), {0, -40}, {112, 112});
    engine::GameObject& explosion = Group("Explosion", stage.transform(), {0, 20}, {10, 10});
    engine::GameObject& congrats = Group("CongratsBox", top, {0, 260}, {800, 110});
    engine::UiBuilder::Panel("Back", congrats.transform(), {}, {800, 110}, kPanelLight).SetRaycastTarget(false);
    Caption("Text", congrats.transform(), {}, {780, 90}, GameStrings::Get("ui/evolution", 3), 40, kGold);
    congrats.SetActive(false);
    engine::Image& flash = Picture("Flash", top, {}, {kWidth, kCover});
    // White but fully transparent, so it covers nothing until Flash sets it opaque.
    flash.SetColor({1, 1, 1, 0});

    auto* screen = canvas.gameObject().AddComponent<VelkEvolution2>();
    screen->backgroundDisplay = engine::Ref<engine::Image>(&background);
    screen->lines = engine::Ref<engine::RectTransform>(lines.GetComponent<engine::RectTransform>());
    screen->lineTemplate = engine::Ref<engine::GameObject>(&line.gameObject());
    screen->absorb = engine::Ref<engine::RectTransform>(absorb.GetComponent<engine::RectTransform>());
    screen->explosion = engine::Ref<engine::RectTransform>(explosion.GetComponent<engine::RectTransform>());
    screen->congratsBox = engine::Ref<engine::RectTransform>(congrats.GetComponent<engine::RectTransform>());
    screen->oldMonsterDisplay = engine::Ref<engine::Image>(&oldPicture);
    screen->newMonsterDisplay = engine::Ref<engine::Image>(&newPicture);
    screen->flashDisplay = engine::Ref<engine::Image>(&flash);
}
