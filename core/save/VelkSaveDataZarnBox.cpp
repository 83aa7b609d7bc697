// Prize-box draws on the save's own seed and counters.
#include "core/save/VelkSaveData.h"
#include "core/save/ZarnBoxBuckets.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

#include <algorithm>

namespace {

// What tells a golden box from a silver one.
struct BoxKind {
    // Pointers to members rather than values, so one OpenBox can read and change the counters of
    // whichever save it is given.
    int VelkSaveData::*turns;
    int VelkSaveData::*owned;
    int VelkSaveData::*free;
    // Added to the roll of a free box. Low rolls are the rare ones, so 20 makes the result worse:
    // a golden roll of 1 becomes 21, past the first two bands.
    int freeBonus;
    // Upper ends of the roll bands, best rareness first: {5 or 6}, 5, 4, 3, 2; the rest is `lowest`.
    std::vector<int> bands;
    int lowest;
    const char* price;
    const char* paidLog;
    const char* freeLog;
};

// Rolls 6 to 20 give rareness 5, 21 to 62 give 4, and higher ones give 3.
const BoxKind kGolden{&VelkSaveData::zarnboxGoldenTurns,
                      &VelkSaveData::goldenBoxes,
                      &VelkSaveData::freeGoldenBoxes,
                      20,
                      {5, 20, 62},
                      3,
                      "320",
                      "--- WHEEL: Writing Premium Golden Zarnling: ",
                      "--- WHEEL: Free Golden Zarnling, do not write."};
// Rolls 2 and 3 give rareness 5, 4 to 6 give 4, 7 to 15 give 3, 16 to 45 give 2, and higher ones
// give 1.
const BoxKind kSilver{&VelkSaveData::zarnboxSilverTurns,
                      &VelkSaveData::silverBoxes,
                      &VelkSaveData::freeSilverBoxes,
                      20,
                      {1, 3, 6, 15, 45},
                      1,
                      "210",
                      "--- WHEEL: Writing Premium Silver Zarnling: ",
                      "--- WHEEL: Free Silver Zarnling, do not write."};

// Reseeds from the save and draws again up to the current turn, so a result depends on the seed,
// the counter and the bounds. With the counter at 2, three numbers are drawn, the third is
// returned and the counter becomes 3.
int SeededDraw(VelkSaveData& save, int VelkSaveData::*turns, int min, int max) {
    // The generator is shared, so its state is put back after the draw and other random sequences
    // go on undisturbed.
    const engine::Random::State held = engine::Random::GetState();
    engine::Random::InitState(save.zarnboxSeed);
    const int n = save.*turns;
    int result = min;
    for (int i = 0; i <= n; ++i) {
        result = engine::Random::Range(min, max);
    }
    engine::Random::SetState(held);
    save.*turns = n + 1;
    return result;
}

// The counter passed in already includes the roll. A first roll on a counter of 0 arrives as 1, so
// the best band gives 5; it gives 6 once the counter was 2 or more before the roll.
int RarenessOfRoll(const BoxKind& kind, int roll, int turnsAfterRoll) {
    if (roll <= kind.bands[0]) {
        return turnsAfterRoll > 2 ? 6 : 5;
    }
    int rareness = 5;
    for (std::size_t band = 1; band < kind.bands.size(); ++band, --rareness) {
        if (roll <= kind.bands[band]) {
            return rareness;
        }
    }
    return kind.lowest;
}

std::optional<VelkSaveData::ZarnBoxResult> OpenBox(VelkSaveData& save, const BoxKind& kind,
                                                   const std::deque<SpeciesEntry>& table) {
    const ZarnBoxBuckets buckets(table);
    // This return comes before any counter changes, so a refused opening costs no box, free turn
    // or draw.
    if (buckets.Resolve(1) == 0) {
        return std::nullopt;
    }
    // Kept from before the decrement, because the bonus and the premium record below depend on
    // whether this opening was free.
    const int free = save.*kind.free;
    if (free > 0) {
        save.*kind.free = free - 1;
    }
    int roll = SeededDraw(save, kind.turns, 1, 101);
    if (free > 0) {
        roll += kind.freeBonus;
    }
    const std::vector<std::string>& bucket =
        buckets.Bucket(buckets.Resolve(RarenessOfRoll(kind, roll, save.*kind.turns)));
    // A second draw on the same counter, so each opening moves it on by two. The bucket's size as
    // upper bound relies on Range leaving out its maximum.
    const std::string species = bucket[SeededDraw(save, kind.turns, 0, static_cast<int>(bucket.size()))];
    save.*kind.owned -= 1;
    // Read before the new unit exists. The unit takes this level and is handed back in the result;
    // it is not put in the party or storage box here.
    const std::array<int, 2> level = save.HighestZarnlingLevelInSaveData();
    VelkSaveData::ZarnBoxResult result{VelkSaveData::CreateUnit(species, level[0], level[1])};
    if (!save.HasSeenZarnling(species)) {
        save.SeeZarnling(species);
    }
    if (!save.HasCapturedZarnling(species)) {
        save.CaptureZarnling(species);
    }
    // Only a paid opening queues a record of species, level and price, such as a level 37 golden
    // one ending in ",37,320".
    if (free <= 0) {
        const std::string record = species + "," + std::to_string(level[0]) + "," + kind.price;
        save.scheduledPremiumZarnlingStrings.push_back(record);
        engine::Log::Info(kind.paidLog + record);
    } else {
        engine::Log::Info(kind.freeLog);
    }
    return result;
}

} // namespace

// Uses the same counter as golden box openings, so each call here also shifts what the next golden
// box gives.
int VelkSaveData::GenerateGoldenZarnboxRandomNumber(int min, int max) {
    return SeededDraw(*this, &VelkSaveData::zarnboxGoldenTurns, min, max);
}

int VelkSaveData::GenerateSilverZarnboxRandomNumber(int min, int max) {
    return SeededDraw(*this, &VelkSaveData::zarnboxSilverTurns, min, max);
}

std::optional<VelkSaveData::ZarnBoxResult>
VelkSaveData::GenerateGoldenZarnBoxMonster(const std::deque<SpeciesEntry>& table) {
    return OpenBox(*this, kGolden, table);
}

std::optional<VelkSaveData::ZarnBoxResult>
VelkSaveData::GenerateSilverZarnBoxMonster(const std::deque<SpeciesEntry>& table) {
    return OpenBox(*this, kSilver, table);
}

// Rebirths outrank level: a unit reborn once at level 5 beats an unreborn one at level 80. With no
// units the answer is level 1 and no rebirth.
std::array<int, 2> VelkSaveData::HighestZarnlingLevelInSaveData() const {
    int rebirths = 0;
    int level = 1;
    auto consider = [&](const std::shared_ptr<Unit>& unit) {
        if (unit->rebirths > rebirths) {
            rebirths = unit->rebirths;
            level = unit->level;
        } else if (unit->rebirths == rebirths && unit->level > level) {
            level = unit->level;
        }
    };
    std::for_each(playerParty.units.begin(), playerParty.units.end(), consider);
    std::for_each(playerHatchery.begin(), playerHatchery.end(), consider);
    // Rebirths are reduced to 0 or 1, so a best unit with 3 rebirths at level 120 gives {99, 1}.
    return {std::clamp(level, 1, 99), rebirths > 0 ? 1 : 0};
}
