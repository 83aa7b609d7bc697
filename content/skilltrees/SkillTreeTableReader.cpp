// Reads the generated lines of SkillTreeTable into rows.
#include "content/skilltrees/SkillTreeTable.h"
#include "engine/log/Log.h"

#include <charconv>

namespace {

// Succeeds only when the whole text is one integer: the parse must stop exactly at the end, so
// "12x", " 12", an empty text and a number too large for int all fail.
bool readInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "level:id" or "level:id,id,..."
bool readRow(std::string_view text, SkillTreeRow& row) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || !readInt(text.substr(0, colon), row.level)) {
        return false;
    }
    std::string_view ids = text.substr(colon + 1);
    // Each pass takes the text up to the next comma, so "7:12,30" gives level 7 with ids 12 and
    // 30. A doubled or trailing comma leaves an empty id, which readInt refuses.
    while (true) {
        const auto comma = ids.find(',');
        int id = 0;
        if (!readInt(ids.substr(0, comma), id)) {
            return false;
        }
        row.ids.push_back(id);
        if (comma == std::string_view::npos) {
            return true;
        }
        ids.remove_prefix(comma + 1);
    }
}

} // namespace

SkillTreeSpecies SkillTreeTable::read(const Line& line) {
    SkillTreeSpecies species{std::string(line.species), {}};
    std::string_view rest = line.rows;
    while (!rest.empty()) {
        const auto space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        SkillTreeRow row;
        if (readRow(token, row)) {
            species.rows.push_back(std::move(row));
        } else {
            // A bad row is logged and dropped while the rest of the line is still read. Two spaces
            // in a row also end up here, as an empty token.
            engine::Log::Error("[SkillTreeTable] " + species.name + ": unreadable row \"" + std::string(token) + "\"");
        }
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return species;
}

const std::vector<SkillTreeSpecies>& SkillTreeTable::content() {
    // Parsed once, on the first call; later calls return the same vector.
    static const std::vector<SkillTreeSpecies> table = [] {
        std::vector<SkillTreeSpecies> species;
        for (const Line& line : lines()) {
            species.push_back(read(line));
        }
        return species;
    }();
    return table;
}
