/*
 * Groups species names by rareness once, at construction, then finds the nearest filled group for
 * a draw.
 */
#include "core/save/ZarnBoxBuckets.h"

#include "engine/codec/Utf8.h"

ZarnBoxBuckets::ZarnBoxBuckets(const std::deque<SpeciesEntry>& table) {
    for (const SpeciesEntry& entry : table) {
        if (entry.rareness >= 1 && entry.rareness <= kRarenesses) {
            buckets_[entry.rareness - 1].push_back(engine::Utf8::ToUpper(entry.name));
        }
    }
}

int ZarnBoxBuckets::Resolve(int wanted) const {
    for (int distance = 0; distance < kRarenesses; ++distance) {
        // The lower candidate is tried first, so wanted 3 with only 2 and 4 filled gives 2.
        for (int rareness : {wanted - distance, wanted + distance}) {
            if (rareness >= 1 && rareness <= kRarenesses && !Bucket(rareness).empty()) {
                return rareness;
            }
        }
    }
    return 0;
}
