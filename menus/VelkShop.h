// The gold shop (template "Velk/ENGINE/VelkShop", tablets "-IPAD"): the items of one category at a time, a
// first press shows an item's details, a second press opens the buy box where 1 to 99 are chosen within the
// coins. A shopkeeper behind the counter raises its paw, twitches its whiskers and talks in a bubble; on
// maps 388 to 394 it is away. The exit closes the buy box first and then gives the map back
// (VelkMap::CloseShop).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VelkShop : public engine::Behaviour<VelkShop> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkShop";
    static constexpr const char* kTexts = "ui/shop";
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    // Template parts.
    engine::Ref<engine::GameObject> header, counter, blackWindow, panel;
    engine::Ref<engine::Image> ronDisplay, mouthDisplay;
    // 0 to 2 raise the paw, 3 to 5 twitch the whiskers, 6 mouth closed, 7 mouth open.
    std::vector<SpriteRef> ronSprites;
    std::vector<engine::Ref<engine::GameObject>> ronObjects;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Text> bubbleLabel;
    engine::Ref<engine::GameObject> wallet;
    engine::Ref<engine::Text> walletLabel;
    engine::Ref<engine::GameObject> exitButtonTransform;
    std::vector<engine::Ref<engine::Image>> categoryButtons;
    std::vector<SpriteRef> categorySpritesActive, categorySpritesInactive;
    engine::Ref<engine::GameObject> itemSlotTemplate;
    engine::Ref<engine::ScrollRect> itemScroll;
    engine::Ref<engine::GameObject> itemCursor;
    engine::Ref<engine::GameObject> buyBox;
    engine::Ref<engine::Text> infoNameLabel, infoDescriptionLabel, infoOwnedLabel;

    // State.
    int selectedCategoryIndex = -1;
    std::optional<std::string> selectedItemName;
    int quantityToBuy = 1;
    bool closing = false;
    bool netherworld = false;
    float updateGoldTimer = 0;
    float talkTimer = 0;
    float talkSubTimer = 0;
    bool openMouth = false;
    std::vector<SpriteRef> ronIdle, ronLift, ronTalk;
    int ronFrameIndex = 0;
    float timer = 0;
    bool ronLiftingPaw = true;
    bool reversing = false;
    bool waiting = false;
    int timesWhiskered = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CategoryButtonPressed(int index);
    void ItemSlotPressed(engine::GameObject& slot, const std::string& itemName);
    void UpArrowPressed();
    void DownArrowPressed();
    void BuyButtonPressed();
    void ExitButtonPressed();
    void WalletButtonPressed();

    // The item slots of the shown category, in list order.
    std::vector<engine::GameObject*> ItemSlots() const;

    // Where a purchase is reported; the analytics hook unless a test listens in.
    static std::function<void(const std::string&, const std::map<std::string, std::string>&)> report;

    // Registers the template and its tablet twin.
    static void Register();

private:
    void ClearDetails();
    void ShowFrame(const SpriteRef& sprite, bool nativeSize = true);
    void StepBody();
    void StepTalk(float dt);
    void RefreshWallet();
    void RefreshBuyBox();
    int UnitPrice() const;
    // The desktop edition's steps (VelkShopNavigation.cpp), nothing on phones and tablets: a category opens
    // on its first item, the list scrolls to the pressed item, and the cursor comes to the buy button.
    void KeysOnFirstSlot();
    void ScrollToSlot(engine::GameObject& slot);
    void KeysOnBuyButton();
    // The wallet button opens the premium store on phones and tablets only.
    static bool WalletOpensStore();
};
