/*
 * Keeps the older client's players and the security values they have used in two tables, and
 * applies the rules for opening a player and changing its amounts. Find, UseSecurityValue and
 * SetAmounts open no block of their own: they run inside the Write block of Open or ChangeOnce, so
 * that a row is read, judged and written back in one block. ConsumeEgg and BuyEggs supply only the
 * change itself, and ChangeOnce wraps it with the device check and the once-only check. Results
 * carry an outcome beside the player, and callers must look at the outcome first.
 */
#include "server/LegacyStore.h"

#include "server/UnixSeconds.h"

namespace server {

LegacyStore::LegacyStore(Database& database, const LegacyRules& rules) : database_(database), rules_(rules) {
    // Runs at each construction and leaves existing tables as they are, so a column added to these
    // statements would not reach a table that already exists.
    database_.Write([&] {
        database_.Execute("CREATE TABLE IF NOT EXISTS legacy_players ("
                          " player_key TEXT PRIMARY KEY,"
                          " device_key TEXT NOT NULL,"
                          " name TEXT NOT NULL,"
                          " diamonds INTEGER NOT NULL,"
                          " golden_eggs INTEGER NOT NULL,"
                          " silver_eggs INTEGER NOT NULL,"
                          " created_at INTEGER NOT NULL)");
        // Serves the lookup in NameOnDevice. It is not unique: one device may hold several
        // players.
        database_.Execute("CREATE INDEX IF NOT EXISTS legacy_players_device ON legacy_players (device_key)");
        // The key is the pair, so two players may use the same security value, but one player
        // cannot use it twice.
        database_.Execute("CREATE TABLE IF NOT EXISTS legacy_security_values ("
                          " player_key TEXT NOT NULL REFERENCES legacy_players(player_key),"
                          " security_value TEXT NOT NULL,"
                          " used_at INTEGER NOT NULL,"
                          " PRIMARY KEY (player_key, security_value))");
    });
}

std::int64_t LegacyStore::PriceOf(EggKind kind) const {
    return kind == EggKind::Golden ? rules_.goldenEggPrice : rules_.silverEggPrice;
}

// For another device's player only the outcome is set and the value stays empty, so the name and
// amounts do not reach the caller.
LegacyStore::Result<LegacyStore::Player> LegacyStore::Find(std::string_view playerKey, std::string_view device) {
    Result<Player> found{Outcome::UnknownPlayer, {}};
    Statement row = database_.Prepare(
        "SELECT device_key, name, diamonds, golden_eggs, silver_eggs FROM legacy_players WHERE player_key = ?");
    if (row.Bind(1, playerKey).Step()) {
        found.outcome = row.Text(0) == device ? Outcome::Done : Outcome::OtherDevice;
        if (found.outcome == Outcome::Done) {
            found.value = Player{row.Text(1), row.Int(2), row.Int(3), row.Int(4)};
        }
    }
    return found;
}

// Creates the player if the key is unknown, binding it to this device; otherwise returns the
// stored one, or OtherDevice without changing anything.
LegacyStore::Result<LegacyStore::Player> LegacyStore::Open(std::string_view playerKey, std::string_view device,
                                                           std::string_view name) {
    Result<Player> result;
    database_.Write([&] {
        result = Find(playerKey, device);
        if (result.outcome == Outcome::UnknownPlayer) {
            result = {Outcome::Done, Player{std::string(name), rules_.startingDiamonds, rules_.startingGoldenEggs,
                                            rules_.startingSilverEggs}};
            database_
                .Prepare("INSERT INTO legacy_players (player_key, device_key, name, diamonds, golden_eggs,"
                         " silver_eggs, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
                .Bind(1, playerKey)
                .Bind(2, device)
                .Bind(3, name)
                .Bind(4, result.value.diamonds)
                .Bind(5, result.value.goldenEggs)
                .Bind(6, result.value.silverEggs)
                .Bind(7, UnixSeconds())
                .Step();
        } else if (result.outcome == Outcome::Done && result.value.name.empty() && !name.empty()) {
            // Only an empty name is filled in. A player stored as "Ann" stays "Ann" whatever name
            // a later call sends.
            database_.Prepare("UPDATE legacy_players SET name = ? WHERE player_key = ?")
                .Bind(1, name)
                .Bind(2, playerKey)
                .Step();
            result.value.name = std::string(name);
        }
    });
    return result;
}

std::optional<std::string> LegacyStore::NameOnDevice(std::string_view device) {
    std::optional<std::string> name;
    database_.Read([&] {
        // The newest player wins, and rowid settles a tie between two with the same creation time.
        // An empty name still counts as found, unlike no row at all.
        Statement row = database_.Prepare(
            "SELECT name FROM legacy_players WHERE device_key = ? ORDER BY created_at DESC, rowid DESC LIMIT 1");
        if (row.Bind(1, device).Step()) {
            name = row.Text(0);
        }
    });
    return name;
}

// Records the value and returns true, or returns false if this player has used it before. The
// player must already exist, since the table refers to its row.
bool LegacyStore::UseSecurityValue(std::string_view playerKey, std::string_view securityValue) {
    Statement seen =
        database_.Prepare("SELECT 1 FROM legacy_security_values WHERE player_key = ? AND security_value = ?");
    if (seen.Bind(1, playerKey).Bind(2, securityValue).Step()) {
        return false;
    }
    database_.Prepare("INSERT INTO legacy_security_values (player_key, security_value, used_at) VALUES (?, ?, ?)")
        .Bind(1, playerKey)
        .Bind(2, securityValue)
        .Bind(3, UnixSeconds())
        .Step();
    return true;
}

void LegacyStore::SetAmounts(std::string_view playerKey, const Player& player) {
    database_.Prepare("UPDATE legacy_players SET diamonds = ?, golden_eggs = ?, silver_eggs = ? WHERE player_key = ?")
        .Bind(1, player.diamonds)
        .Bind(2, player.goldenEggs)
        .Bind(3, player.silverEggs)
        .Bind(4, playerKey)
        .Step();
}

// The order matters. The device is checked first, so a request from another device cannot use up a
// player's security value. The value is then recorded before the change is tried, and is not taken
// back if the change reports NoEggs or NotEnoughDiamonds, so another try needs a new value.
LegacyStore::Result<LegacyStore::Player> LegacyStore::ChangeOnce(std::string_view playerKey, std::string_view device,
                                                                 std::string_view securityValue,
                                                                 const std::function<Outcome(Player&)>& change) {
    Result<Player> result;
    database_.Write([&] {
        result = Find(playerKey, device);
        if (result.outcome != Outcome::Done) {
            return;
        }
        if (!UseSecurityValue(playerKey, securityValue)) {
            result.outcome = Outcome::SecurityValueUsed;
            return;
        }
        // The change works on a copy, so when it is turned down the result still holds the stored
        // amounts, which WheelConsume sends back.
        Player changed = result.value;
        result.outcome = change(changed);
        if (result.outcome == Outcome::Done) {
            result.value = changed;
            SetAmounts(playerKey, changed);
        }
    });
    return result;
}

LegacyStore::Result<LegacyStore::Player> LegacyStore::ConsumeEgg(std::string_view playerKey, std::string_view device,
                                                                 EggKind kind, std::string_view securityValue) {
    return ChangeOnce(playerKey, device, securityValue, [kind](Player& player) {
        // A reference, so the decrement below lands in the player and not in a local count.
        std::int64_t& eggs = kind == EggKind::Golden ? player.goldenEggs : player.silverEggs;
        if (eggs <= 0) {
            return Outcome::NoEggs;
        }
        --eggs;
        return Outcome::Done;
    });
}

LegacyStore::Result<LegacyStore::Player> LegacyStore::BuyEggs(std::string_view playerKey, std::string_view device,
                                                              EggKind kind, int amount,
                                                              std::string_view securityValue) {
    // Multiplied in 64 bits, since PriceOf returns a 64-bit value. The amount must be at least 1,
    // which EggBuy checks: a negative one would give a negative price and add diamonds.
    const std::int64_t price = PriceOf(kind) * amount;
    return ChangeOnce(playerKey, device, securityValue, [kind, amount, price](Player& player) {
        // Exactly enough is enough: at a price of 25, 4 eggs cost 100, so 100 diamonds leave 0 and
        // 99 are turned down.
        if (player.diamonds < price) {
            return Outcome::NotEnoughDiamonds;
        }
        player.diamonds -= price;
        (kind == EggKind::Golden ? player.goldenEggs : player.silverEggs) += amount;
        return Outcome::Done;
    });
}

} // namespace server
