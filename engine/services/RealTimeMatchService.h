// The real-time two-player match service: a search in a player group for exactly one opponent, the
// opponent's arrival and departure, and the set-up data the two exchange. Only players of the same group
// and mode meet. The found opponent is announced either as a connected player followed by its PREMATCH
// data, or (the Android way) as the messages ANDROID_ID and then PREMATCH.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class RealTimeMatchService {
public:
    struct Search {
        int group = 0;
        bool ranked = false;
        std::int32_t seed = 0;
        int partySize = 0;
        std::string avatar;
    };
    enum class PlayerState { Connected, Disconnected };
    struct Handlers {
        std::function<void(const std::string& playerId, PlayerState state)> playerStateChanged;
        // Set-up data of the other player: the UTF-8 text of a JSON object.
        std::function<void(const std::string& senderId, const std::string& data)> dataReceived;
    };

    virtual ~RealTimeMatchService() = default;

    // The process's service: one over the game's server at the configured address until one is installed.
    static RealTimeMatchService& Current();
    static void Install(std::unique_ptr<RealTimeMatchService> service);

    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    void SetAnnounceAsMessages(bool messages) { announceAsMessages_ = messages; }

    // Starts a search (replacing a running one) with the data the opponent's PREMATCH is made of.
    virtual void StartSearch(const Search& search) = 0;
    // Ends the search, or leaves the match it found.
    virtual void CancelSearch() = 0;
    // Once per frame while a search or its match runs.
    virtual void Update(float deltaSeconds) = 0;

    // The found match's opponent; empty while none.
    const std::string& Opponent() const { return opponent_; }
    // The name the opponent's profile shows, as the service gave it; empty when it gave none.
    const std::string& OpponentAlias() const { return opponentAlias_; }
    // Players the current match still waits for: 1 while searching, 0 once the opponent is there.
    int ExpectedPlayers() const { return opponent_.empty() ? 1 : 0; }

    // The PREMATCH text of a player's search.
    static std::string PrematchText(int partySize, const std::string& avatar, std::int32_t seed);

protected:
    // The search found `opponent` (known by `alias`); the handlers learn of it the configured way.
    void Found(const std::string& opponent, const std::string& alias, int partySize, const std::string& avatar,
               std::int32_t seed);
    // The opponent of the found match left or stopped answering.
    void OpponentLeft();
    void Forget() {
        opponent_.clear();
        opponentAlias_.clear();
    }

private:
    Handlers handlers_;
    bool announceAsMessages_ = false;
    std::string opponent_;
    std::string opponentAlias_;
};

} // namespace engine
