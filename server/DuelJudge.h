// What the relay of a duel shows about its end, by the server's own record and clock: whether a player's
// victory is borne out. A victory stands when the opponent said it stopped playing ("INACTIVE"), left
// (nothing from it on the relay for kLeftSeconds while the player was still there), or the player claimed
// the win for a replacement not chosen or has played moves that could have knocked out the opponent's
// party. A player who said it stopped playing has lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class DuelJudge {
public:
    struct Message {
        std::string owner;
        std::string data; // Base64 of the command's JSON text
    };
    // Longer than the game's relay poll and its wait before it reads the opponent as gone.
    static constexpr std::int64_t kLeftSeconds = 20;

    // `lastSeen` are the times each player last posted to or fetched from the relay.
    static bool VictoryShown(const std::vector<Message>& relay, std::string_view player, std::string_view opponent,
                             std::int64_t playerLastSeen, std::int64_t opponentLastSeen, std::int64_t now);
};

} // namespace server
