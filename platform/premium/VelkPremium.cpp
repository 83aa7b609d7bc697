/*
 * Runs the diamond store from its opening slide to its exit. Prepare has to come before Start,
 * because it records the resting places that the opening tweens return to. OpenCategory filters
 * the offers into shownOffers_ and builds one slot for each, and a slot press comes back with an
 * index into that list. Real-money offers then go to the IAPBuyer box, while the others wait in
 * itemToBuy for a yes or no. Both kinds of success end in OpenCompletionWindow, which brings the
 * category buttons back.
 */
#include "platform/premium/VelkPremium.h"

#include "engine/core/Saturating.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "platform/premium/IAPBuyer.h"
#include "platform/premium/PremiumBodyAnimator.h"
#include "platform/premium/PremiumHost.h"
#include "platform/premium/PremiumManager.h"
#include "platform/premium/PremiumReturn.h"
#include "platform/premium/PremiumText.h"
#include "platform/premium/PremiumWallet.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>

namespace {

using engine::TransformTweens;
using engine::Vector3;

// Offset from its resting place at which a header piece starts.
constexpr float kAway = 1000.0f;
constexpr float kHeaderSeconds = 0.6f;
constexpr float kButtonSeconds = 0.35f;
constexpr float kSlideSeconds = 0.8f;
constexpr float kCategoryBackgroundX = -260.0f;
constexpr float kFadeSeconds = 0.5f;
// Slots stand in a row, this far apart, from the left edge of the row's content.
constexpr float kSlotSpacing = 250.0f;

// Timings of one opening: header starts (background, title, icon, wallet, exit), the category buttons'
// pop-in, and when the store becomes ready.
struct OpeningTimes {
    // Start pairs these with its list of pieces by index, so both must keep the same order.
    std::array<float, 5> header;
    float buttonFirst;
    float buttonStep;
    float grow;
    float settle;
    // Does not wait for the last slide: the exit button starts at 1.0 and takes 0.6, so it arrives
    // at 1.6, while ready comes at 0.8 or 1.5.
    float ready;
};
// The third button, index 2, starts at 0.1 + 2 * 0.1 = 0.3, is at its largest at 0.45 and settles
// at 0.5.
constexpr OpeningTimes kOnCategory{{0.1f, 0.2f, 0.3f, 0.4f, 1.0f}, 0.1f, 0.1f, 0.15f, 0.05f, 0.8f};
constexpr OpeningTimes kOnButtons{{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, 0.3f, 0.15f, 0.3f, 0.1f, 1.5f};

// An installed wallet without a live playthrough counts as none, because its other calls need one.
PremiumWallet* LiveWallet() {
    PremiumWallet* wallet = PremiumWallet::Current();
    return wallet && wallet->IsLive() ? wallet : nullptr;
}

// Null when the slot has no such child; the two setters below then do nothing, so a template may
// lack parts.
engine::GameObject* Child(engine::GameObject& slot, std::string_view name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

void SetChildText(engine::GameObject& slot, std::string_view name, const std::string& text) {
    if (engine::GameObject* child = Child(slot, name)) {
        if (auto* label = child->GetComponent<engine::Text>()) {
            label->SetText(text);
        }
    }
}

void SetChildShown(engine::GameObject& slot, std::string_view name, bool shown) {
    if (engine::GameObject* child = Child(slot, name)) {
        child->SetActive(shown);
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void VelkPremium::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void VelkPremium::Sound(const char* name) const {
    if (MusicPlayer* player = MusicPlayer::instance.get()) {
        player->PlaySoundEffect(name, 0);
    }
}

void VelkPremium::RefreshWallet() {
    if (walletLabel) {
        PremiumWallet* live = LiveWallet();
        walletLabel->SetText(std::to_string(live ? live->Diamonds() : 0));
    }
}

void VelkPremium::Prepare() {
    RefreshWallet();
    // Records the place before moving the piece: one resting at x 300 with an offset of -1000
    // waits at -700. A second Prepare would record the shifted place as the resting one.
    const auto away = [](engine::Ref<engine::Transform>& piece, Vector3 offset, Vector3& resting) {
        if (piece) {
            resting = piece->localPosition();
            piece->SetLocalPosition(resting + offset);
        }
    };
    away(headerBG, {-kAway, 0, 0}, resting_.headerBG);
    away(headerTitle, {-kAway, 0, 0}, resting_.headerTitle);
    away(headerIcon, {-kAway, 0, 0}, resting_.headerIcon);
    away(wallet, {kAway, kAway, 0}, resting_.wallet);
    away(exitButton, {kAway, 0, 0}, resting_.exitButton);
    for (auto& button : categoryButtons) {
        if (button) {
            // Hidden by scale, not switched off, so that the opening can grow them.
            button->transform().SetLocalScale(Vector3::Zero());
        }
    }
}

void VelkPremium::Start() {
    const bool onCategory = startWithDiamonds || startWithZarnTraps;
    const OpeningTimes& times = onCategory ? kOnCategory : kOnButtons;
    auto opening = engine::Tweens::NewSequence();
    opening->SetTarget(*this, &gameObject());
    const std::array<std::pair<engine::Ref<engine::Transform>*, Vector3>, 5> pieces = {{
        {&headerBG, resting_.headerBG},
        {&headerTitle, resting_.headerTitle},
        {&headerIcon, resting_.headerIcon},
        {&wallet, resting_.wallet},
        {&exitButton, resting_.exitButton},
    }};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (engine::Transform* piece = pieces[i].first->get()) {
            opening->Insert(times.header[i],
                            TransformTweens::LocalMove(*piece, pieces[i].second, kHeaderSeconds, true));
        }
    }
    for (std::size_t i = 0; i < categoryButtons.size(); ++i) {
        if (engine::GameObject* button = categoryButtons[i].get()) {
            const float at = times.buttonFirst + times.buttonStep * static_cast<float>(i);
            // Grows slightly past full size, then shrinks back to 1, which gives the pop.
            opening->Insert(at, TransformTweens::Scale(button->transform(), 1.07f, times.grow));
            opening->Insert(at + times.grow, TransformTweens::Scale(button->transform(), 1.0f, times.settle));
        }
    }
    opening->InsertCallback(times.ready, [this, onCategory] {
        // Comes before OpenCategory, which loads its slot pictures through this cache; clearing
        // afterwards would drop them.
        VelkCache::ClearAll();
        cacheCleared = true;
        sceneReady = true;
        if (onCategory) {
            // Diamonds win when both start flags are set.
            OpenCategory(startWithDiamonds ? 0 : 1, false);
        }
    });
}

void VelkPremium::Update() {
    if (!Ready()) {
        return;
    }
    RefreshWallet();
    // The arrows follow the scroll position only while a category is open and has offers to show.
    const bool listShown =
        categorySelected >= 0 && categoryViewer && categoryViewer->activeSelf() && noItems && !noItems->activeSelf();
    if (!listShown || !scrollContent) {
        return;
    }
    const float x = scrollContent->transform().localPosition().x;
    // Scrolling on moves the content to negative x. With four slots the width is 1000: at x 0 only
    // the right arrow shows, at -400 both do, and from -850 on only the left one.
    SetShown(leftMore, x < -130.0f);
    SetShown(rightMore, scrollContent->size().x - 150.0f > -x);
}

void VelkPremium::CategoryPressed(int index) {
    if (Ready()) {
        OpenCategory(index, false);
    }
}

void VelkPremium::WalletPressed() {
    if (!Ready()) {
        return;
    }
    const auto shown = [](const auto& object) { return object && object->gameObject().activeSelf(); };
    // Opening a category clears itemToBuy, so a press under an open purchase screen would take
    // away the offer being confirmed.
    if ((iapBuyer && iapBuyer->activeSelf()) || (purchaseScreen && purchaseScreen->activeSelf()) ||
        shown(completeScreen)) {
        return;
    }
    OpenCategory(0, false);
}

bool VelkPremium::Owned(const PremiumItem& offer) {
    PremiumWallet* live = LiveWallet();
    // The first field that is filled decides: an offer naming both an avatar and a pet body is
    // judged by the avatar alone. Without a live wallet bodies count as not owned, while item
    // offers count as owned and stay hidden.
    if (!offer.avatarBodyName.empty()) {
        return live && Contains(live->AvatarBodies(), offer.avatarBodyName);
    }
    if (!offer.petBodyName.empty()) {
        return live && Contains(live->PetBodies(), offer.petBodyName);
    }
    if (!offer.grantItem.empty()) {
        // Shown only while the catalogue has the item and the player has none of it.
        const std::optional<int> amount = live ? live->ItemAmount(offer.grantItem) : std::nullopt;
        return !amount || *amount >= 1;
    }
    // Offers that grant only currency can be bought again and again, so they stay listed.
    return false;
}

void VelkPremium::OpenCategory(int index, bool fromOtherCategory) {
    if (index < 0 || index >= kCategoryCount) {
        return;
    }
    Sound("OLD-SELECT");
    categorySelected = index;
    VelkCache::ClearCharactersCache();
    // An offer chosen earlier must not be confirmed from the new category.
    itemToBuy.reset();
    if (listBG) {
        // Flat at first, so the ScaleY tween below can unfold it.
        listBG->SetLocalScale({1, 0, 1});
    }
    if (categoryBlackWindow) {
        categoryBlackWindow->SetLocalPosition({-650, tablet ? -480.0f : 0.0f, 0});
    }
    auto show = engine::Tweens::NewSequence();
    show->SetTarget(*this, &gameObject());
    for (auto& button : categoryButtons) {
        if (button) {
            show->Insert(0, TransformTweens::Scale(button->transform(), 0.0f, kButtonSeconds));
            if (auto* press = button->GetComponent<engine::Button>()) {
                // Stops presses while the buttons shrink; ShowCategoryButtons makes them pressable
                // again.
                press->SetInteractable(false);
            }
        }
    }
    // The slots are built during this call, so they are in place when the viewer appears 0.3
    // seconds later.
    show->InsertCallback(0.3f, [this] { SetShown(categoryViewer, true); });
    if (listBG) {
        show->Insert(0.3f, TransformTweens::ScaleY(*listBG, 1.0f, kButtonSeconds));
    }
    if (categoryBlackWindow) {
        show->Insert(0.3f,
                     TransformTweens::LocalMoveY(*categoryBlackWindow, tablet ? -485.0f : -365.0f, kButtonSeconds));
    }
    // Coming from another category, the background already stands at its side position.
    if (!fromOtherCategory && bgX) {
        TransformTweens::LocalMoveX(*bgX, kCategoryBackgroundX, kSlideSeconds)->SetTarget(*bgX, &gameObject());
    }

    if (premiumSlotTemplate) {
        engine::Transform* row = premiumSlotTemplate->transform().parent();
        // Removes from the end until one child is left. The template must therefore be the row's
        // first child, or it would be destroyed with the old slots.
        while (row && row->childCount() > 1) {
            // Destroy takes the slot out of the row at once.
            engine::GameObject::Destroy(&row->GetChild(row->childCount() - 1)->gameObject());
        }
    }
    const OfferTable table = BuildOfferTable();
    if (categoryNameLabel) {
        categoryNameLabel->SetText(PremiumText::Line(categoryNameLines[static_cast<std::size_t>(index)]));
    }
    if (blackWindowText) {
        blackWindowText->SetText(PremiumText::Line(categoryDescriptionLines[static_cast<std::size_t>(index)]));
    }
    // Rebuilt together with the slots, since each slot's press carries its index into this list.
    // Filtering anew here also takes out what was bought since the last opening.
    shownOffers_.clear();
    for (const PremiumItem& offer : table[static_cast<std::size_t>(index)]) {
        if (!Owned(offer)) {
            shownOffers_.push_back(offer);
        }
    }
    if (scrollContent) {
        const engine::Vector2 size = scrollContent->size();
        // Three offers make the row 750 wide; Update measures the right arrow against this width.
        scrollContent->SetSize({kSlotSpacing * static_cast<float>(shownOffers_.size()), size.y});
    }
    for (std::size_t i = 0; i < shownOffers_.size(); ++i) {
        MakeSlot(shownOffers_[i], static_cast<int>(i));
    }
    SetShown(noItems, shownOffers_.empty());
    if (scrollContent) {
        // Without this the new category would open at the scroll position of the last one.
        Vector3 position = scrollContent->transform().localPosition();
        position.x = 0;
        scrollContent->transform().SetLocalPosition(position);
    }
}

void VelkPremium::MakeSlot(const PremiumItem& offer, int index) {
    if (!premiumSlotTemplate) {
        return;
    }
    engine::GameObject* slot =
        engine::GameObject::Instantiate(*premiumSlotTemplate, premiumSlotTemplate->transform().parent());
    slot->SetActive(true);
    slot->transform().SetLocalScale(Vector3::One());
    Vector3 place = premiumSlotTemplate->transform().localPosition();
    // Index 2 stands 500 to the right of the template, and index 0 exactly on it.
    place.x += kSlotSpacing * static_cast<float>(index);
    slot->transform().SetLocalPosition(place);
    if (auto* picture = slot->GetComponent<engine::Image>()) {
        picture->SetSprite(VelkCache::GetUIPicture(offer.uiImageName));
        picture->SetNativeSize();
    }
    SetChildText(*slot, "TitleLabel", offer.titles.empty() ? "" : offer.titles.front());
    SetChildText(*slot, "SubTitleLabel", offer.subtitles.empty() ? "" : offer.subtitles.front());
    // A diamond price below 1 marks an offer paid in real money.
    const bool paidInDiamonds = offer.priceDiamonds >= 1;
    SetChildShown(*slot, "PriceLabel", paidInDiamonds);
    SetChildShown(*slot, "RealPriceLabel", !paidInDiamonds);
    if (paidInDiamonds) {
        SetChildText(*slot, "PriceLabel", std::to_string(offer.priceDiamonds));
    } else {
        const auto loaded = PremiumManager::loadedProducts.find(offer.iapID);
        // The built-in price text stands in while the service is not ready, does not know the
        // product or gave no price text.
        const bool localized =
            loaded != PremiumManager::loadedProducts.end() && !loaded->second.localizedPriceString.empty();
        SetChildText(*slot, "RealPriceLabel", localized ? loaded->second.localizedPriceString : offer.priceReal);
    }
    SetChildShown(*slot, "RedTag", !offer.redTags.empty());
    if (!offer.redTags.empty()) {
        if (engine::GameObject* tag = Child(*slot, "RedTag")) {
            SetChildText(*tag, "Label", offer.redTags.front());
        }
    }
    // An avatar body goes before a pet body, as in Owned.
    const std::string& body = offer.avatarBodyName.empty() ? offer.petBodyName : offer.avatarBodyName;
    SetChildShown(*slot, "AvatarDisplay", !body.empty());
    if (engine::GameObject* display = body.empty() ? nullptr : Child(*slot, "AvatarDisplay")) {
        auto* animator = display->AddComponent<PremiumBodyAnimator>();
        // With a null or empty list the animator draws nothing, so the image stays as it is.
        animator->frames = VelkCache::GetCharacterSpritesMinimal(body, "DOWN", "IDLE");
    }
    if (auto* press = slot->GetComponent<engine::Button>()) {
        // Leaves the slot with a single listener, whatever the template's button may have brought
        // along.
        press->onClick().RemoveAllListeners();
        press->onClick().AddListener(*this, &VelkPremium::SlotPressed, index);
    }
}

void VelkPremium::SlotPressed(int index) {
    if (!Ready() || index < 0 || index >= static_cast<int>(shownOffers_.size())) {
        return;
    }
    const PremiumItem& offer = shownOffers_[static_cast<std::size_t>(index)];
    // Skips the yes/no screen and leaves itemToBuy alone; the box is handed this store to report
    // to.
    if (!offer.iapID.empty()) {
        SetShown(iapBuyer, true);
        if (auto* buyer = iapBuyer ? iapBuyer->GetComponent<IAPBuyer>() : nullptr) {
            buyer->AttemptPurchase(offer.iapID, *this);
        }
        return;
    }
    SetShown(purchaseScreen, true);
    PremiumWallet* live = LiveWallet();
    // Without a live wallet every price counts as too high.
    const bool short_ = !live || live->Diamonds() < offer.priceDiamonds;
    Sound(short_ ? "OLD-ERROR" : "Open");
    if (engine::GameObject* screen = purchaseScreen.get()) {
        SetChildText(*screen, "MainLabel", short_ ? PremiumText::Line(89) : PremiumText::Line(85, offer.priceDiamonds));
    }
    itemToBuy = offer;
}

void VelkPremium::PurchaseScreenYesPressed() {
    // Nothing awaits confirmation after the first press of a double press.
    if (!cacheCleared || !itemToBuy) {
        return;
    }
    // Copied out first, because the reset destroys the stored offer.
    const PremiumItem offer = *itemToBuy;
    itemToBuy.reset();
    SetShown(purchaseScreen, false);
    PremiumWallet* live = LiveWallet();
    // Checked again at the moment of paying: SlotPressed stores the offer in both cases, and the
    // balance may have changed since.
    if (!live || live->Diamonds() < offer.priceDiamonds) {
        Sound("OLD-ERROR");
        OpenCategory(0, true);
        return;
    }
    Sound("Buy");
    // The check above keeps the result from going below zero. Paying before the grants means that
    // granted diamonds cannot help to meet the price.
    live->SetDiamonds(live->Diamonds() - offer.priceDiamonds);
    RefreshWallet();
    // No duplicate check is made here; it relies on Owned having kept bodies already held off the
    // list.
    if (!offer.avatarBodyName.empty()) {
        live->AvatarBodies().push_back(offer.avatarBodyName);
    }
    if (!offer.petBodyName.empty()) {
        live->PetBodies().push_back(offer.petBodyName);
    }
    // Grants stop at the integer range, as the battle's rewards do: a wrapped sum would empty the wallet.
    if (offer.grantDiamonds != 0) {
        live->SetDiamonds(engine::SaturatingAdd(live->Diamonds(), offer.grantDiamonds));
    }
    if (offer.grantCoins != 0) {
        live->SetCoins(engine::SaturatingAdd(live->Coins(), offer.grantCoins));
    }
    if (offer.grantGoldenZarnTraps != 0) {
        live->SetGoldenTraps(engine::SaturatingAdd(live->GoldenTraps(), offer.grantGoldenZarnTraps));
    }
    if (!offer.grantItem.empty()) {
        // An item missing from the catalogue is skipped, not created.
        if (const std::optional<int> amount = live->ItemAmount(offer.grantItem)) {
            live->SetItemAmount(offer.grantItem, engine::SaturatingAdd(*amount, 1));
        }
    }
    OpenCompletionWindow();
}

void VelkPremium::PurchaseScreenNoPressed() {
    if (!cacheCleared) {
        return;
    }
    Sound("Back");
    // A later yes then finds nothing to buy.
    itemToBuy.reset();
    SetShown(purchaseScreen, false);
}

// Undoes what OpenCategory did to the buttons and the background. It does not hide the viewer, so
// both callers do that first.
void VelkPremium::ShowCategoryButtons() {
    for (auto& button : categoryButtons) {
        if (button) {
            TransformTweens::Scale(button->transform(), 1.0f, kButtonSeconds)
                ->SetTarget(button->transform(), &gameObject());
            if (auto* press = button->GetComponent<engine::Button>()) {
                press->SetInteractable(true);
            }
        }
    }
    if (bgX) {
        TransformTweens::LocalMoveX(*bgX, 0.0f, kSlideSeconds)->SetTarget(*bgX, &gameObject());
    }
    // Below every valid index, which stops the arrow updates in Update.
    categorySelected = -1;
}

void VelkPremium::OpenCompletionWindow() {
    // The list still shows the bought offer; it is rebuilt when a category is opened next.
    SetShown(categoryViewer, false);
    ShowCategoryButtons();
    if (completeScreen) {
        completeScreen->gameObject().SetActive(true);
    }
    auto open = engine::Tweens::NewSequence();
    open->SetTarget(*this, &gameObject());
    if (completeWindow) {
        // Starts as a thin line without width: it widens until 0.15, then opens to full height by
        // 0.3.
        completeWindow->SetLocalScale({0, 0.1f, 1});
        open->Insert(0, TransformTweens::ScaleX(*completeWindow, 1.0f, 0.15f));
        open->Insert(0.15f, TransformTweens::ScaleY(*completeWindow, 1.0f, 0.15f));
    }
    if (completeWindowOk) {
        completeWindowOk->SetLocalScale(Vector3::Zero());
        // Reaches 1.1 at 0.35 and settles at 1 by 0.5, after the window has opened.
        open->Insert(0.1f, TransformTweens::Scale(*completeWindowOk, 1.1f, 0.25f));
        open->Insert(0.35f, TransformTweens::Scale(*completeWindowOk, 1.0f, 0.15f));
    }
}

void VelkPremium::CompleteWindowOK() {
    if (!cacheCleared) {
        return;
    }
    Sound("OLD-CURSOR");
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject());
    if (completeWindowOk) {
        // Closing runs the other way round: the button is gone at 0.15, the window at 0.3.
        close->Insert(0, TransformTweens::Scale(*completeWindowOk, 0.0f, 0.15f));
    }
    if (completeWindow) {
        close->Insert(0.15f, TransformTweens::Scale(*completeWindow, 0.0f, 0.15f));
    }
    // Switched off only after both have shrunk. Until then WalletPressed still sees the screen as
    // open and ignores presses.
    close->InsertCallback(0.3f, [this] {
        if (completeScreen) {
            completeScreen->gameObject().SetActive(false);
        }
    });
}

// Adds no diamonds: PremiumManager credits the wallet before it answers the box.
void VelkPremium::IAPPurchaseWasSuccessful() {
    Sound("Buy");
    SetShown(iapBuyer, false);
    OpenCompletionWindow();
}

// Closes only the box, so the category behind it stays open for another try.
void VelkPremium::DismissIAPScreen() {
    SetShown(iapBuyer, false);
}

void VelkPremium::ExitButtonPressed() {
    if (!Ready()) {
        return;
    }
    // Exit works in two steps: from an open category it goes back to the buttons, and only from
    // there does it leave the store.
    if (categoryViewer && categoryViewer->activeSelf()) {
        Sound("Back");
        SetShown(categoryViewer, false);
        ShowCategoryButtons();
        VelkCache::ClearAll();
        return;
    }
    exiting = true;
    if (modalScene) {
        Sound("Back");
        engine::Transform* canvas = transform().Find("Canvas");
        auto* group = canvas ? canvas->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
        auto leave = engine::Tweens::NewSequence();
        leave->SetTarget(*this, &gameObject());
        if (group) {
            leave->Append(engine::UiTweens::GroupAlpha(*group, 0.0f, kFadeSeconds));
        } else {
            // Without a group to fade, the same time passes, so the removal happens at the same
            // moment either way.
            leave->AppendInterval(kFadeSeconds);
        }
        leave->AppendCallback([this] {
            // After this the callback touches no member of the store; the cache call is static.
            engine::GameObject::Destroy(&gameObject());
            VelkCache::ClearAll();
        });
    } else if (PremiumHost* host = PremiumHost::Current()) {
        // The host does the fading and removal here, so no tween is started for it.
        host->ClosePremium();
    }
    // Told at once, while a modal store is still fading.
    if (auto* notify = dynamic_cast<PremiumReturn*>(wheelToNotify.get())) {
        // Cleared before the call, so the screen is told once. The cast gives null for a missing
        // component or one that is no PremiumReturn, and nobody is told then.
        wheelToNotify = engine::Ref<engine::Component>();
        notify->ReturnFromPremium();
    }
}
