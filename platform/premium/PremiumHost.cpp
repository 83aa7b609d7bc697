/*
 * Keeps the installed host as a plain pointer; an uninstall by a host already replaced leaves its
 * successor in place.
 */
#include "platform/premium/PremiumHost.h"

PremiumHost* PremiumHost::current_ = nullptr;

PremiumHost* PremiumHost::Current() {
    return current_;
}

void PremiumHost::Install(PremiumHost* host) {
    current_ = host;
}

void PremiumHost::Uninstall(PremiumHost* host) {
    if (current_ == host) {
        current_ = nullptr;
    }
}
