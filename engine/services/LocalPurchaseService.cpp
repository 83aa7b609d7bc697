/*
 * Simulates a store whose purchases survive a restart. Initialize starts a routine that fills the
 * product list, tells the listener, and then delivers what the ledger file still holds;
 * InitiatePurchase starts one that records a new transaction in the ledger and then delivers it. A
 * transaction leaves the ledger through ConfirmPendingPurchase, which DeliverToListener calls when
 * the listener reports it complete. The ledger is read from disk for each operation and not
 * cached, so the file is the one record of what is unfinished.
 */
#include "engine/services/LocalPurchaseService.h"

#include "engine/codec/Json.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/storage/DataFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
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

// A missing file is an empty ledger, the normal state before the first purchase. A file that
// cannot be read also gives an empty ledger, but with an error logged. Text that was read but is
// not a JSON object goes through SalvageUnfinished.
LocalPurchaseService::Ledger LocalPurchaseService::ReadLedger() {
    Ledger ledger;
    const AtomicFile::Content content = DataFiles::Read(kUnfinishedFile);
    if (content.status == AtomicFile::Status::Missing) {
        return ledger;
    }
    auto parsed = Json::Parse(content.bytes);
    if (content.status == AtomicFile::Status::Ok && parsed.ok && parsed.value.IsObject()) {
        for (const Json& entry : parsed.value["UNFINISHED"].Items()) {
            PurchaseEvent purchase{entry["PRODUCT"].Value(), entry["TRANSACTION"].Value()};
            // An entry without a transaction id is dropped, since ConfirmPendingPurchase finds
            // entries by that id and could not single it out.
            if (!purchase.transactionId.empty()) {
                ledger.unfinished.push_back(std::move(purchase));
            }
        }
        return ledger;
    }
    if (content.status != AtomicFile::Status::Ok) {
        Log::Error("[LocalPurchaseService] The unfinished transactions do not read; none are delivered");
        return ledger;
    }
    // A damaged ledger still names the transactions it holds: they are delivered, the damaged text is kept
    // aside and a clean ledger replaces it, so the next read finds it whole.
    ledger.unfinished = SalvageUnfinished(content.bytes);
    // The damaged text is copied aside before WriteLedger replaces the file it came from.
    DataFiles::Write(kDamagedFile, content.bytes);
    Log::Error("[LocalPurchaseService] The unfinished transactions are damaged (kept as " + std::string(kDamagedFile) +
               "); " + std::to_string(ledger.unfinished.size()) + " read from it are delivered");
    WriteLedger(ledger);
    return ledger;
}

// Searches the raw text instead of parsing it, so a broken part costs just the entries it touches.
// For example, in {"UNFINISHED":[{"PRODUCT":"80diamonds","TRANSACTION":"t1"},{"PRODUCT":"500d the
// first entry is recovered whole, while the second has no transaction id and is skipped.
std::vector<PurchaseEvent> LocalPurchaseService::SalvageUnfinished(const std::string& text) {
    // The text of `key`'s value in one entry, when it is a whole string without escapes.
    const auto valueOf = [](std::string_view entry, std::string_view key) -> std::optional<std::string> {
        std::string quoted(1, '"');
        quoted.append(key).push_back('"');
        const std::size_t at = entry.find(quoted);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        // The search resumes after the key and its two quotes, hence the size plus 2.
        std::size_t next = entry.find_first_not_of(" \t\r\n", at + key.size() + 2);
        if (next == std::string_view::npos || entry[next] != ':') {
            return std::nullopt;
        }
        next = entry.find_first_not_of(" \t\r\n", next + 1);
        if (next == std::string_view::npos || entry[next] != '"') {
            return std::nullopt;
        }
        // Stops at whichever comes first, a quote or a backslash. A backslash means an escape,
        // which is not decoded here, and finding neither means the text was cut off inside the
        // value; both reject the value so that no altered id is delivered.
        const std::size_t close = entry.find_first_of("\"\\", next + 1);
        if (close == std::string_view::npos || entry[close] != '"') {
            return std::nullopt;
        }
        return std::string(entry.substr(next + 1, close - next - 1));
    };
    std::vector<PurchaseEvent> found;
    const std::string_view all(text);
    // Starting at index 1 passes over the brace that opens the whole document, so each brace found
    // should open an entry.
    for (std::size_t open = all.find('{', 1); open != std::string_view::npos; open = all.find('{', open + 1)) {
        // Without a closing brace, find gives npos and the count becomes huge; substr limits it to
        // the end of the text, so a cut-off last entry is still examined.
        const std::string_view entry = all.substr(open, all.find('}', open) - open);
        const auto transaction = valueOf(entry, "TRANSACTION");
        if (transaction && !transaction->empty()) {
            // A transaction whose product is illegible is still delivered, with an empty product
            // id.
            found.push_back({valueOf(entry, "PRODUCT").value_or(""), *transaction});
        }
    }
    return found;
}

