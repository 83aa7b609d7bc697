#include "engine/services/LocalPurchaseService.h"

#include "engine/codec/Json.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/storage/DataFiles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
struct SandboxProduct {
    std::string_view id;
    std::string_view price;
};
constexpr std::array<SandboxProduct, 6> kCatalogue = {{{"80diamonds", "USD 0.99"},
                                                       {"500diamonds", "USD 4.99"},
                                                       {"1200diamonds", "USD 9.99"},
                                                       {"2500diamonds", "USD 19.99"},
                                                       {"6500diamonds", "USD 49.99"},
                                                       {"14000diamonds", "USD 99.99"}}};
} // namespace

std::vector<PurchaseEvent> LocalPurchaseService::ReadUnfinished() {
    return ReadLedger().unfinished;
}

LocalPurchaseService::Ledger LocalPurchaseService::ReadLedger() {
    Ledger ledger;
    const AtomicFile::Content content = DataFiles::Read(kUnfinishedFile);
    if (content.status == AtomicFile::Status::Missing) {
        return ledger;
    }
    auto parsed = Json::Parse(content.bytes);
    if (content.status != AtomicFile::Status::Ok || !parsed.ok || !parsed.value.IsObject()) {
        Log::Error("[LocalPurchaseService] The unfinished transactions do not read; none are delivered");
        return ledger;
    }
    ledger.nextNumber = std::max<long long>(1, parsed.value["NEXT"].AsLong());
    for (const Json& entry : parsed.value["UNFINISHED"].Items()) {
        PurchaseEvent purchase{entry["PRODUCT"].Value(), entry["TRANSACTION"].Value()};
        if (!purchase.transactionId.empty()) {
            ledger.unfinished.push_back(std::move(purchase));
        }
    }
    return ledger;
}

bool LocalPurchaseService::WriteLedger(const Ledger& ledger) {
    Json unfinished = Json::MakeArray();
    for (const PurchaseEvent& purchase : ledger.unfinished) {
        Json entry = Json::MakeObject();
        entry.Set("PRODUCT", Json(purchase.productId));
        entry.Set("TRANSACTION", Json(purchase.transactionId));
        unfinished.Add(std::move(entry));
    }
    Json document = Json::MakeObject();
    document.Set("NEXT", Json::FromInt(ledger.nextNumber));
    document.Set("UNFINISHED", std::move(unfinished));
    return DataFiles::Write(kUnfinishedFile, document.ToText());
}

void LocalPurchaseService::Initialize(std::vector<std::string> productIds, std::weak_ptr<PurchaseListener> listener) {
    listener_ = std::move(listener);
    if (starting_) {
        return;
    }
    starting_ = true;
    Routines::Run(Start(std::move(productIds)), 0.0f, Ref<Object>(this));
}

Routine LocalPurchaseService::Start(std::vector<std::string> productIds) {
    co_await UnscaledSeconds{kStartSeconds};
    starting_ = false;
    products_.clear();
    for (const std::string& id : productIds) {
        auto sold = std::find_if(kCatalogue.begin(), kCatalogue.end(), [&](const auto& p) { return p.id == id; });
        if (sold != kCatalogue.end()) {
            products_.push_back({id, std::string(sold->price), true});
        }
    }
    auto listener = listener_.lock();
    if (!listener) {
        co_return;
    }
    listener->OnInitialized(*this);
    for (const PurchaseEvent& purchase : ReadUnfinished()) {
        DeliverToListener(purchase);
    }
}

void LocalPurchaseService::InitiatePurchase(const PurchaseProduct& product) {
    auto listener = listener_.lock();
    if (!listener) {
        return;
    }
    if (purchasing_) {
        listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    if (!FindProduct(product.id)) {
        listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    purchasing_ = true;
    Routines::Run(Purchase(product.id), 0.0f, Ref<Object>(this));
}

Routine LocalPurchaseService::Purchase(std::string productId) {
    co_await UnscaledSeconds{kPurchaseSeconds};
    purchasing_ = false;
    // The transaction is on disk before the game hears of it, so a kill from here on loses nothing.
    Ledger ledger = ReadLedger();
    PurchaseEvent purchase{productId, "sandbox-" + std::to_string(ledger.nextNumber++)};
    ledger.unfinished.push_back(purchase);
    if (!WriteLedger(ledger)) {
        if (auto listener = listener_.lock()) {
            listener->OnPurchaseFailed(PurchaseProduct{productId, {}, false},
                                       PurchaseFailureReason::PurchasingUnavailable);
        }
        co_return;
    }
    DeliverToListener(purchase);
}

void LocalPurchaseService::ConfirmPendingPurchase(const std::string& transactionId) {
    Ledger ledger = ReadLedger();
    const auto kept =
        std::erase_if(ledger.unfinished, [&](const PurchaseEvent& p) { return p.transactionId == transactionId; });
    if (kept > 0 && !WriteLedger(ledger)) {
        Log::Error("[LocalPurchaseService] A finished transaction could not be recorded; it comes again");
    }
}

} // namespace engine
