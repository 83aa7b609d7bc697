// The diamond store: a full-screen overlay with five category buttons, a scrolling row of offers for the
// chosen category, a purchase confirmation, a completion window and the wallet line. Diamond packs are
// bought for real money through the purchase box (IAPBuyer); every other offer is paid with diamonds and
// changes the live playthrough at once. The store writes no save itself.
//
// The component sits on the root of "Velk/ENGINE/VelkPremium" (tablets: "-IPAD"); its opener sets
// `modalScene`, `startWithDiamonds`, `startWithZarnTraps` and `wheelToNotify` before the first frame.
// Opened from the map (not modal), leaving gives the map back through PremiumHost::ClosePremium.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class IAPBuyer;

class VelkPremium : public engine::Behaviour<VelkPremium> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkPremium";
    static constexpr int kCategoryCount = 5;

    // One offer of the store.
    struct PremiumItem {
        std::string uiImageName;
        std::vector<std::string> titles;
        std::vector<std::string> subtitles;
        std::vector<std::string> redTags;
        std::string avatarBodyName;
        std::string petBodyName;
        int priceDiamonds = 0;
        std::string priceReal;
        int grantDiamonds = 0;
        int grantCoins = 0;
        int grantGoldenZarnTraps = 0;
        std::string grantItem;
        std::string iapID;
        std::string eventName;
    };
    using OfferTable = std::array<std::vector<PremiumItem>, kCategoryCount>;

    engine::Ref<engine::Transform> headerBG;
    engine::Ref<engine::Transform> headerIcon;
    engine::Ref<engine::Transform> headerTitle;
    engine::Ref<engine::Transform> wallet;
    engine::Ref<engine::Transform> exitButton;
    engine::Ref<engine::Transform> listBG;
    engine::Ref<engine::Transform> categoryBlackWindow;
    engine::Ref<engine::Transform> bgX;
    engine::Ref<engine::GameObject> categoryViewer;
    engine::Ref<engine::GameObject> premiumSlotTemplate;
    engine::Ref<engine::GameObject> purchaseScreen;
    std::vector<engine::Ref<engine::GameObject>> categoryButtons;
    engine::Ref<engine::Text> walletLabel;
    engine::Ref<engine::Text> categoryNameLabel;
    engine::Ref<engine::Text> blackWindowText;
    engine::Ref<engine::GameObject> leftMore;
    engine::Ref<engine::GameObject> rightMore;
    engine::Ref<engine::GameObject> noItems;
    engine::Ref<engine::RectTransform> scrollContent;
    bool modalScene = false;
    bool startWithDiamonds = false;
    bool startWithZarnTraps = false;
    engine::Ref<engine::GameObject> iapBuyer;
    bool cacheCleared = false;
    // Told once, at the exit press, when it is a live PremiumReturn.
    engine::Ref<engine::Component> wheelToNotify;
    bool sceneReady = false;
    int categorySelected = -1;
    engine::Ref<engine::Transform> completeScreen;
    engine::Ref<engine::Transform> completeWindow;
    engine::Ref<engine::Transform> completeWindowOk;
    std::optional<PremiumItem> itemToBuy;
    bool exiting = false;
    // The tablet layout (set by the template).
    bool tablet = false;

    // The five categories' offers in table order, with the texts of the current language.
    static OfferTable BuildOfferTable();
    // Name and description lines of a category's texts.
    static constexpr std::array<int, kCategoryCount> categoryNameLines = {2, 3, 4, 5, 6};
    static constexpr std::array<int, kCategoryCount> categoryDescriptionLines = {9, 27, 40, 50, 54};

    // Moves the header away and hides the category buttons, ready for the opening timeline (the template
    // calls it once it has bound the fields).
    void Prepare();
    void Start() override;
    void Update() override;

    void CategoryPressed(int index);
    void WalletPressed();
    void ExitButtonPressed();
    void PurchaseScreenYesPressed();
    void PurchaseScreenNoPressed();
    void CompleteWindowOK();
    void IAPPurchaseWasSuccessful();
    void DismissIAPScreen();
    // A press on the slot of offer `index` of the open category.
    void SlotPressed(int index);

    // The offers with a slot in the open category, in slot order.
    const std::vector<PremiumItem>& shownOffers() const { return shownOffers_; }

    // Registers the template and its tablet twin.
    static void Register();

private:
    bool Ready() const { return sceneReady && cacheCleared && !exiting; }
    void Sound(const char* name) const;
    void OpenCategory(int index, bool fromOtherCategory);
    // Whether the player already owns what the offer grants (then it has no slot).
    static bool Owned(const PremiumItem& offer);
    void MakeSlot(const PremiumItem& offer, int index);
    // The category buttons come back and the background slides home.
    void ShowCategoryButtons();
    void OpenCompletionWindow();
    void RefreshWallet();
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    struct Resting {
        engine::Vector3 headerBG, headerTitle, headerIcon, wallet, exitButton;
    };
    Resting resting_;
    std::vector<PremiumItem> shownOffers_;
};
