/*
 * Builds a layered landscape cut-in and plays it from one timeline laid out in Start, while the
 * map's shake container is pulled down and later pushed back with it. Register has to run before
 * the templates can be instantiated; preloadSprites is optional, since createSprite decodes
 * whatever the cache lacks. The container is not the scene's own, so its moves go through
 * MoveShakeContainer, whose record lets OnDestroy undo a cut-in that is interrupted.
 */
#include "events/cutscenes/RocketPunchScene.h"

#include "core/save/VelkSaveData.h"
#include "effects/player/SkillAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"
#include "events/cutscenes/CutscenePictures.h"
#include "platform/display/ResolutionProfile.h"

#include <array>
#include <utility>

namespace {

using engine::Vector3;

constexpr const char* kFolder = "Velk/PROJECT/resources/pictures/RocketPunchScene/";
// Each key must equal the last part of its layer's path, because createSprite looks sprites up by
// that name. The minion and the star are left out and get decoded when their step runs.
constexpr std::array<const char*, 6> kCached = {"Trees1", "Trees2", "Trees3", "Sky", "Mountains", "Transition"};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string becomes
// the name.
std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The value is an offset from where the element stands, not a target: trees1 at -230 moved by -40
// ends at -270.
std::shared_ptr<engine::Tween> MoveYBy(engine::Transform& t, float by, float duration) {
    auto tween = engine::TransformTweens::LocalMoveY(t, by, duration, true);
    tween->SetRelative();
    return tween;
}

} // namespace

std::map<std::string, std::shared_ptr<engine::Sprite>> RocketPunchScene::sprites;
engine::Ref<engine::GameObject> RocketPunchScene::lastInstance;

void RocketPunchScene::Register() {
    const auto build = [](engine::GameObject& root) {
        root.AddComponent<engine::WidgetPanel>()->SetDepth(700);
        auto* scene = root.AddComponent<RocketPunchScene>();
        scene->skyFile = std::string(kFolder) + "Sky";
        scene->mountainsFile = std::string(kFolder) + "Mountains";
        scene->trees1File = std::string(kFolder) + "Trees1";
        scene->trees2File = std::string(kFolder) + "Trees2";
        scene->trees3File = std::string(kFolder) + "Trees3";
        scene->transitionFile = std::string(kFolder) + "Transition";
        scene->punchedMinion = std::string(kFolder) + "Minion";
        scene->star = std::string(kFolder) + "Star";
    };
    engine::Templates::Register(kTemplate, build);
    engine::Templates::Register(kTemplateIPad, build);
}

void RocketPunchScene::preloadSprites() {
    for (const char* key : kCached) {
        // Decoded with the same centre pivot Start asks for, because a cached sprite is handed out
        // whatever pivot the caller passes.
        sprites[key] = CutscenePictures::Decode(std::string(kFolder) + key, kCentre);
    }
}

void RocketPunchScene::clearSprites() {
    if (lastInstance) {
        engine::GameObject::Destroy(lastInstance.get());
    }
    // The cache lets go of its sprites before unused resources are released, so it no longer holds
    // them at that point.
    lastInstance = nullptr;
    sprites.clear();
    engine::Resources::ReleaseUnused();
}

engine::WidgetSprite* RocketPunchScene::createSprite(engine::Transform& parent, const std::string& bytesFile,
                                                     engine::Vector2 pivot) {
    const std::string name = NameOf(bytesFile);
    std::shared_ptr<engine::Sprite> sprite;
    if (const auto cached = sprites.find(name); cached != sprites.end()) {
        sprite = cached->second;
    }
    // A key cached with a null sprite lands here too, so a failed preload gets a second decode.
    if (!sprite) {
        sprite = CutscenePictures::Decode(bytesFile, pivot);
    }
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    widget->SetPivot(pivot);
    if (sprite) {
        FrameStepping::ShowAtNativeSize(*widget, sprite);
    } else {
        // A picture that fails to decode leaves a disabled widget rather than a null result, so
        // callers use the return value without a check.
        widget->SetEnabled(false);
    }
    return widget;
}

void RocketPunchScene::MoveShakeContainer(float y, float duration) {
    if (!shakeContainer) {
        return;
    }
    // Taken once, before the first move. By the second move the container stands 800 lower, and
    // recording it then would make OnDestroy restore the wrong height.
    if (!shakeHome_) {
        shakeHome_ = shakeContainer->localPosition();
    }
    shakeOffset_ += y;
    shakeMoves_.push_back(MoveYBy(*shakeContainer, y, duration));
}

