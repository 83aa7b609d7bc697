/*
 * Creates the shared store object on the first call and copies the product ids into it; later
 * calls keep both.
 */
#include "platform/PremiumManager.h"

std::shared_ptr<PremiumManager> PremiumManager::instance;

void PremiumManager::Initialize() {
    if (instance) {
        return;
    }
    instance = std::make_shared<PremiumManager>();
    instance->registeredProducts.assign(productIds.begin(), productIds.end());
}
