// The game's one listener of the in-app purchase service: it registers the six diamond packs, starts the
// service, sends purchase requests and credits each completed purchase to the live playthrough.
//
// Every transaction is credited once: the playthrough keeps the ids it was credited with, and a transaction
// is finished with the service only after a save holding its credit has been written, so a kill at any
// moment neither loses nor doubles diamonds. A purchase delivered before a playthrough is live waits and
// goes to the first live one.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/services/PurchaseService.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IAPBuyer;
class PremiumWallet;

class PremiumManager : public engine::PurchaseListener {
public:
    static constexpr std::string_view premium_id_diamonds_80 = "80diamonds";
    static constexpr std::string_view premium_id_diamonds_500 = "500diamonds";
    static constexpr std::string_view premium_id_diamonds_1200 = "1200diamonds";
    static constexpr std::string_view premium_id_diamonds_2500 = "2500diamonds";
    static constexpr std::string_view premium_id_diamonds_6500 = "6500diamonds";
    static constexpr std::string_view premium_id_diamonds_14000 = "14000diamonds";
    struct Pack {
        std::string_view id;
        int diamonds;
    };
    // The packs in registration order.
    static constexpr std::array<Pack, 6> packs = {{{premium_id_diamonds_80, 80},
                                                   {premium_id_diamonds_500, 500},
                                                   {premium_id_diamonds_1200, 1200},
                                                   {premium_id_diamonds_2500, 2500},
                                                   {premium_id_diamonds_6500, 6500},
                                                   {premium_id_diamonds_14000, 14000}}};

    // The listener handed to the service; none until Initialize.
    static std::shared_ptr<PremiumManager> instance;
    // The box waiting for the answer to the request in flight.
    static engine::Ref<IAPBuyer> buyerInstance;
    // The service once it is ready.
    static engine::PurchaseService* m_StoreController;
    // The products of the ready service by id; the store reads their price texts.
    static std::map<std::string, engine::PurchaseProduct> loadedProducts;

    // The consumables this listener registered, in registration order.
    std::vector<std::string> registeredProducts;

    static bool IsInitialized() { return m_StoreController != nullptr; }
    // Starts the service unless it is ready or a start is still under way.
    static void Initialize();
    static void BuyProductID(const std::string& productId);
    // The diamonds of a pack; none for any other id.
    static std::optional<int> DiamondsOf(std::string_view productId);
    // The transactions credited to the live playthrough that no stored save holds yet: a save text made now
    // holds their credit.
    static std::vector<std::string> AwaitingSave() { return awaitingSave_; }
    // Called by the save once a save whose text was made when AwaitingSave gave `transactions` is stored:
    // those are finished with the service. Credits made after that text wait for a later save.
    static void SaveWritten(const std::vector<std::string>& transactions);
    // Forgets the service, the listener and every waiting purchase (a new service is being installed).
    static void Reset();

    void OnInitialized(engine::PurchaseService& store) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const engine::PurchaseProduct& product, engine::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const engine::PurchaseProduct& product, const std::string& description) override;

private:
    struct Credited {
        engine::PurchaseProcessingResult result;
        // False when the playthrough held the transaction already: nothing was added.
        bool now;
    };
    static Credited Credit(PremiumWallet& wallet, const engine::PurchaseEvent& purchase, int diamonds);
    // Purchases delivered while no playthrough is live go to the first one that is.
    static void Hold(const engine::PurchaseEvent& purchase);
    static engine::Routine CreditHeldWhenLive();
    // The box hears only the answers for the product it is buying.
    static IAPBuyer* BuyerOf(const std::string& productId);

    static bool starting_;
    static std::vector<engine::PurchaseEvent> held_;
    // Credited transactions that the next save finishes.
    static std::vector<std::string> awaitingSave_;
};
