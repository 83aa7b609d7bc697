/*
 * Keeps the installed wallet as a plain pointer; installing null leaves none.
 */
#include "platform/premium/PremiumWallet.h"

PremiumWallet* PremiumWallet::current_ = nullptr;

PremiumWallet* PremiumWallet::Current() {
    return current_;
}

void PremiumWallet::Install(PremiumWallet* wallet) {
    current_ = wallet;
}
