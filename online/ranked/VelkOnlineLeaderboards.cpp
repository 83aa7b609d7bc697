/*
 * Requests one page of the leaderboard and turns its reply into finished text rows.
 * RequestLeaderboards empties the old page and remembers the start index, which ReadReply needs to
 * number the rows. Readers should wait for valuesAvailable, as the total and some rows can already
 * be set when a reply turns out unreadable.
 */
#include "online/ranked/VelkOnlineLeaderboards.h"

#include "engine/routine/Routines.h"
#include "online/api/VelkOnlineApi.h"

void VelkOnlineLeaderboards::RequestLeaderboards(int start) {
    valuesAvailable = false;
    loadedEntries.clear();
    startIndex = start;
    requestURL = VelkOnlineApi::Url(VelkOnlineApi::RequestText("leaderboards", {std::to_string(start)}));
    engine::Routines::Start(
        *this, VelkOnlineApi::Await(VelkOnlineApi::Start(requestURL), [this](const auto& lines) { ReadReply(lines); }));
}

void VelkOnlineLeaderboards::ReadReply(const std::vector<std::string>& lines) {
    valuesAvailable = false;
    if (!VelkOnlineApi::IsSuccess(lines)) {
        return;
    }
    int total = 0;
    if (!VelkOnlineApi::ReadInt(lines[1], total)) {
        return;
    }
    totalCount = total;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> parts = VelkOnlineApi::Split(lines[i], VelkOnlineApi::kSeparator);
        if (parts.size() < 4) {
            continue;
        }
        int points = 0;
        int wins = 0;
        int defeats = 0;
        // One unreadable number gives up the whole page: rows already added remain, but
        // valuesAvailable stays false.
        if (!VelkOnlineApi::ReadInt(parts[1], points) || !VelkOnlineApi::ReadInt(parts[2], wins) ||
            !VelkOnlineApi::ReadInt(parts[3], defeats)) {
            return;
        }
        loadedEntries.push_back(RowText(startIndex + static_cast<int>(i) - 1, parts[0], points, wins, defeats));
    }
    valuesAvailable = true;
}

std::string VelkOnlineLeaderboards::RowText(int number, const std::string& alias, int points, int wins, int defeats) {
    std::string row = "#";
    row.append(std::to_string(number)).append(" - ").append(alias).append(" - ").append(std::to_string(points));
    row.append("pts - ").append(std::to_string(wins)).append(" WINS / ").append(std::to_string(defeats));
    return row.append(" DEFEATS");
}
