/*
 * Keeps enemies in a plain list searched from the front by pointer, not by name, so two enemies of
 * one species get separate entries. Lookups do not insert anything.
 */
#include "legacy/battle/ParticipationTable.h"

#include <algorithm>

namespace {

template <class Entries> auto FindEnemy(Entries& entries, const std::shared_ptr<Unit>& enemy) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == enemy; });
}

} // namespace

void ParticipationTable::Add(const std::shared_ptr<Unit>& enemy, int position) {
    auto entry = FindEnemy(entries_, enemy);
    if (entry == entries_.end()) {
        entries_.push_back({enemy, {}});
        // push_back may move the list's storage, so the iterator is taken again instead of reusing
        // the old one.
        entry = entries_.end() - 1;
    }
    if (std::find(entry->second.begin(), entry->second.end(), position) == entry->second.end()) {
        entry->second.push_back(position);
    }
}

std::vector<int> ParticipationTable::Positions(const std::shared_ptr<Unit>& enemy) const {
    const auto entry = FindEnemy(entries_, enemy);
    return entry == entries_.end() ? std::vector<int>{} : entry->second;
}

std::string ParticipationTable::ToString() const {
    std::string text = "{";
    for (const auto& [enemy, positions] : entries_) {
        // The text starts as "{", so a length above 1 means an enemy is already written and a
        // comma is due.
        text += (text.size() > 1 ? ", " : "") + (enemy ? enemy->name : std::string("?")) + ": [";
        for (std::size_t i = 0; i < positions.size(); ++i) {
            text += (i ? ", " : "") + std::to_string(positions[i]);
        }
        text += "]";
    }
    return text + "}";
}
