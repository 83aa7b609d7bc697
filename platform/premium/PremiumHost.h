// The screen that opened the diamond store in its own place rather than as a modal: leaving the store
// gives that screen back. The map controller installs itself while it lives; none elsewhere.
#pragma once

class PremiumHost {
public:
    virtual ~PremiumHost() = default;

    // Fades the store out and removes it.
    virtual void ClosePremium() = 0;

    // The host installed now; none outside the map scene.
    static PremiumHost* Current();
    static void Install(PremiumHost* host);
    // Removes `host` when it is the one installed.
    static void Uninstall(PremiumHost* host);

private:
    static PremiumHost* current_;
};
