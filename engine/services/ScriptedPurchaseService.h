// A purchase service for tests: its start, its purchases and its deliveries follow a script, on the
// engine's clock, and it records what the game asked of it.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/services/PurchaseService.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How a start goes: ready or failed after `latencySeconds` of unscaled time, or never answered.
struct ScriptedStartAnswer {
    enum class Outcome { Ready, Fail, Hang };
    Outcome outcome = Outcome::Ready;
    float latencySeconds = 0.0f;
    InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;

    static ScriptedStartAnswer Ready(float latencySeconds = 0.0f) { return {Outcome::Ready, latencySeconds}; }
    static ScriptedStartAnswer Fail(InitializationFailureReason why) { return {Outcome::Fail, 0.0f, why}; }
    static ScriptedStartAnswer Hang() { return {Outcome::Hang}; }
};
// How one purchase goes. A success delivers `deliveries` times the product `deliveredProductId`
// (empty: the product bought) under `transactionId` (empty: a new id).
struct ScriptedPurchaseAnswer {
    enum class Outcome { Succeed, Fail, FailWithDescription, Hang };
    Outcome outcome = Outcome::Succeed;
    float latencySeconds = 0.0f;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string deliveredProductId;
    std::string transactionId;
    int deliveries = 1;

    static ScriptedPurchaseAnswer Succeed(float latencySeconds = 0.0f, std::string transactionId = {},
                                          int deliveries = 1) {
        ScriptedPurchaseAnswer answer;
        answer.latencySeconds = latencySeconds;
        answer.transactionId = std::move(transactionId);
        answer.deliveries = deliveries;
        return answer;
    }
    // A success that delivers another product than the one bought.
    static ScriptedPurchaseAnswer Deliver(std::string productId, float latencySeconds = 0.0f) {
        ScriptedPurchaseAnswer answer = Succeed(latencySeconds);
        answer.deliveredProductId = std::move(productId);
        return answer;
    }
    static ScriptedPurchaseAnswer Fail(PurchaseFailureReason why, float latencySeconds = 0.0f) {
        ScriptedPurchaseAnswer answer;
        answer.outcome = Outcome::Fail;
        answer.reason = why;
        answer.latencySeconds = latencySeconds;
        return answer;
    }
    static ScriptedPurchaseAnswer Hang() {
        ScriptedPurchaseAnswer answer;
        answer.outcome = Outcome::Hang;
        return answer;
    }
};

class ScriptedPurchaseService : public Object, public PurchaseService {
public:
    using StartAnswer = ScriptedStartAnswer;
    using PurchaseAnswer = ScriptedPurchaseAnswer;

    // Starts take their answers in order, then `fallback` (ready at once).
    void ScriptStarts(std::vector<StartAnswer> answers, StartAnswer fallback = {});
    void ScriptPurchases(std::vector<PurchaseAnswer> answers, PurchaseAnswer fallback = {});
    // The products a ready store lists; by default every id it was started with, at "EUR 1.00".
    void SetProducts(std::vector<PurchaseProduct> products) { scriptedProducts_ = std::move(products); }
    // A transaction left unfinished by an earlier run: delivered after the next start is ready.
    void AddUnfinished(PurchaseEvent purchase) { unfinished_.push_back(std::move(purchase)); }
    // Delivers a transaction now (a late or repeated answer of the store).
    void Deliver(const PurchaseEvent& purchase);

    int StartCount() const { return startCount_; }
    const std::vector<std::string>& PurchaseRequests() const { return requests_; }
    const std::vector<PurchaseEvent>& Unfinished() const { return unfinished_; }
    const std::vector<std::string>& Confirmed() const { return confirmed_; }

    void Initialize(std::vector<std::string> productIds, std::weak_ptr<PurchaseListener> listener) override;
    const std::vector<PurchaseProduct>& Products() const override { return products_; }
    void InitiatePurchase(const PurchaseProduct& product) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;

private:
    template <class Answer> static Answer Next(std::deque<Answer>& answers, const Answer& fallback);
    Routine Start(StartAnswer answer, std::vector<std::string> productIds);
    Routine Purchase(PurchaseAnswer answer, PurchaseProduct product);

    std::deque<StartAnswer> starts_;
    StartAnswer startFallback_;
    std::deque<PurchaseAnswer> purchases_;
    PurchaseAnswer purchaseFallback_;
    std::optional<std::vector<PurchaseProduct>> scriptedProducts_;
    std::vector<PurchaseProduct> products_;
    std::vector<PurchaseEvent> unfinished_;
    std::vector<std::string> requests_;
    std::vector<std::string> confirmed_;
    int startCount_ = 0;
    int nextTransaction_ = 1;
};

} // namespace engine
