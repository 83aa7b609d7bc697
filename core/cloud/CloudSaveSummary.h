// What the cloud screen's questions show of one game: whose it is, how long it was played and when it
// was stored, so that a player sees which of two games is newer before one replaces the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CloudSaveSummary {
    std::string playerName;
    int playtimeSeconds = 0;
    // Seconds since 1970; 0 when unknown.
    std::int64_t savedAt = 0;

    // The summary of a save text; none when it does not read. `storedAt` is when the text was stored;
    // without it the save's own stamp stands in.
    static std::optional<CloudSaveSummary> Of(std::string_view saveText, std::optional<std::int64_t> storedAt);

    // This game is behind `other`: less played, or stored earlier (when both times are known).
    bool OlderThan(const CloudSaveSummary& other) const;

    // The column of a question: its heading, then name, play time and save time, one a line; "No game"
    // under the heading for none.
    static std::string Column(const std::string& heading, const std::optional<CloudSaveSummary>& game);
    // "H:MM:SS".
    static std::string FormatPlaytime(int seconds);
    // The local date and time "YYYY-MM-DD HH:MM"; "unknown" (in the player's language) for 0.
    static std::string FormatSavedAt(std::int64_t savedAt);
};
