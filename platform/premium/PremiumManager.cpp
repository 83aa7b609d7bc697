/*
 * Carries a purchase from request to finished transaction. Initialize starts the service, and its
 * OnInitialized answer supplies the controller that BuyProductID needs. ProcessPurchase credits a
 * live wallet at once or holds the event for a routine that looks again each frame; both ways go
 * through Credit, which notes the id in awaitingSave_. SaveWritten later takes the id off that
 * list and confirms it. The lists are static, so service answers, routine and save work on the
 * same ones.
 */
#include "platform/premium/PremiumManager.h"

#include "engine/core/Saturating.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "platform/premium/IAPBuyer.h"
#include "platform/premium/PremiumWallet.h"

#include <algorithm>

namespace {
constexpr std::string_view kUnknownProductReason = "UnknownProduct";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

std::shared_ptr<PremiumManager> PremiumManager::instance;
engine::Ref<IAPBuyer> PremiumManager::buyerInstance;
engine::PurchaseService* PremiumManager::m_StoreController = nullptr;
std::map<std::string, engine::PurchaseProduct> PremiumManager::loadedProducts;
bool PremiumManager::starting_ = false;
std::vector<engine::PurchaseEvent> PremiumManager::held_;
std::vector<std::string> PremiumManager::awaitingSave_;

void PremiumManager::Initialize() {
    if (IsInitialized()) {
        return;
    }
    if (starting_) {
        // A second listener would hear every purchase again.
        engine::Log::Info("[PremiumManager] The purchase service is still starting");
        return;
    }
    instance = std::make_shared<PremiumManager>();
    for (const Pack& pack : packs) {
        instance->registeredProducts.emplace_back(pack.id);
    }
    // Raised before the call: if the service reported a failure from inside Initialize, raising it
    // afterwards would block every later start.
    starting_ = true;
    engine::PurchaseService::Current().Initialize(instance->registeredProducts, instance);
}

void PremiumManager::Reset() {
    instance.reset();
    buyerInstance = engine::Ref<IAPBuyer>();
    m_StoreController = nullptr;
    loadedProducts.clear();
    starting_ = false;
    held_.clear();
    awaitingSave_.clear();
}

std::optional<int> PremiumManager::DiamondsOf(std::string_view productId) {
    for (const Pack& pack : packs) {
        if (pack.id == productId) {
            return pack.diamonds;
        }
    }
    return std::nullopt;
}

void PremiumManager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    // Both refusals here are only logged; buyerInstance stays as it is.
    const engine::PurchaseProduct* product = m_StoreController->FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        engine::Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    engine::Log::Info("Purchasing product asychronously: '" + productId + "'");
    m_StoreController->InitiatePurchase(*product);
}

void PremiumManager::OnInitialized(engine::PurchaseService& store) {
    engine::Log::Info("OnInitialized: PASS");
    starting_ = false;
    m_StoreController = &store;
    // A second ready answer must not leave products of the earlier one behind.
    loadedProducts.clear();
    for (const engine::PurchaseProduct& product : store.Products()) {
        if (product.id.empty()) {
            continue;
        }
        loadedProducts[product.id] = product;
        engine::Log::Info("[PremiumManager] Product " + product.id + ": " + product.localizedPriceString);
    }
}

void PremiumManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
    starting_ = false;
    engine::Log::Info("OnInitializeFailed InitializationFailureReason:" + std::string(engine::ReasonName(reason)));
}

void PremiumManager::OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) {
    starting_ = false;
    engine::Log::Error("OnInitializeFailed InitializationFailureReason:" + std::string(engine::ReasonName(reason)) +
                       " " + message);
}

// While the box waits for 500diamonds, an answer for 80diamonds gives null here, so the box goes
// on waiting.
IAPBuyer* PremiumManager::BuyerOf(const std::string& productId) {
    IAPBuyer* buyer = buyerInstance.get();
    return buyer && buyer->productID == productId ? buyer : nullptr;
}

engine::PurchaseProcessingResult PremiumManager::ProcessPurchase(const engine::PurchaseEvent& purchase) {
    const std::optional<int> diamonds = DiamondsOf(purchase.productId);
    if (!diamonds) {
        // Not one of ours: nothing is credited, and the transaction stays with the service.
        engine::Log::Error("[PremiumManager] The purchase of the unknown product '" + purchase.productId +
                           "' credits nothing and stays unfinished");
        // Whichever box is waiting hears this, without the product check of BuyerOf.
        if (IAPBuyer* buyer = buyerInstance.get()) {
            buyerInstance = engine::Ref<IAPBuyer>();
            buyer->FailedPurchase(purchase.productId, std::string(kUnknownProductReason));
        }
        return engine::PurchaseProcessingResult::Pending;
    }
    PremiumWallet* wallet = PremiumWallet::Current();
    if (!wallet || !wallet->IsLive()) {
        // The box gets no answer on this path, since nothing is in a wallet yet.
        Hold(purchase);
        return engine::PurchaseProcessingResult::Pending;
    }
    const Credited credited = Credit(*wallet, purchase, *diamonds);
    if (IAPBuyer* buyer = BuyerOf(purchase.productId)) {
        // Dropped before the box is called, so a request it might register from inside the call is
        // not wiped afterwards.
        buyerInstance = engine::Ref<IAPBuyer>();
        // The box says complete only for diamonds it has just put in the wallet.
        if (credited.now) {
            buyer->SuccessfulPurchase();
        } else {
            buyer->FailedPurchase(purchase.productId,
                                  std::string(engine::ReasonName(engine::PurchaseFailureReason::DuplicateTransaction)));
        }
    }
    return credited.result;
}

