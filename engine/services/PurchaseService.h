// The platform's in-app purchase service: consumable products by id, a start with one listener, a product
// list with price texts, purchases, and transactions that stay unfinished until the game confirms them
// (an unfinished transaction is delivered again at the next start). Main thread only; answers arrive on
// later frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PurchaseProduct {
    std::string id;
    // The store's own price text, in the player's currency.
    std::string localizedPriceString;
    bool availableToPurchase = true;
};

// One paid transaction of a product.
struct PurchaseEvent {
    std::string productId;
    std::string transactionId;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
// Complete: the transaction is finished and never delivered again. Pending: it stays unfinished until
// ConfirmPendingPurchase (and comes again at the next start).
enum class PurchaseProcessingResult { Complete, Pending };

std::string_view ReasonName(PurchaseFailureReason reason);
std::string_view ReasonName(InitializationFailureReason reason);

class PurchaseService;

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(PurchaseService& store) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const PurchaseProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const PurchaseProduct& product, const std::string& description) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    // The process's service; the local sandbox store until one is installed.
    static PurchaseService& Current();
    // Replaces the process's service (null: back to the default on next use).
    static void Install(std::unique_ptr<PurchaseService> service);

    // Starts the service for the consumables `productIds`; the listener is held weakly and hears the
    // outcome, then every unfinished transaction of earlier runs.
    virtual void Initialize(std::vector<std::string> productIds, std::weak_ptr<PurchaseListener> listener) = 0;
    // The products the store offers; empty until it is ready.
    virtual const std::vector<PurchaseProduct>& Products() const = 0;
    // The product with the id (exact comparison), or none.
    const PurchaseProduct* FindProduct(std::string_view id) const;
    // Starts buying a product the store offers.
    virtual void InitiatePurchase(const PurchaseProduct& product) = 0;
    // Finishes a transaction that the listener left pending; an unknown id is ignored.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;

protected:
    // Hands a transaction to the listener and finishes it when the listener says it is complete.
    void DeliverToListener(const PurchaseEvent& purchase);

    std::weak_ptr<PurchaseListener> listener_;
};

} // namespace engine
