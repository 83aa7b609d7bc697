// What the older screen family's players keep on the server: each player key with the device it is bound
// to (the first device that presented it), the player's name, diamonds and eggs, and the security values
// of the requests that changed them. Every check that a change is allowed runs inside the change's
// transaction, so two requests racing cannot both pass it, and a security value is used once.
#pragma once

#include "server/Database.h"
#include "server/ServerOptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class LegacyStore {
public:
    enum class EggKind { Golden, Silver };

    struct Player {
        std::string name;
        std::int64_t diamonds = 0;
        std::int64_t goldenEggs = 0;
        std::int64_t silverEggs = 0;

        std::int64_t Eggs(EggKind kind) const { return kind == EggKind::Golden ? goldenEggs : silverEggs; }
    };

    enum class Outcome {
        Done,
        OtherDevice,       // the key is bound to another device
        UnknownPlayer,     // no player has the key
        SecurityValueUsed, // a request with this security value was already served
        NoEggs,            // a consume without an egg of the kind (the value is used up all the same)
        NotEnoughDiamonds, // a purchase over the player's diamonds (nothing changes)
    };

    template <class Value> struct Result {
        Outcome outcome = Outcome::Done;
        Value value{};
    };

    LegacyStore(Database& database, const LegacyRules& rules);

    // The player of the key, made with the starting amounts and bound to `device` when no player has it;
    // a known player's name is kept unless it has none yet.
    Result<Player> Open(std::string_view playerKey, std::string_view device, std::string_view name);
    // The name of the player bound to `device`, if any.
    std::optional<std::string> NameOnDevice(std::string_view device);
    // Takes one egg of the kind, once per security value.
    Result<Player> ConsumeEgg(std::string_view playerKey, std::string_view device, EggKind kind,
                              std::string_view securityValue);
    // Buys `amount` eggs of the kind for their price in diamonds, once per security value.
    Result<Player> BuyEggs(std::string_view playerKey, std::string_view device, EggKind kind, int amount,
                           std::string_view securityValue);

    std::int64_t PriceOf(EggKind kind) const;

private:
    // The player of the key, inside a transaction; the outcome tells a missing key or another device.
    Result<Player> Find(std::string_view playerKey, std::string_view device);
    // Notes the security value of a changing request; false when it was noted before.
    bool UseSecurityValue(std::string_view playerKey, std::string_view securityValue);
    void SetAmounts(std::string_view playerKey, const Player& player);
    // In one transaction: finds the player, uses up the security value, and applies `change` to the
    // amounts, which are stored when it answers Done.
    Result<Player> ChangeOnce(std::string_view playerKey, std::string_view device, std::string_view securityValue,
                              const std::function<Outcome(Player&)>& change);

    Database& database_;
    const LegacyRules rules_;
};

} // namespace server
