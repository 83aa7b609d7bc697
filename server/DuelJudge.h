// Who won a duel, by the server's own record and clock: the match's relay replayed with the game's own
// rules (see DuelReplay), then, while the replay has not ended, whether the opponent left (nothing from it
// on the relay for kLeftSeconds while the player was still there). A player's claim stands only when it
// agrees. Replays share the game's generator: callers run one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class DuelJudge {
public:
    struct Message {
        std::string owner;
        std::string data;    // Base64 of the command's JSON text
        std::int64_t at = 0; // when the relay took it
    };
    struct Duel {
        std::int32_t id = 0; // the match id: the shared seed
        std::array<std::string, 2> players;
        std::array<std::int32_t, 2> seeds{};
        int levelCap = 0;
        // The times each player last posted to or fetched from the relay.
        std::array<std::int64_t, 2> lastSeen{};
    };
    enum class Verdict { Undecided, Won, Lost, Void };
    // Longer than the game's relay poll and its wait before it reads the opponent as gone.
    static constexpr std::int64_t kLeftSeconds = 20;

    // The verdict for `player`, one of the duel's two players, at `now`.
    static Verdict Judge(const Duel& duel, const std::vector<Message>& relay, std::string_view player,
                         std::int64_t now);
};

} // namespace server
