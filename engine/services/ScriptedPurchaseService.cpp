/*
 * Plays a store for tests: a start or purchase request takes the next scripted answer, and a
 * routine on the unscaled clock turns it into listener calls. Initialize stores the listener that
 * Start and Purchase lock later, so without it a purchase reports nothing. A successful purchase
 * joins the unfinished list before its delivery and stays there until ConfirmPendingPurchase
 * removes it. Whatever is still unfinished is delivered again after the next successful start.
 */
#include "engine/services/ScriptedPurchaseService.h"

#include "engine/routine/Routines.h"

#include <algorithm>
#include <utility>

namespace engine {

template <class Answer> Answer ScriptedPurchaseService::Next(std::deque<Answer>& answers, const Answer& fallback) {
    if (answers.empty()) {
        return fallback;
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

void ScriptedPurchaseService::ScriptStarts(std::vector<StartAnswer> answers, StartAnswer fallback) {
    starts_.assign(answers.begin(), answers.end());
    startFallback_ = fallback;
}

void ScriptedPurchaseService::ScriptPurchases(std::vector<PurchaseAnswer> answers, PurchaseAnswer fallback) {
    purchases_.assign(answers.begin(), answers.end());
    purchaseFallback_ = std::move(fallback);
}

void ScriptedPurchaseService::Initialize(std::vector<std::string> productIds,
                                         std::weak_ptr<PurchaseListener> listener) {
    ++startCount_;
    listener_ = std::move(listener);
    StartAnswer answer = Next(starts_, startFallback_);
    // A hanging start has already been counted and has used up its answer; it just runs no
    // routine, so the listener hears nothing.
    if (answer.outcome != StartAnswer::Outcome::Hang) {
        Routines::Run(Start(answer, std::move(productIds)), 0.0f, Ref<Object>(this));
    }
}

Routine ScriptedPurchaseService::Start(StartAnswer answer, std::vector<std::string> productIds) {
    co_await UnscaledSeconds{answer.latencySeconds};
    // Locked only after the wait: a listener destroyed meanwhile ends the routine quietly, and one
    // set by a second Initialize receives this answer too.
    auto listener = listener_.lock();
    if (!listener) {
        co_return;
    }
    if (answer.outcome == StartAnswer::Outcome::Fail) {
        listener->OnInitializeFailed(answer.reason, "scripted failure");
        co_return;
    }
    // A scripted empty list still counts as set, so a store without products can be played.
    if (scriptedProducts_) {
        products_ = *scriptedProducts_;
    } else {
        products_.clear();
        for (std::string& id : productIds) {
            products_.push_back({std::move(id), "EUR 1.00", true});
        }
    }
    listener->OnInitialized(*this);
    // Loops over a copy, since a listener that confirms during delivery erases from unfinished_
    // and would invalidate the iterators.
    for (const PurchaseEvent& purchase : std::vector<PurchaseEvent>(unfinished_)) {
        Deliver(purchase);
    }
}

void ScriptedPurchaseService::InitiatePurchase(const PurchaseProduct& product) {
    requests_.push_back(product.id);
    PurchaseAnswer answer = Next(purchases_, purchaseFallback_);
    if (answer.outcome != PurchaseAnswer::Outcome::Hang) {
        Routines::Run(Purchase(std::move(answer), product), 0.0f, Ref<Object>(this));
    }
}

Routine ScriptedPurchaseService::Purchase(PurchaseAnswer answer, PurchaseProduct product) {
    co_await UnscaledSeconds{answer.latencySeconds};
    auto listener = listener_.lock();
    if (!listener) {
        co_return;
    }
    switch (answer.outcome) {
    case PurchaseAnswer::Outcome::Fail:
        listener->OnPurchaseFailed(product, answer.reason);
        co_return;
    case PurchaseAnswer::Outcome::FailWithDescription:
        listener->OnPurchaseFailed(product, std::string("scripted failure"));
        co_return;
    default:
        break;
    }
    // With both ids empty, buying "gems" first gives product "gems" under "scripted-1", then
    // "scripted-2"; a scripted id does not advance the counter.
    PurchaseEvent purchase{answer.deliveredProductId.empty() ? product.id : answer.deliveredProductId,
                           answer.transactionId.empty() ? "scripted-" + std::to_string(nextTransaction_++)
                                                        : answer.transactionId};
    if (std::none_of(unfinished_.begin(), unfinished_.end(),
                     [&](const PurchaseEvent& p) { return p.transactionId == purchase.transactionId; })) {
        unfinished_.push_back(purchase);
    }
    // With 2 deliveries the second is sent even if the first was confirmed; with 0 the purchase
    // waits in unfinished_ for the next start.
    for (int i = 0; i < answer.deliveries; ++i) {
        Deliver(purchase);
    }
}

void ScriptedPurchaseService::Deliver(const PurchaseEvent& purchase) {
    DeliverToListener(purchase);
}

void ScriptedPurchaseService::ConfirmPendingPurchase(const std::string& transactionId) {
    const auto removed =
        std::erase_if(unfinished_, [&](const PurchaseEvent& p) { return p.transactionId == transactionId; });
    // An unknown or already confirmed id is not recorded.
    if (removed > 0) {
        confirmed_.push_back(transactionId);
    }
}

} // namespace engine
