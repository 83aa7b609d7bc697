// Which of the player's party positions fought each enemy, enemies in the order they first met a player unit
// and each position listed once.
#pragma once

#include "core/model/Unit.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ParticipationTable {
public:
    using Entry = std::pair<std::shared_ptr<Unit>, std::vector<int>>;

    ParticipationTable() = default;
    explicit ParticipationTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // Records that `position` fought `enemy`; a pair already recorded stays as it is.
    void Add(const std::shared_ptr<Unit>& enemy, int position);
    // The positions that fought `enemy`; none when it is not listed.
    std::vector<int> Positions(const std::shared_ptr<Unit>& enemy) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // "{NAME: [0, 2], ...}", for the log.
    std::string ToString() const;

private:
    std::vector<Entry> entries_;
};
