// Save-sized JSON trees written and read: the text form every save and load goes through.
#include "engine/codec/Json.h"

#include <benchmark/benchmark.h>

namespace {

engine::Json SaveSizedTree() {
    engine::Json save = engine::Json::MakeObject();
    for (int i = 0; i < 30; ++i) {
        save.Set("KEY_" + std::to_string(i), engine::Json::FromInt(i * 1000));
    }
    // Set hands back the stored value, so root refers to the array inside save. It is filled
    // before save gains its next member, so nothing relies on the reference outlasting a later
    // insertion; seen and party follow the same order.
    engine::Json& root = save.Set("SWITCHES", engine::Json::MakeObject()).Set("ROOT", engine::Json::MakeArray());
    for (int i = 0; i < 1000; ++i) {
        engine::Json entry = engine::Json::MakeObject();
        // Flags are stored as text, not JSON booleans; 334 of the 1,000 entries are "True".
        entry.Set("VALUE", i % 3 == 0 ? "True" : "False");
        entry.Set("NAME", "switch " + std::to_string(i));
        root.Add(std::move(entry));
    }
    engine::Json& seen = save.Set("SEEN_ZARNLING", engine::Json::MakeObject());
    for (int i = 0; i < 300; ++i) {
        seen.Set("SPECIES" + std::to_string(i), "True");
    }
    engine::Json& party = save.Set("PARTY", engine::Json::MakeArray());
    for (int i = 0; i < 6; ++i) {
        engine::Json unit = engine::Json::MakeObject();
        for (int field = 0; field < 20; ++field) {
            unit.Set("FIELD_" + std::to_string(field), engine::Json::FromInt(field * 7));
        }
        party.Add(std::move(unit));
    }
    save.Set("SETTINGS-MUSIC-VOLUME", engine::Json::FromFloat(0.7f));
    return save;
}

// The tree is built once before the loop, so only turning it into text is timed.
void WriteSaveText(benchmark::State& state) {
    const engine::Json save = SaveSizedTree();
    for (auto _ : state) {
        benchmark::DoNotOptimize(save.ToText());
    }
}
BENCHMARK(WriteSaveText);

void ReadSaveText(benchmark::State& state) {
    const std::string text = SaveSizedTree().ToText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Json::Parse(text));
    }
    // Text length times iterations lets the report show parsing speed in bytes per second,
    // independent of the tree's size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadSaveText);

} // namespace
