// One frame of a battle stage with effects playing on the canvas back-end: 40 effect sprites and 12
// frame players of their own. Measured three ways: the effect components' own per-frame work (the effect
// player's and the frame players' steps alone), the whole frame with a renderer that draws nothing, and
// the whole frame drawn by the software renderer. The busiest catalogue scripts played back to back give
// the effect player's work per frame at its peak.
#include "effects/EffectTemplates.h"
#include "effects/frames/FrameAnimation.h"
#include "effects/player/SkillAnimation.h"
#include "effects/scripts/EffectScript.h"
#include "effects/scripts/EffectScripts.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/SoftwareScreen.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kBenchScript = 990001;
constexpr const char* kFolders[] = {"ANIMATIONS/IMPACT", "ANIMATIONS/HEAL", "ANIMATIONS/FLAME_COLUMN",
                                    "ANIMATIONS/BUFF_V2_BLUE", "SPRITES/ROCK"};

// The engine with the content pack, the effect templates, the music player and a battle-like canvas.
class EffectStage {
public:
    EffectStage() {
        static const bool indexed = [] {
            engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
            return true;
        }();
        (void)indexed;
        screen_.AddPixelCamera();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        EffectTemplates::Register();
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        panel_ = &engine::GameObject::Create("TopEffects", &canvas.transform())->transform();
        panel_->gameObject().AddComponent<engine::RectTransform>();
        EffectScripts::Add(kBenchScript, [](SkillAnimation& player, bool) {
            EffectScript e(player);
            for (int i = 0; i < 40; ++i) {
                e.Sprite(kFolders[i % 5], static_cast<float>(i % 8) * 80 - 280, static_cast<float>(i / 8) * 60 - 120,
                         1.2f)
                    .Keep()
                    .Times(1000000);
            }
        });
    }

    SkillAnimation& Effect(int id) {
        auto* effect =
            engine::Templates::Instantiate(SkillAnimation::kTemplate, panel_)->GetComponent<SkillAnimation>();
        effect->useCanvas = true;
        effect->behindTransform = panel_;
        effect->Execute(id, false);
        return *effect;
    }

    // 12 frame players on canvas images, looping for good.
    std::vector<FrameAnimation*> FramePlayers() {
        std::vector<FrameAnimation*> players;
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* object = engine::Templates::Instantiate(FrameAnimation::kCanvasTemplate, panel_);
            object->transform().SetLocalPosition({static_cast<float>(i) * 100 - 550, 250, 0});
            auto* player = object->GetComponent<FrameAnimation>();
            player->Load(kFolders[i % 4], 200, 1e10f, 0.5f, 0.5f);
            player->times = 1000000;
            players.push_back(player);
        }
        return players;
    }

    engine::test::SoftwareScreen& screen() { return screen_; }

private:
    engine::test::SoftwareScreen screen_{1334, 750};
    engine::Transform* panel_ = nullptr;
};

// The stage with its effect sprites spawned and the frame players running.
struct BusyStage {
    EffectStage stage;
    SkillAnimation& effect = stage.Effect(kBenchScript);
    std::vector<FrameAnimation*> players = stage.FramePlayers();
    std::vector<FrameAnimation*> effectPlayers;

    BusyStage() {
        stage.screen().Frames(2);
        for (const auto& holder : effect.objectsToDestroy) {
            effectPlayers.push_back(holder->GetComponentInChildren<FrameAnimation>());
        }
    }
    // Keeps the effect from ending, however long the benchmark runs.
    void Rewind() { effect.animationTimer = 1.0f; }
};

void BM_FortySpritesTwelvePlayersOwnWork(benchmark::State& state) {
    BusyStage busy;
    for (auto _ : state) {
        busy.Rewind();
        busy.effect.Update();
        for (FrameAnimation* player : busy.effectPlayers) {
            player->Update();
        }
        for (FrameAnimation* player : busy.players) {
            player->Update();
        }
    }
    state.counters["effect_sprites"] = static_cast<double>(busy.effectPlayers.size());
    state.counters["frame_players"] = static_cast<double>(busy.players.size());
}
BENCHMARK(BM_FortySpritesTwelvePlayersOwnWork)->Unit(benchmark::kMicrosecond);

void BM_FortySpritesTwelvePlayersNullRenderer(benchmark::State& state) {
    BusyStage busy;
    engine::NullRenderer nothing(1334, 750);
    engine::Graphics::SetRenderer(&nothing);
    for (auto _ : state) {
        busy.Rewind();
        benchmark::DoNotOptimize(busy.stage.screen().Frame().Records().size());
    }
    engine::Graphics::SetRenderer(&busy.stage.screen().renderer());
}
BENCHMARK(BM_FortySpritesTwelvePlayersNullRenderer)->Unit(benchmark::kMicrosecond);

void BM_FortySpritesTwelvePlayersSoftware(benchmark::State& state) {
    BusyStage busy;
    for (auto _ : state) {
        busy.Rewind();
        benchmark::DoNotOptimize(busy.stage.screen().Frame().Records().size());
    }
}
BENCHMARK(BM_FortySpritesTwelvePlayersSoftware)->Unit(benchmark::kMillisecond);

// The same stage without effects: what a frame costs the engine alone.
void BM_EmptyStageNullRenderer(benchmark::State& state) {
    EffectStage stage;
    engine::NullRenderer nothing(1334, 750);
    engine::Graphics::SetRenderer(&nothing);
    stage.screen().Frames(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.screen().Frame().Records().size());
    }
    engine::Graphics::SetRenderer(&stage.screen().renderer());
}
BENCHMARK(BM_EmptyStageNullRenderer)->Unit(benchmark::kMicrosecond);

// Ids 126, 94 and 107 (40, 34 and 33 sprites) one after another, each for its whole 5 s, frame by frame
// with the null renderer: the mean frame of the busiest effects, their programs and cues included.
void BM_BusiestEffectsBackToBackNullRenderer(benchmark::State& state) {
    EffectStage stage;
    engine::NullRenderer nothing(1334, 750);
    engine::Graphics::SetRenderer(&nothing);
    engine::Random::InitState(1234);
    constexpr int kIds[] = {126, 94, 107};
    constexpr int kFramesPerEffect = 302;
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFramesPerEffect == 0) {
            stage.Effect(kIds[(frame / kFramesPerEffect) % 3]);
        }
        ++frame;
        benchmark::DoNotOptimize(stage.screen().Frame().Records().size());
    }
    engine::Graphics::SetRenderer(&stage.screen().renderer());
}
BENCHMARK(BM_BusiestEffectsBackToBackNullRenderer)->Unit(benchmark::kMicrosecond)->Iterations(302 * 3 * 4);

} // namespace
