// The progress box that the diamond store shows while a real-money purchase runs: it starts the purchase
// service when needed and waits for it with a visible second count (at most 20), sends the request,
// waits for the answer (at most 30 seconds) and tells the store of a success, or shows the failure with
// its dismiss button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class VelkPremium;

class IAPBuyer : public engine::Behaviour<IAPBuyer> {
public:
    static constexpr int kStartWaitSteps = 20;
    static constexpr int kAnswerWaitSteps = 30;

    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> IAPDismissButton;
    bool attemptingPurchase = false;
    std::string productID;
    bool attemptingToInitialize = false;
    float timer = 0.0f;
    int initializationAttempts = 0;
    bool failedToInitialize = false;
    bool attemptingToBuyProductViaHelper = false;
    int helperPurchaseAttempts = 0;
    bool helperPurchaseTimedOut = false;
    engine::Ref<VelkPremium> storeInstance;

    void AttemptPurchase(const std::string& productId, VelkPremium& store);
    void Update() override;
    void SuccessfulPurchase();
    void FailedPurchase(const std::string& product, const std::string& reason);
    void IAPDismissButtonPressed();

private:
    void SetLabel(const std::string& text);
    void ShowDismiss(bool shown);
    // Adds the frame time; true once a whole second has passed (the timer then starts again).
    bool SecondPassed();
    bool Answerable() const { return attemptingPurchase && !productID.empty() && attemptingToBuyProductViaHelper; }
    void EndPurchase();
};
