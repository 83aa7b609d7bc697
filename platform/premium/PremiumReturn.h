// A screen that opens the diamond store over itself and wants to hear when the store's exit is pressed
// (to show diamonds bought there at once).
#pragma once

class PremiumReturn {
public:
    virtual ~PremiumReturn() = default;
    virtual void ReturnFromPremium() = 0;
};
