// Chooses a random index by integer weights from the shared generator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class WeightedRandomPick {
public:
    // Shares the caller's array: later changes to it are seen.
    explicit WeightedRandomPick(std::shared_ptr<std::vector<std::int32_t>> weights);
    // Keeps a copy of the values.
    explicit WeightedRandomPick(const std::vector<std::int32_t>& weights);

    // One draw r in [0, total weight); the first index whose running sum of weights exceeds r, so each
    // index wins as often as its weight says and a zero weight never wins. 0 when nothing can win.
    int Get() const;

    std::shared_ptr<std::vector<std::int32_t>> weights;
};