PremiumManager::Credited PremiumManager::Credit(PremiumWallet& wallet, const engine::PurchaseEvent& purchase,
                                                int diamonds) {
    // Guards against a transaction delivered again. Until its save is written the answer is
    // Pending with nothing added; once SaveWritten has taken the id off the list, or in a later
    // run whose save holds it, the answer is Complete.
    if (wallet.HasCredited(purchase.transactionId)) {
        engine::Log::Info("[PremiumManager] Transaction " + purchase.transactionId + " was credited already");
        // Finished once the save that holds its credit is written.
        return {Contains(awaitingSave_, purchase.transactionId) ? engine::PurchaseProcessingResult::Pending
                                                                : engine::PurchaseProcessingResult::Complete,
                false};
    }
    // Stops at the top of the range: 2147483600 diamonds plus 80 gives 2147483647, not a negative
    // sum.
    wallet.SetDiamonds(engine::SaturatingAdd(wallet.Diamonds(), diamonds));
    wallet.RecordPurchasedDiamonds(diamonds, purchase.transactionId);
    // Set before the save below, so that the stored text holds the diamonds and the id together.
    // Diamonds without the id would be added again on the next delivery.
    wallet.MarkCredited(purchase.transactionId);
    // Listed before Save, because SaveWritten skips an id it does not find here and the
    // transaction would then wait for another save.
    awaitingSave_.push_back(purchase.transactionId);
    engine::Log::Info("[PremiumManager] Credited " + std::to_string(diamonds) + " diamonds (" + purchase.productId +
                      ", transaction " + purchase.transactionId + ")");
    if (wallet.MaySave()) {
        wallet.Save();
    }
    // A new credit is never Complete here, even after a successful Save: finishing belongs to
    // SaveWritten. Where MaySave is false, the id stays listed for a later save.
    return {engine::PurchaseProcessingResult::Pending, true};
}

void PremiumManager::SaveWritten(const std::vector<std::string>& transactions) {
    for (const std::string& transactionId : transactions) {
        // One an earlier save's answer has finished already is not confirmed twice.
        const auto waiting = std::find(awaitingSave_.begin(), awaitingSave_.end(), transactionId);
        if (waiting == awaitingSave_.end()) {
            continue;
        }
        awaitingSave_.erase(waiting);
        // Without a ready service the id still leaves the list. A later delivery then gets
        // Complete from Credit, provided the live playthrough holds the id.
        if (m_StoreController) {
            m_StoreController->ConfirmPendingPurchase(transactionId);
        }
    }
}

void PremiumManager::Hold(const engine::PurchaseEvent& purchase) {
    const bool known = std::any_of(held_.begin(), held_.end(), [&](const engine::PurchaseEvent& p) {
        return p.transactionId == purchase.transactionId;
    });
    if (known) {
        return;
    }
    engine::Log::Info("[PremiumManager] Transaction " + purchase.transactionId + " waits for a live game");
    held_.push_back(purchase);
    // Only the step from empty to one starts the routine. A second purchase joins the list that
    // the running routine will take as a whole.
    if (held_.size() == 1) {
        engine::Routines::Run(CreditHeldWhenLive());
    }
}

engine::Routine PremiumManager::CreditHeldWhenLive() {
    for (;;) {
        // Fetched anew each round, since the installed wallet can change between frames.
        PremiumWallet* wallet = PremiumWallet::Current();
        // Reset may have emptied the list while the routine slept; it then ends instead of waiting
        // for a wallet.
        if (held_.empty()) {
            co_return;
        }
        if (wallet && wallet->IsLive()) {
            std::vector<engine::PurchaseEvent> purchases;
            // Emptied before crediting, so a purchase held during the loop starts a new routine
            // and does not change the list being walked.
            purchases.swap(held_);
            for (const engine::PurchaseEvent& purchase : purchases) {
                // The dereference relies on ProcessPurchase turning unknown products away before
                // Hold. These events were already answered with Pending, so a Complete result
                // needs an explicit confirmation; a fresh credit is left to SaveWritten.
                if (Credit(*wallet, purchase, *DiamondsOf(purchase.productId)).result ==
                        engine::PurchaseProcessingResult::Complete &&
                    m_StoreController) {
                    m_StoreController->ConfirmPendingPurchase(purchase.transactionId);
                }
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void PremiumManager::OnPurchaseFailed(const engine::PurchaseProduct& product, engine::PurchaseFailureReason reason) {
    engine::Log::Error("[PremiumManager] Purchase of " + product.id +
                       " failed: " + std::string(engine::ReasonName(reason)));
    if (IAPBuyer* buyer = BuyerOf(product.id)) {
        buyerInstance = engine::Ref<IAPBuyer>();
        buyer->FailedPurchase(product.id, std::string(engine::ReasonName(reason)));
    }
}

// Logs only: the box is answered by the overload that takes a reason.
void PremiumManager::OnPurchaseFailed(const engine::PurchaseProduct& product, const std::string& description) {
    engine::Log::Error("[PremiumManager] Purchase of " + product.id + " failed: " + description);
}
