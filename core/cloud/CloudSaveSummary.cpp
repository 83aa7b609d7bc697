/*
 * Turns a save text into a name, a play time and a save time, compares two such results, and lays
 * one out as a column of text. Of() is the only step that parses the save; the comparison and the
 * column work from the three values it took out. The fixed wording comes from the "ui/cloud" texts
 * by line number.
 */
#include "core/cloud/CloudSaveSummary.h"

#include "core/save/VelkSaveData.h"
#include "services/text/GameStrings.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr const char* kTexts = "ui/cloud";
constexpr int kPlaytimeLine = 23;
constexpr int kSavedLine = 24;
constexpr int kNoGameLine = 25;
constexpr int kUnknownLine = 26;
} // namespace

std::optional<CloudSaveSummary> CloudSaveSummary::Of(std::string_view saveText, std::optional<std::int64_t> storedAt) {
    const std::optional<engine::Json> tree = VelkSaveData::ReadSaveTextTree(saveText);
    if (!tree || !tree->IsObject()) {
        return std::nullopt;
    }
    CloudSaveSummary summary;
    summary.playerName = (*tree)["PLAYER_NAME"].Value();
    summary.playtimeSeconds = (*tree)["PLAYTIME"].AsInt();
    // A given `storedAt` wins even when it is 0, so the save's own stamp is used only when none
    // was passed. Negative times become 0, the mark for unknown.
    summary.savedAt = storedAt.value_or((*tree)["TIMESTAMP"].AsInt());
    if (summary.savedAt < 0) {
        summary.savedAt = 0;
    }
    return summary;
}

bool CloudSaveSummary::OlderThan(const CloudSaveSummary& other) const {
    // Play time is tested first, but either test is enough, so two games can each be older than
    // the other: 100 s saved at 2000 against 200 s saved at 1000 gives true both ways.
    if (playtimeSeconds < other.playtimeSeconds) {
        return true;
    }
    return savedAt != 0 && other.savedAt != 0 && savedAt < other.savedAt;
}

std::string CloudSaveSummary::Column(const std::string& heading, const std::optional<CloudSaveSummary>& game) {
    if (!game) {
        return heading + "\n" + GameStrings::Get(kTexts, kNoGameLine);
    }
    return heading + "\n" + game->playerName + "\n" + GameStrings::Get(kTexts, kPlaytimeLine) + ": " +
           FormatPlaytime(game->playtimeSeconds) + "\n" + GameStrings::Get(kTexts, kSavedLine) + ": " +
           FormatSavedAt(game->savedAt);
}

std::string CloudSaveSummary::FormatPlaytime(int seconds) {
    const int total = seconds > 0 ? seconds : 0;
    char text[32];
    // 3725 seconds give 1:02:05. Hours are not wrapped into days.
    std::snprintf(text, sizeof text, "%d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string CloudSaveSummary::FormatSavedAt(std::int64_t savedAt) {
    const std::time_t when = static_cast<std::time_t>(savedAt);
    std::tm local{};
    if (savedAt <= 0 || !localtime_r(&when, &local)) {
        return GameStrings::Get(kTexts, kUnknownLine);
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}
