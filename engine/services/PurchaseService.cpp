/*
 * Holds the process's one purchase service and the steps that do not depend on a particular store:
 * naming failure reasons, finding a product and handing a transaction to the listener.
 * LocalPurchaseService is created on first use unless another service was installed.
 */
#include "engine/services/PurchaseService.h"

#include "engine/services/LocalPurchaseService.h"

namespace engine {

namespace {
std::unique_ptr<PurchaseService>& Installed() {
    static std::unique_ptr<PurchaseService> service;
    return service;
}
} // namespace

std::string_view ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    // Leaves the switch for the shared return below, which also covers a value outside the
    // enumerators.
    case PurchaseFailureReason::Unknown:
        break;
    }
    return "Unknown";
}

std::string_view ReasonName(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        break;
    }
    return "AppNotKnown";
}

PurchaseService& PurchaseService::Current() {
    std::unique_ptr<PurchaseService>& service = Installed();
    if (!service) {
        service = std::make_unique<LocalPurchaseService>();
    }
    return *service;
}

// The previous service is destroyed here, so references from Current end with it; after installing
// null, the next Current builds a new default.
void PurchaseService::Install(std::unique_ptr<PurchaseService> service) {
    Installed() = std::move(service);
}

// Without a living listener, or with a result other than Complete, nothing is confirmed and the
// transaction stays unfinished.
void PurchaseService::DeliverToListener(const PurchaseEvent& purchase) {
    auto listener = listener_.lock();
    if (listener && listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(purchase.transactionId);
    }
}

// The pointer leads into the list that Products() returns and is valid until that list changes, so
// it should not be stored. An unknown id gives null.
const PurchaseProduct* PurchaseService::FindProduct(std::string_view id) const {
    for (const PurchaseProduct& product : Products()) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

} // namespace engine
