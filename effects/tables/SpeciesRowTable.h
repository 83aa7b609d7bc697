// A per-species table of picture tuning values, keyed by the trimmed, upper-cased species name. Rows are
// shared: a reader keeps the stored row itself, so a later edit is seen by every holder, and a reload
// leaves the rows that readers still hold intact.
#pragma once

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

template <typename Row> class SpeciesRowTable {
public:
    explicit SpeciesRowTable(Row fallback) : fallback(std::move(fallback)) {}

    void Clear() { rows.clear(); }

    // Stores `row` under the normalised key, replacing a row stored under the same key.
    void Store(std::string_view key, Row row) { rows[Normalise(key)] = std::make_shared<Row>(std::move(row)); }

    // The stored row, or a fresh copy of the fallback row that is not stored.
    std::shared_ptr<const Row> Get(std::string_view name) const {
        const auto found = rows.find(Normalise(name));
        return found == rows.end() ? std::make_shared<const Row>(fallback) : found->second;
    }

    // The stored row to change in place; a copy of the fallback row is stored first when the name is new.
    Row& Edit(std::string_view name) {
        auto& row = rows[Normalise(name)];
        if (!row) {
            row = std::make_shared<Row>(fallback);
        }
        return *row;
    }

    // Sets column `index` of the name's row (see Edit); an index outside the row is refused with a log
    // line under `owner`, and the table stays as it is.
    template <typename Value> void SetColumn(std::string_view owner, std::string_view name, int index, Value value) {
        if (index < 0 || index >= static_cast<int>(std::tuple_size_v<Row>)) {
            // Appended piece by piece: GCC's optimiser reports a false overlap (-Wrestrict) in a chain of +.
            std::string message = "[";
            message.append(owner).append("] Column ").append(std::to_string(index)).append(" does not exist; ");
            message.append(name).append(" kept as it is");
            engine::Log::Warning(message);
            return;
        }
        Edit(name)[static_cast<std::size_t>(index)] = value;
    }

private:
    static std::string Normalise(std::string_view name) { return engine::Utf8::ToUpper(engine::Utf8::Trim(name)); }

    Row fallback;
    std::map<std::string, std::shared_ptr<Row>> rows;
};
