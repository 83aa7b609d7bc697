// The older battle's capture chips: how many of each kind the player holds.
#pragma once

#include <cstdint>

class ChipStorage {
public:
    ChipStorage() = delete;

    // One chip of every kind.
    static void Initialize();

    static std::int32_t GetRegularChips() { return regularChips; }
    static std::int32_t GetSuperChips() { return superChips; }
    static std::int32_t GetGoldenChips() { return goldenChips; }
    static void SetRegularChips(std::int32_t value) { regularChips = value; }
    static void SetSuperChips(std::int32_t value) { superChips = value; }
    static void SetGoldenChips(std::int32_t value) { goldenChips = value; }

private:
    static std::int32_t regularChips;
    static std::int32_t superChips;
    static std::int32_t goldenChips;
};
