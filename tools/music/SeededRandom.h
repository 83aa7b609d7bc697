// The composer's random numbers: splitmix64 from a seed, so a track name always gives the same piece on
// every machine (no standard-library distributions, whose results differ between libraries).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace music {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`, both included.
    int Between(int low, int high) {
        return high <= low ? low : low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(double probability) { return static_cast<double>(Next() >> 11) / 9007199254740992.0 < probability; }
    template <typename T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    // FNV-1a, 64 bits.
    static std::uint64_t Hash(std::string_view text) {
        std::uint64_t hash = 0xCBF29CE484222325ull;
        for (unsigned char c : text) {
            hash = (hash ^ c) * 0x100000001B3ull;
        }
        return hash;
    }

private:
    std::uint64_t state_;
};

} // namespace music
