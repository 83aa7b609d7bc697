// The gold shop's desktop edition: the keys start on a category's first item, the list follows the
// pressed item, and the buy box opens with the cursor on its buy button. The premium store is not sold
// on the desktop, so the wallet button does nothing there.
#include "battle/BattleScreens.h"
#include "engine/ui/Button.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkShop.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

void VelkShop::KeysOnFirstSlot() {
    if (!Edition::IsDesktop()) {
        return;
    }
    const std::vector<engine::GameObject*> slots = ItemSlots();
    if (!slots.empty()) {
        if (auto* button = slots.front()->GetComponent<engine::Button>()) {
            button->Press();
        }
    }
}

void VelkShop::ScrollToSlot(engine::GameObject& slot) {
    if (Edition::IsDesktop() && itemScroll) {
        ItemScreenUi::ScrollToShow(*itemScroll, slot, 0);
    }
}

void VelkShop::KeysOnBuyButton() {
    if (!Edition::IsDesktop() || !buyBox) {
        return;
    }
    if (engine::GameObject* buy = BattleScreens::FindObject(*buyBox, "BuyButton")) {
        VelkSteam::SetCursor("shop_buy_button", &buy->transform(), -120, 0, "yellow");
    }
}

bool VelkShop::WalletOpensStore() {
    return !Edition::IsDesktop();
}
