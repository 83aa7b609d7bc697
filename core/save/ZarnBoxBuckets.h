// The rareness buckets of one prize-box opening: the upper-cased species names of each rareness 1 to 6,
// in the order of the species table given (that order is part of every draw's result).
#pragma once

#include "content/species/SpeciesEntry.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

class ZarnBoxBuckets {
public:
    static constexpr int kRarenesses = 6;

    // Species whose rareness lies outside 1 to 6 go into no bucket.
    explicit ZarnBoxBuckets(const std::deque<SpeciesEntry>& table);

    // The rareness to draw from for `wanted`: itself when it has species, else the nearest one that has
    // (the lower on a tie); 0 when every bucket is empty.
    int Resolve(int wanted) const;
    const std::vector<std::string>& Bucket(int rareness) const { return buckets_[rareness - 1]; }

private:
    std::array<std::vector<std::string>, kRarenesses> buckets_;
};