void RocketPunchScene::Start() {
    const std::optional<ResolutionProfile::Entry> profile = ResolutionProfile::ComputeCurrentEntry();
    // A missing profile counts as 0, which leaves the scale alone; otherwise only x takes the
    // profile's value.
    const float profileScale = profile ? profile->rocketPunchScale : 0;
    if (ResolutionProfile::IsMobilePlatform() && profileScale > 0) {
        transform().SetLocalScale({profileScale, 1, 1});
    }
    CutscenePictures::MatchLayerOfParent(gameObject());
    lastInstance = engine::Ref<engine::GameObject>(&gameObject());

    engine::Transform& me = transform();
    // Returns a Ref because the timeline's steps use some of the layers seconds later, when they
    // may be gone.
    const auto layer = [&](const std::string& file, int depth, Vector3 at) {
        engine::WidgetSprite* widget = createSprite(me, file, kCentre);
        widget->SetDepth(depth);
        widget->transform().SetLocalPosition(at);
        return engine::Ref<engine::WidgetSprite>(widget);
    };
    layer(skyFile, 500, {0, 65, 0});
    layer(mountainsFile, 501, {0, 0, 0});
    const auto trees3 = layer(trees3File, 502, {0, -80, 0});
    const auto trees2 = layer(trees2File, 503, {0, -140, 0});
    const auto trees1 = layer(trees1File, 505, {0, -230, 0});
    const auto transition = layer(transitionFile, 508, {0, -400, 0});
    transition->SetColor({1, 1, 1, 0});

    const float restingY = VelkSaveData::RunningIPad() ? 1080.0f : 800.0f;
    engine::Ref<RocketPunchScene> self(this);
    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(gameObject());
    // Wraps a step so that it is skipped once the scene has been destroyed.
    const auto at = [&](float time, std::function<void(RocketPunchScene&)> step) {
        timeline->InsertCallback(time, [self, step = std::move(step)] {
            if (self) {
                step(*self);
            }
        });
    };
    // Each row takes its own distance and time, which gives the parallax. Over the steps at 2.35 s
    // and 8.2 s, trees1 goes from -230 to -270 to -250 and trees3 from -80 to -160 and back to
    // -80.
    const auto treesBy = [trees1, trees2, trees3](std::array<std::pair<float, float>, 3> moves) {
        const engine::Ref<engine::WidgetSprite> rows[] = {trees1, trees2, trees3};
        for (int i = 0; i < 3; ++i) {
            if (rows[i]) {
                MoveYBy(rows[i]->transform(), moves[i].first, moves[i].second);
            }
        }
    };
    at(2.0f, [transition](RocketPunchScene& scene) {
        engine::TransformTweens::LocalMoveY(scene.transform(), 0, 0.35f, true);
        scene.MoveShakeContainer(-800, 0.35f);
        if (transition) {
            transition->SetColor(engine::Color::White());
        }
    });
    at(2.35f, [treesBy](RocketPunchScene&) { treesBy({{{-40, 0.45f}, {-60, 0.75f}, {-80, 0.85f}}}); });
    at(3.6f, [](RocketPunchScene& scene) {
        if (engine::GameObject* hit = engine::Templates::Instantiate(SkillAnimation::kTemplate, &scene.transform(),
                                                                     {-325, -300, 0}, {1.45f, 1.45f, 1.45f})) {
            auto* effect = hit->GetComponent<SkillAnimation>();
            effect->useWidgets = true;
            // Depth 504 puts the hit and the minion between trees2 (503) and trees1 (505), so they
            // pass behind the front row.
            effect->overrideDepth = 504;
            effect->Execute(504, false);
        }
        engine::WidgetSprite* minion = scene.createSprite(scene.transform(), scene.punchedMinion, kCentre);
        minion->SetDepth(504);
        engine::Transform& t = minion->transform();
        t.SetLocalPosition({-480, -250, 0});
        t.SetLocalScale({2.2f, 2.2f, 1});
        // Thirty turns of 0.34 s last 10.2 s, so the spin outlasts the 2.35 s flight. The shrink
        // ends at 3.6 + 1.8 = 5.4 s, just before the star appears at 5.6 s.
        engine::TransformTweens::LocalRotateZ(t, -360, 0.34f, engine::RotateMode::Relative)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(30);
        engine::TransformTweens::LocalMove(t, {470, 320, 0}, 2.35f, true);
        engine::TransformTweens::Scale(t, 0.01f, 1.8f);
    });
    at(5.6f, [](RocketPunchScene& scene) {
        engine::WidgetSprite* twinkle = scene.createSprite(scene.transform(), scene.star, kCentre);
        twinkle->SetDepth(506);
        twinkle->transform().SetLocalPosition({400, 260, 0});
        twinkle->transform().SetLocalScale({0.7f, 0.7f, 1});
        // Faded out by 5.6 + 0.2 + 2.0 = 7.8 s, before the trees move again at 8.2 s.
        engine::ColorTweens::Alpha(*twinkle, 0.0f, 2.0f)->SetDelay(0.2f);
    });
    at(8.2f, [treesBy](RocketPunchScene&) { treesBy({{{20, 0.15f}, {50, 0.25f}, {80, 0.35f}}}); });
    at(8.5f, [transition, restingY](RocketPunchScene& scene) {
        engine::TransformTweens::LocalMoveY(scene.transform(), restingY, 0.3f, true);
        // Cancels the -800 from 2.0 s, so shakeOffset_ returns to 0 while the move itself is still
        // running.
        scene.MoveShakeContainer(800, 0.35f);
        if (transition) {
            engine::ColorTweens::Alpha(*transition, 0.0f, 0.5f);
        }
    });
}

void RocketPunchScene::OnDestroy() {
    bool moving = false;
    for (const auto& move : shakeMoves_) {
        moving = moving || move->IsActive();
    }
    // After the first move the offset is -800, so the container must be restored. After the second
    // it is 0, and restoring matters only while a move still runs; once both have ended the
    // container is left as it is.
    if (!shakeContainer || !shakeHome_ || (shakeOffset_ == 0 && !moving)) {
        return;
    }
    // Killed first, or a move still running could overwrite the restored height.
    for (const auto& move : shakeMoves_) {
        move->Kill();
    }
    Vector3 at = shakeContainer->localPosition();
    // Only y is put back; x and z keep their present values, as this scene moves the container in
    // y alone.
    at.y = shakeHome_->y;
    shakeContainer->SetLocalPosition(at);
}
