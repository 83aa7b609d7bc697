// The diamond store's link to the platform's in-app purchases: the six consumable diamond packs. No purchase
// service exists on this platform yet, so starting it only registers the packs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PremiumManager {
public:
    // The product ids in registration order.
    static constexpr std::array<std::string_view, 6> productIds = {"80diamonds",   "500diamonds",  "1200diamonds",
                                                                   "2500diamonds", "6500diamonds", "14000diamonds"};

    // The one store service object; none until Initialize.
    static std::shared_ptr<PremiumManager> instance;

    // The packs registered with the service, as consumables, in registration order.
    std::vector<std::string> registeredProducts;

    // Creates the store service and registers the packs; nothing when it exists already.
    static void Initialize();
};
