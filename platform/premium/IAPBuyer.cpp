/*
 * Drives one purchase as a sequence of waits that Update advances frame by frame. AttemptPurchase
 * sets the state; Update then waits for PremiumManager to be initialized, hands over the product
 * and counts steps of about a second until an answer comes. SuccessfulPurchase or FailedPurchase
 * ends the attempt, and running out of steps in either wait stops it and shows the dismiss button.
 * The store reference is kept until success or dismissal is reported through it.
 */
#include "platform/premium/IAPBuyer.h"

#include "engine/core/Time.h"
#include "platform/premium/PremiumManager.h"
#include "platform/premium/PremiumText.h"
#include "platform/premium/VelkPremium.h"

void IAPBuyer::SetLabel(const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void IAPBuyer::ShowDismiss(bool shown) {
    if (IAPDismissButton) {
        IAPDismissButton->SetActive(shown);
    }
}

void IAPBuyer::AttemptPurchase(const std::string& productId, VelkPremium& store) {
    productID = productId;
    storeInstance = engine::Ref<VelkPremium>(&store);
    SetLabel(PremiumText::Line(71));
    attemptingPurchase = true;
    // The flags and counters of an earlier attempt are reset, since a leftover
    // `failedToInitialize` would make Update return at once.
    timer = 0.0f;
    initializationAttempts = 0;
    helperPurchaseAttempts = 0;
    failedToInitialize = false;
    helperPurchaseTimedOut = false;
    attemptingToBuyProductViaHelper = false;
    ShowDismiss(false);
    if (!PremiumManager::IsInitialized()) {
        SetLabel(PremiumText::Line(72));
        attemptingToInitialize = true;
        PremiumManager::Initialize();
    } else {
        attemptingToInitialize = false;
    }
}

bool IAPBuyer::SecondPassed() {
    timer += engine::Time::deltaTime();
    if (timer < 1.0f) {
        return false;
    }
    // Starting again from 0 drops the excess: a frame of 2.5 seconds counts as one step, so a wait
    // of n steps lasts at least n seconds.
    timer = 0.0f;
    return true;
}

void IAPBuyer::Update() {
    if (failedToInitialize || !attemptingPurchase || productID.empty()) {
        return;
    }
    if (attemptingToBuyProductViaHelper) {
        if (helperPurchaseTimedOut || !SecondPassed()) {
            return;
        }
        ++helperPurchaseAttempts;
        SetLabel(PremiumText::Line(77, helperPurchaseAttempts));
        if (helperPurchaseAttempts >= kAnswerWaitSteps) {
            initializationAttempts = 0;
            helperPurchaseAttempts = 0;
            // This flag also serves the answer timeout, because the guard at the top of Update
            // tests it; `attemptingPurchase` and `productID` stay set, unlike after EndPurchase.
            failedToInitialize = true;
            helperPurchaseTimedOut = true;
            SetLabel(PremiumText::Line(78));
            ShowDismiss(true);
        }
        return;
    }
    if (attemptingToInitialize) {
        if (!SecondPassed()) {
            return;
        }
        if (PremiumManager::IsInitialized()) {
            attemptingToInitialize = false;
            SetLabel(PremiumText::Line(74));
            // The purchase itself starts on the next frame, when neither wait flag is set.
            return;
        }
        ++initializationAttempts;
        SetLabel(PremiumText::Line(73, initializationAttempts));
        if (initializationAttempts >= kStartWaitSteps) {
            initializationAttempts = 0;
            failedToInitialize = true;
            SetLabel(PremiumText::Line(75));
            ShowDismiss(true);
        }
        return;
    }
    SetLabel(PremiumText::Line(76));
    timer = 0.0f;
    // The buyer is registered before the request goes out, so an answer has a receiver from the
    // start.
    PremiumManager::buyerInstance = engine::Ref<IAPBuyer>(this);
    PremiumManager::BuyProductID(productID);
    attemptingToBuyProductViaHelper = true;
}

void IAPBuyer::EndPurchase() {
    attemptingPurchase = false;
    attemptingToBuyProductViaHelper = false;
    productID.clear();
}

void IAPBuyer::SuccessfulPurchase() {
    if (!Answerable()) {
        return;
    }
    SetLabel(PremiumText::Line(80));
    EndPurchase();
    if (VelkPremium* store = storeInstance.get()) {
        // The member is cleared before the call, so the store is told once and a later press of
        // the dismiss button does nothing.
        storeInstance = engine::Ref<VelkPremium>();
        store->IAPPurchaseWasSuccessful();
    }
}

void IAPBuyer::FailedPurchase(const std::string&, const std::string& reason) {
    if (!Answerable()) {
        return;
    }
    SetLabel(PremiumText::Line(79) + reason);
    // EndPurchase leaves `storeInstance` alone, and the dismiss button shown next needs it to
    // reach the store.
    EndPurchase();
    ShowDismiss(true);
}

void IAPBuyer::IAPDismissButtonPressed() {
    if (VelkPremium* store = storeInstance.get()) {
        storeInstance = engine::Ref<VelkPremium>();
        store->DismissIAPScreen();
    }
}
