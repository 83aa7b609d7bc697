// The purchase service of this platform: a sandbox store that sells the game's six diamond packs with
// fixed price texts and completes every purchase after a short delay without taking any payment.
// Unfinished transactions are kept in a file of the data folder and delivered again at the next start.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/services/PurchaseService.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalPurchaseService : public Object, public PurchaseService {
public:
    static constexpr std::string_view kUnfinishedFile = "purchases/unfinished.json";
    // A ledger that does not read as JSON is kept here before a clean one replaces it.
    static constexpr std::string_view kDamagedFile = "purchases/unfinished.json.damaged";
    static constexpr float kStartSeconds = 0.5f;
    static constexpr float kPurchaseSeconds = 1.5f;

    void Initialize(std::vector<std::string> productIds, std::weak_ptr<PurchaseListener> listener) override;
    const std::vector<PurchaseProduct>& Products() const override { return products_; }
    void InitiatePurchase(const PurchaseProduct& product) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

    // The transactions not finished yet, as the data folder holds them.
    static std::vector<PurchaseEvent> ReadUnfinished();

private:
    struct Ledger {
        std::vector<PurchaseEvent> unfinished;
    };
    static Ledger ReadLedger();
    // The product and transaction pairs still legible in a damaged ledger's text.
    static std::vector<PurchaseEvent> SalvageUnfinished(const std::string& text);
    // A transaction id no other purchase on any device has.
    static std::string NewTransactionId();
    static bool WriteLedger(const Ledger& ledger);
    Routine Start(std::vector<std::string> productIds);
    Routine Purchase(std::string productId);

    std::vector<PurchaseProduct> products_;
    bool starting_ = false;
    bool purchasing_ = false;
};

} // namespace engine
