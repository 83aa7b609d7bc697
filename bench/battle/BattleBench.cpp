// Seeded wild battles (one unit a side, and six) fought headless without drawing, as fast as the loop goes:
// how many simulated seconds of battle run per wall-clock second, and what one frame of the battle costs.
#include "battle/BattleDice.h"
#include "battle/BattleOpener.h"
#include "battle/BattleTemplates.h"
#include "battle/VelkBattle.h"
#include "content/skills/SkillDatabase.h"
#include "core/save/VelkSaveData.h"
#include "effects/EffectTemplates.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/BattleContentLoad.h"
#include "tests/support/LightContentLoad.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kSeed = 8080;
constexpr int kMoves = 10;

// The map's part, without a map: rules by default, a one-unit wild party.
class BenchOpener : public BattleOpener {
public:
    std::shared_ptr<Party> party = std::make_shared<Party>();
    Rules TakeRules() override { return {}; }
    std::shared_ptr<Party> IncomingEnemyParty() override { return party; }
    void HideTopMenu() override {}
    void BattleFinished() override {}
    void BattleFinishedFromCapture() override {}
    void BattleFinishedFromEvolution() override {}
};

// The tables, templates and music player a battle needs, once per process.
void PrepareWorld() {
    static const bool ready = [] {
        StartSaveTextProcess("velk-bench-battle");
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        LoadBattleTables();
        return true;
    }();
    (void)ready;
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    EffectTemplates::Register();
    BattleTemplates::Register();
}

std::shared_ptr<Unit> Fighter(const char* species, int skill) {
    std::shared_ptr<Unit> unit = VelkSaveData::CreateUnit(species, 30);
    unit->skills = {skill, 0, 0, 0};
    unit->hp = unit->maxHP = 99999;
    unit->mp = unit->maxMP = 9999;
    return unit;
}

int DamagingSkill() {
    for (int id = 1; id <= 139; ++id) {
        const SkillDatabase::Entry s = SkillDatabase::get(id);
        if (s && s->hurtOther && s->power > 0 && s->statusEffect.empty()) {
            return id;
        }
    }
    return 1;
}

// Opens a battle of `units` a side over a stand-in map with the given seed; the player's turn comes 1.5 s
// later.
VelkBattle* OpenSeededBattle(BenchOpener& opener, int units = 1) {
    const int skill = DamagingSkill();
    VelkSaveData::current->playerParty.units.clear();
    opener.party->units.clear();
    for (int i = 0; i < units; ++i) {
        VelkSaveData::current->playerParty.units.push_back(Fighter("GNOB", skill));
        opener.party->units.push_back(Fighter("HOBYN", skill));
    }
    VelkBattle::backgroundToUse = "route-1";
    engine::Random::InitState(kSeed);
    engine::GameObject* root = engine::Templates::Instantiate(VelkBattle::kTemplate);
    return root->GetComponent<VelkBattle>();
}

void SeededTenMoveWildBattle(benchmark::State& state) {
    PrepareWorld();
    BenchOpener opener;
    BattleOpener::Override(&opener);
    int moves = 0;
    BattleDice::observer = [&moves](std::string_view what, std::string_view, float) { moves += what == "NONCE"; };
    double simulated = 0;
    double wall = 0;
    long long frames = 0;
    for (auto _ : state) {
        engine::HeadlessBackend backend;
        engine::Application::Start(backend);
        PrepareWorld();
        engine::Ref<VelkBattle> battle(OpenSeededBattle(opener, static_cast<int>(state.range(0))));
        moves = 0;
        int battleFrames = 0;
        const auto start = std::chrono::steady_clock::now();
        while (moves < kMoves && battle && battleFrames < 60 * 600) {
            if (battle->actionsBox && battle->actionsBox->activeInHierarchy()) {
                battle->SkillButtonPressed(0);
            }
            engine::Application::Step();
            ++battleFrames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += battleFrames / 60.0;
        frames += battleFrames;
        engine::Application::Shutdown();
    }
    BattleDice::observer = nullptr;
    BattleOpener::Override(nullptr);
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["frames_per_battle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = wall / static_cast<double>(frames) * 1e6;
}
// The argument: units a side.
BENCHMARK(SeededTenMoveWildBattle)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// One frame of a battle in the middle of its moves (a move staged, both animators running).
void BattleFrame(benchmark::State& state) {
    engine::HeadlessBackend backend;
    engine::Application::Start(backend);
    PrepareWorld();
    BenchOpener opener;
    BattleOpener::Override(&opener);
    engine::Ref<VelkBattle> battle(OpenSeededBattle(opener));
    for (int i = 0; i < 120; ++i) {
        engine::Application::Step();
    }
    int frames = 0;
    for (auto _ : state) {
        if (battle->actionsBox && battle->actionsBox->activeInHierarchy()) {
            battle->SkillButtonPressed(0);
        }
        engine::Application::Step();
        ++frames;
    }
    state.counters["frames"] = frames;
    BattleOpener::Override(nullptr);
    engine::Application::Shutdown();
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
