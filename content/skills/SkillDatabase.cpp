/*
 * Converts skill rows into shared, constant records and publishes them as one table. A load fills
 * a private table through createEntry and then swaps a single pointer, so get and count read
 * either the old table or the new one. Each record has its own shared pointer, which is why one
 * obtained from get outlives the table it came from.
 */
#include "content/skills/SkillDatabase.h"

#include "content/skills/SkillTableContent.h"
#include "engine/log/Log.h"

#include <cctype>

namespace {

// "ELEMENT" is stored upper-cased with white space trimmed at both ends.
std::string normalisedElement(std::string_view text) {
    // The character functions take values in the unsigned char range, so a plain char that may be
    // negative is converted first.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    // Text of blanks alone is already empty here and yields an empty element; " fire " yields
    // "FIRE".
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

} // namespace

// Starts as an empty table rather than a null pointer, so get and count work before any load.
std::shared_ptr<const SkillDatabase::Table> SkillDatabase::entries = std::make_shared<const Table>();

void SkillDatabase::load() {
    load(SkillTableContent::rows());
}

bool SkillDatabase::load(std::span<const SkillRow> rows) {
    // The new table is filled completely before it replaces the old one, so a rejected row leaves the
    // previous table in place instead of a half-filled one.
    auto table = std::make_shared<Table>();
    for (const SkillRow& row : rows) {
        // One duplicate id rejects the whole set. An empty set rejects nothing, so it installs an
        // empty table and returns true.
        if (!createEntry(*table, row)) {
            engine::Log::Error("[SkillDatabase] load aborted; the previous skill table stays in use");
            return false;
        }
    }
    entries = std::move(table);
    return true;
}

SkillDatabase::Entry SkillDatabase::get(int id) {
    const auto found = entries->find(id);
    return found == entries->end() ? nullptr : found->second;
}

int SkillDatabase::count() {
    return static_cast<int>(entries->size());
}

bool SkillDatabase::createEntry(Table& table, const SkillRow& row) {
    if (table.contains(row.id)) {
        engine::Log::Error("[SkillDatabase] duplicate skill id " + std::to_string(row.id) + "; the row is discarded");
        return false;
    }
    auto entry = std::make_shared<SkillDatabaseEntry>();
    entry->id = row.id;
    entry->power = row.power;
    entry->cost = row.cost;
    entry->element = normalisedElement(row.element);
    entry->jump = row.jump;
    entry->hurtUser = row.hurtUser;
    entry->hurtOther = row.hurtOther;
    entry->hurtOtherAccuracy = row.hurtOtherAccuracy;
    entry->healConstant = row.healConstant;
    entry->healPercentage = row.healPercentage;
    // The row holds a view; the record makes its own string and does not depend on the row's text
    // afterwards.
    entry->statusEffect = std::string(row.statusEffect);
    entry->statusEffectAccuracy = row.statusEffectAccuracy;
    entry->statusEffectDurationMin = row.statusEffectDurationMin;
    entry->statusEffectDurationMax = row.statusEffectDurationMax;
    entry->statusEffectDependsOnTargetHit = row.statusEffectDependsOnTargetHit;
    // A row without a buffer leaves the list empty, and kindOf takes an empty list to mean that
    // the skill grants none.
    if (row.buffer) {
        entry->buffers.push_back(SkillBuffer{std::string(row.buffer->type), row.buffer->duration, row.buffer->onHit,
                                             std::string(row.buffer->target), row.buffer->percentage});
    }
    entry->useDarkScreen = row.darkScreen;
    entry->darkScreenExtra = row.darkScreenExtraDuration;
    entry->damageDelay = row.damageDelay;
    entry->ignoreHitAnim = row.ignoreLastImpactAnimation;
    entry->mirror = row.mirror;
    entry->appearOnUser = row.appearOnUser;
    entry->extraDuration = row.extraDuration;
    table.emplace(row.id, std::move(entry));
    return true;
}