std::string LocalPurchaseService::NewTransactionId() {
    // Random, not counted: a counter starts again when its file is lost, and a save carried to another
    // data folder or device already lists the ids it would give.
    std::random_device entropy;
    std::string id = "sandbox-";
    constexpr std::string_view kDigits = "0123456789abcdef";
    for (int word = 0; word < 4; ++word) {
        // Each word gives eight hex digits, lowest four bits first: 0x1A becomes "a1000000". Four
        // words make 32 digits, or 128 bits, after the prefix.
        std::uint32_t bits = entropy();
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) {
            id += kDigits[bits & 0xF];
        }
    }
    return id;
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
    document.Set("UNFINISHED", std::move(unfinished));
    return DataFiles::Write(kUnfinishedFile, document.ToText());
}

void LocalPurchaseService::Initialize(std::vector<std::string> productIds, std::weak_ptr<PurchaseListener> listener) {
    listener_ = std::move(listener);
    // While a start is still waiting, another call replaces the listener but not the product ids:
    // those of the first call are used.
    if (starting_) {
        return;
    }
    starting_ = true;
    Routines::Run(Start(std::move(productIds)), 0.0f, Ref<Object>(this));
}

// The ids are taken by value because the routine goes on after Initialize has returned.
Routine LocalPurchaseService::Start(std::vector<std::string> productIds) {
    co_await UnscaledSeconds{kStartSeconds};
    starting_ = false;
    products_.clear();
    for (const std::string& id : productIds) {
        auto sold = std::find_if(kCatalogue.begin(), kCatalogue.end(), [&](const auto& p) { return p.id == id; });
        // Ids that the catalogue does not hold are left out of the products, so InitiatePurchase
        // answers them with ProductUnavailable.
        if (sold != kCatalogue.end()) {
            products_.push_back({id, std::string(sold->price), true});
        }
    }
    auto listener = listener_.lock();
    if (!listener) {
        co_return;
    }
    // The listener hears of the initialization before any old transaction reaches it. The loop
    // below walks a copy of the ledger, so a confirmation that rewrites the file during delivery
    // does not disturb it.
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
    // This also turns down purchases made before Start has filled the products.
    if (!FindProduct(product.id)) {
        listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    purchasing_ = true;
    Routines::Run(Purchase(product.id), 0.0f, Ref<Object>(this));
}

Routine LocalPurchaseService::Purchase(std::string productId) {
    co_await UnscaledSeconds{kPurchaseSeconds};
    // Cleared before the listener is called, so that it can begin another purchase from within its
    // callback.
    purchasing_ = false;
    // The transaction is on disk before the game hears of it, so a kill from here on loses nothing.
    Ledger ledger = ReadLedger();
    PurchaseEvent purchase{productId, NewTransactionId()};
    ledger.unfinished.push_back(purchase);
    // If the ledger cannot be written, the purchase is reported as failed and not delivered, as
    // nothing on disk would bring it back after a restart.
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
    // erase_if returns the number of entries removed, so an unknown or already confirmed id gives
    // 0 and the file is not rewritten.
    const auto kept =
        std::erase_if(ledger.unfinished, [&](const PurchaseEvent& p) { return p.transactionId == transactionId; });
    if (kept > 0 && !WriteLedger(ledger)) {
        Log::Error("[LocalPurchaseService] A finished transaction could not be recorded; it comes again");
    }
}

} // namespace engine
