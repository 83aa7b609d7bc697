/*
 * Picks an index by comparing one random draw with running sums of the weights, recomputed in each
 * Get so that changes to the array count.
 */
#include "services/util/WeightedRandomPick.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <limits>

// A null array becomes an empty one, so Get can read it unchecked.
WeightedRandomPick::WeightedRandomPick(std::shared_ptr<std::vector<std::int32_t>> weights)
    : weights(weights ? std::move(weights) : std::make_shared<std::vector<std::int32_t>>()) {}

WeightedRandomPick::WeightedRandomPick(const std::vector<std::int32_t>& weights)
    : weights(std::make_shared<std::vector<std::int32_t>>(weights)) {}

int WeightedRandomPick::Get() const {
    std::vector<std::int64_t> sums;
    sums.reserve(weights->size());
    std::int64_t total = 0;
    for (const std::int32_t weight : *weights) {
        total += weight;
        sums.push_back(total);
    }
    const std::int64_t range = std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max());
    const int draw = engine::Random::Range(0, static_cast<int>(range));
    // Weights {2, 0, 3} give sums 2, 2, 5: draws 0 and 1 pick index 0, draws 2 to 4 pick index 2.
    for (std::size_t i = 0; i < sums.size(); ++i) {
        if (sums[i] > draw) {
            return static_cast<int>(i);
        }
    }
    return 0;
}
