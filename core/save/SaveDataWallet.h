// The diamond store's and the purchase service's view of the live playthrough (VelkSaveData::current).
#pragma once

#include "platform/premium/PremiumWallet.h"

class SaveDataWallet : public PremiumWallet {
public:
    // The one wallet; installed by the first save-data construction.
    static SaveDataWallet& Instance();

    bool IsLive() const override;
    int Diamonds() const override;
    void SetDiamonds(int value) override;
    int Coins() const override;
    void SetCoins(int value) override;
    int GoldenTraps() const override;
    void SetGoldenTraps(int value) override;
    std::vector<std::string>& AvatarBodies() override;
    std::vector<std::string>& PetBodies() override;
    std::optional<int> ItemAmount(const std::string& item) const override;
    void SetItemAmount(const std::string& item, int amount) override;
    bool HasCredited(const std::string& transactionId) const override;
    void MarkCredited(const std::string& transactionId) override;
    void RecordPurchasedDiamonds(int amount, const std::string& transactionId) override;
    // Not on map 7 while story switch 12 is off.
    bool MaySave() const override;
    bool Save() override;
};
