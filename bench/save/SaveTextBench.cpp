// Write and read of a late-game save text: six party units, 200 stored units, 1000 story switches.
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/random/Random.h"
#include "tests/support/LightContentLoad.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

std::shared_ptr<VelkSaveData> LateGameSave() {
    StartSaveTextProcess("velk-bench");
    // Seeded: the units' drawn skills make the same save, and so the same text, in every run.
    engine::Random::InitState(67);
    auto save = std::make_shared<VelkSaveData>();
    const auto& species = VelkMonstersMetadata::GetMonsterList();
    for (int i = 0; i < 206; ++i) {
        auto unit = UnitFactory::CreateUnit(species[static_cast<std::size_t>(i) % species.size()], 20 + i % 70, i % 3);
        if (i < 6) {
            save->playerParty.units.push_back(unit);
        } else {
            save->playerHatchery.push_back(unit);
        }
        save->SeeZarnling(unit->name);
        save->CaptureZarnling(unit->name);
    }
    for (int id = 1; id <= 1000; id += 2) {
        save->SetGlobalSwitch(id, true);
    }
    for (int map = 1; map <= 60; ++map) {
        save->KillEventPermanently(map, map % 9 + 1);
    }
    save->version = VelkSaveData::gameLatestVersion;
    return save;
}

const std::shared_ptr<VelkSaveData>& Save() {
    static const auto save = LateGameSave();
    return save;
}

void WriteLateGameSave(benchmark::State& state) {
    VelkSaveData::android = state.range(0) == 1;
    const auto& save = Save();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = save->GetStringSaveData();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(state.range(0) == 1 ? "plain" : "scrambled");
}

void ReadLateGameSave(benchmark::State& state) {
    VelkSaveData::android = state.range(0) == 1;
    const std::string text = Save()->GetStringSaveData();
    for (auto _ : state) {
        auto read = VelkSaveData::CreateSaveDataFromString(text);
        benchmark::DoNotOptimize(read.get());
    }
    state.SetLabel(state.range(0) == 1 ? "plain" : "scrambled");
}

// What a save costs end to end: the record written to its text and a new record read back from it, against
// the JSON library's own parse and dump of the very same text (the goal: the round trip beats it).
void RoundTripLateGameSave(benchmark::State& state) {
    VelkSaveData::android = true;
    const auto& save = Save();
    for (auto _ : state) {
        const std::string text = save->GetStringSaveData();
        auto read = VelkSaveData::CreateSaveDataFromString(text);
        benchmark::DoNotOptimize(read.get());
    }
}

// The reader's share of a read: the plain text parsed into the node tree and the tree freed.
void ParseLateGameSaveText(benchmark::State& state) {
    VelkSaveData::android = true;
    const std::string text = Save()->GetStringSaveData();
    for (auto _ : state) {
        auto parsed = engine::Json::Parse(text, engine::Json::DuplicateKeys::FirstWins);
        benchmark::DoNotOptimize(parsed.ok);
    }
}

void LibraryParseAndDumpOfTheSameText(benchmark::State& state) {
    VelkSaveData::android = true;
    const std::string text = Save()->GetStringSaveData();
    for (auto _ : state) {
        const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
        const std::string dumped = tree.dump();
        benchmark::DoNotOptimize(dumped.data());
    }
}

} // namespace

BENCHMARK(WriteLateGameSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLateGameSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTripLateGameSave)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLateGameSaveText)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryParseAndDumpOfTheSameText)->Unit(benchmark::kMillisecond);
