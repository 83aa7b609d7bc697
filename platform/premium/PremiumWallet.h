// What the diamond store and the purchase service change in the live playthrough: its currencies, its
// avatar and pet bodies, the item catalogue's amounts, the purchases it was credited with and its save.
// The save data lies above this layer and installs its implementation.
#pragma once

#include <optional>
#include <string>
#include <vector>

class PremiumWallet {
public:
    virtual ~PremiumWallet() = default;

    // The wallet installed now; none until the save data installs one.
    static PremiumWallet* Current();
    static void Install(PremiumWallet* wallet);

    // True while a playthrough is live; the other calls need one.
    virtual bool IsLive() const = 0;

    virtual int Diamonds() const = 0;
    virtual void SetDiamonds(int value) = 0;
    virtual int Coins() const = 0;
    virtual void SetCoins(int value) = 0;
    virtual int GoldenTraps() const = 0;
    virtual void SetGoldenTraps(int value) = 0;
    virtual std::vector<std::string>& AvatarBodies() = 0;
    virtual std::vector<std::string>& PetBodies() = 0;
    // The catalogue amount of an item; none when the catalogue has no such item.
    virtual std::optional<int> ItemAmount(const std::string& item) const = 0;
    virtual void SetItemAmount(const std::string& item, int amount) = 0;

    // Transactions of real-money packs already credited to this playthrough.
    virtual bool HasCredited(const std::string& transactionId) const = 0;
    virtual void MarkCredited(const std::string& transactionId) = 0;
    // The device's record of diamonds bought, which new games start from: it grows once per transaction,
    // however often the transaction is credited to playthroughs.
    virtual void RecordPurchasedDiamonds(int amount, const std::string& transactionId) = 0;
    // False where the game must not save now.
    virtual bool MaySave() const = 0;
    // Writes the save; true when it was stored.
    virtual bool Save() = 0;

private:
    static PremiumWallet* current_;
};
