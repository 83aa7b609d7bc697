/*
 * Runs the menu device's shell: the opening animation, the change between the main screen and a
 * page, and the way back out. Awake hides the parts, Start moves them to their starting places and
 * builds one timeline that brings them in. BeginPage and LeavePage mirror each other, swapping the
 * main title with the page's. ExitButtonPressed closes the innermost open layer, and with none
 * left Close returns control to the map. sceneLocked refuses input once closing has begun, and
 * headerTimer refuses a second page entry until the next Update.
 */
#include "menus/VelkZarnPad.h"

#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "platform/UIMargins.h"
#include "services/cache/VelkCache.h"

namespace {

using ZarnPadMotion::Hide;
using ZarnPadMotion::Shown;

constexpr engine::Vector2 kMainTitleHome{60, -80};
constexpr engine::Vector2 kMainTitleAway{-1000, -80};
constexpr engine::Vector3 kPageStart{-276.2f, -9.7f, 0};
// Entry adds this shift to the page title's place and leaving subtracts it, so both must use the
// same value. From the default start of -1307 the title settles at -607 and later returns.
constexpr float kPageTitleShift = 700;
constexpr float kMarginSeconds = 0.1f;
constexpr float kButtonCursorX = VelkZarnPad::kButtonCursorX;
constexpr float kButtonCursorY = VelkZarnPad::kButtonCursorY;

// A template may lack the control, in which case the cursor stays where it was.
void SetCursorOn(const char* location, const engine::Ref<engine::RectTransform>& target, float x, float y) {
    if (target) {
        KeyCursor::Place(location, &target->transform(), x, y);
    }
}

} // namespace

void VelkZarnPad::Awake() {
    for (const auto* hidden : {&zarnPadScreen, &profileButton, &teamButton, &databaseButton, &saveButton, &headerBG,
                               &headerTitleZarnPad, &headerTitleProfile, &exitButton}) {
        Hide(*hidden);
    }
    ArrangeForKeys();
    Hide(multiplayerButton);
}

void VelkZarnPad::Start() {
    if (VelkSaveData::android && !Update2023::GetBool("android-show-online-button", false)) {
        if (engine::GameObject* online = engine::GameObject::Find("MultiplayerButton")) {
            online->SetActive(false);
        }
    }
    for (const auto* small : {&zarnPadScreen, &profileButton, &teamButton, &databaseButton, &saveButton}) {
        if (*small) {
            (*small)->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
        }
    }
    if (headerBG) {
        headerBG->SetAnchoredPosition({-1000, -65});
    }
    if (headerTitleZarnPad) {
        headerTitleZarnPad->SetAnchoredPosition(kMainTitleAway);
    }
    // Pushed 700 to the right here and moved back by the same relative amount at 1.3 s, so the
    // button ends wherever the template put it.
    if (exitButton) {
        exitButton->transform().SetLocalPosition(exitButton->transform().localPosition() + engine::Vector3{700, 0, 0});
    }

    auto opening = engine::Tweens::NewSequence();
    opening->SetTarget(*this, &gameObject())->SetId(kOpeningId);
    if (zarnPad) {
        engine::Transform& pad = zarnPad->transform();
        // The tablet moves the local position and the phone the anchored one, so the two targets
        // are in different terms and cannot be compared or swapped.
        if (tablet) {
            opening->Insert(0, engine::TransformTweens::LocalMove(pad, {-250, -55, 0}, 0.5f));
        } else {
            opening->Insert(0, engine::UiTweens::AnchorPos(*zarnPad, {450, 370}, 0.5f));
        }
        opening->Insert(0, engine::TransformTweens::Scale(pad, tablet ? 1.2f : 1.0f, 0.5f));
        opening->Insert(0, engine::TransformTweens::LocalRotateZ(pad, 0, 0.5f));
    }
    if (darkLayerDisplay) {
        opening->Insert(0.4f, engine::ColorTweens::Alpha(*darkLayerDisplay, 0.8f, 0.5f));
    }
    // The screen appears only after the device has landed at 0.5 s. The main buttons then pop in
    // 0.1 s apart from 0.85 s, with the header and titles sliding in between.
    ZarnPadMotion::ShowAt(*opening, 0.65f, zarnPadScreen);
    if (zarnPadScreen) {
        opening->Insert(0.65f, engine::TransformTweens::Scale(zarnPadScreen->transform(), 1, 0.3f));
    }
    ZarnPadMotion::ShowAt(*opening, 0.8f, headerBG);
    if (headerBG) {
        opening->Insert(0.8f, engine::UiTweens::AnchorPos(*headerBG, {0, -65}, 0.5f));
    }
    ZarnPadMotion::PopAt(*opening, 0.85f, profileButton);
    ZarnPadMotion::PopAt(*opening, 0.95f, teamButton);
    ZarnPadMotion::ShowAt(*opening, 1.0f, headerTitleZarnPad);
    if (headerTitleZarnPad) {
        opening->Insert(1.0f, engine::UiTweens::AnchorPos(*headerTitleZarnPad, kMainTitleHome, 0.5f));
    }
    ZarnPadMotion::PopAt(*opening, 1.05f, databaseButton);
    ZarnPadMotion::PopAt(*opening, 1.15f, saveButton);
    ZarnPadMotion::ShowAt(*opening, 1.3f, exitButton);
    if (exitButton) {
        opening->Insert(1.3f,
                        engine::TransformTweens::LocalMove(exitButton->transform(), {-700, 0, 0}, 0.5f)->SetRelative());
    }
    KeysAfterOpening(*opening);
    // The last move ends at 1.8 s; the interval keeps the sequence that long whatever the template holds.
    opening->InsertCallback(kOpeningSeconds, [] {});
}

void VelkZarnPad::Update() {
    sfxPreviewTimer -= engine::Time::deltaTime();
    // Any positive value is cleared at the next Update, so it works as a flag and not as a
    // countdown. Clearing it before the key input lets a key open a page in this frame, which sets
    // the flag again.
    if (headerTimer > 0) {
        headerTimer = 0;
    }
    SteamNavigation();
}

// Returns false before changing anything, so a caller must stop there and not fill the page.
// Otherwise the page grows in from half size while the main title leaves between 0.3 and 0.55 s,
// and the page's title follows from 0.6 s.
bool VelkZarnPad::BeginPage(engine::RectTransform* root, engine::RectTransform* title, const char* id,
                            engine::Vector3 titleStart) {
    if (sceneLocked || headerTimer > 0) {
        return false;
    }
    if (margins) {
        margins->AnimateIn(kMarginSeconds);
    }
    headerTimer = 1;
    KeyCursor::Clear();
    MenuSounds::Play("Open", 0);
    auto page = engine::Tweens::NewSequence();
    page->SetTarget(*this, &gameObject())->SetId(id);
    if (root) {
        root->transform().SetLocalPosition(kPageStart);
        root->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        root->gameObject().SetActive(true);
        page->Insert(0, engine::TransformTweens::LocalMove(root->transform(), {0, 0, 0}, 0.4f, true));
        page->Insert(0, engine::TransformTweens::Scale(root->transform(), tablet ? 1.35f : 1.0f, 0.4f));
        // Only a page with an image on its root fades in; others just move and grow.
        if (auto* image = root->GetComponent<engine::Image>()) {
            image->SetColor({1, 1, 1, 0});
            page->Insert(0, engine::ColorTweens::Alpha(*image, 1, 0.4f));
        }
    }
    if (headerTitleZarnPad) {
        page->Insert(0.3f, engine::UiTweens::AnchorPos(*headerTitleZarnPad, kMainTitleAway, 0.25f));
    }
    if (title) {
        title->gameObject().SetActive(true);
        // The title is set to a fixed start because the move after it is relative; without the
        // reset, an interrupted move would shift its place on the next entry.
        title->transform().SetLocalPosition(titleStart);
        page->Insert(
            0.6f,
            engine::TransformTweens::LocalMove(title->transform(), {kPageTitleShift, 0, 0}, 0.25f)->SetRelative());
    }
    return true;
}

// The page disappears at once and only the titles are animated, the page's leaving before the main
// one returns at 0.6 s. Hiding the root first also means the next exit press no longer finds this
// page open.
void VelkZarnPad::LeavePage(engine::RectTransform* root, engine::RectTransform* title) {
    headerTimer = 1;
    if (margins) {
        margins->AnimateOut(kMarginSeconds);
    }
    MenuSounds::Play("Back", 0);
    if (root) {
        root->gameObject().SetActive(false);
    }
    auto leave = engine::Tweens::NewSequence();
    leave->SetTarget(*this, &gameObject())->SetId(kPageId);
    if (title) {
        leave->Insert(
            0.3f,
            engine::TransformTweens::LocalMove(title->transform(), {-kPageTitleShift, 0, 0}, 0.25f)->SetRelative());
    }
    if (headerTitleZarnPad) {
        leave->Insert(0.6f, engine::UiTweens::AnchorPos(*headerTitleZarnPad, kMainTitleHome, 0.25f));
    }
}

// Each press closes the first open layer found and returns. Inner layers are tested before the
// page that holds them, so the order matters: with the catalogue tested before its info page, one
// press would leave both.
void VelkZarnPad::ExitButtonPressed() {
    if (sceneLocked || swapBlock) {
        return;
    }
    if (Shown(settingsScreen)) {
        MenuSounds::Play("Back", 0);
        if (margins) {
            margins->AnimateOut(kMarginSeconds);
        }
        settingsScreen->SetActive(false);
        SetCursorOn("zarnpad_profile", profileButton, kButtonCursorX, kButtonCursorY);
        return;
    }
    // The appearance page lies within the profile page, so it has to be tried first.
    if (CloseAvatarPage()) {
        return;
    }
    if (Shown(profileSubMenu)) {
        LeavePage(profileSubMenu.get(), headerTitleProfile.get());
        // The record is shown again so that the next visit to the profile starts on it.
        ZarnPadMotion::Show(profileMainPage);
        ReleasePagePictures();
        SetCursorOn("zarnpad_profile", profileButton, kButtonCursorX, kButtonCursorY);
        return;
    }
    if (Shown(databaseInfoPage)) {
        MenuSounds::Play("Back", 0);
        databaseInfoPage->SetActive(false);
        VelkCache::ClearAll();
        return;
    }
    if (Shown(databaseSubMenu)) {
        LeavePage(databaseSubMenu.get(), headerTitleDatabase.get());
        VelkCache::ClearAll();
        SetCursorOn("zarnpad_database", databaseButton, kButtonCursorX, kButtonCursorY);
        return;
    }
    if (ExitPartyLayer()) {
        return;
    }
    if (Shown(partySubMenu)) {
        KeyCursor::Clear();
        LeavePage(partySubMenu.get(), headerTitleParty.get());
        SetCursorOn("zarnpad_team", teamButton, kButtonCursorX, kButtonCursorY);
        VelkCache::ClearAll();
        return;
    }
    if (Shown(saveBox)) {
        MenuSounds::Play("Back", 0);
        saveBox->gameObject().SetActive(false);
        // A save's closing timeline left running would shrink and hide the box when it is opened again.
        engine::Tweens::Kill(kSaveStuffId);
        // A cursor placement still waiting on its delay would pull the cursor away after it has
        // returned to the save button.
        KeyCursor::CancelPlacement(kSpawnCursorId);
        SaveCursorHome();
        return;
    }
    Close();
}

// Without a map there is nothing to return to, so the device stays unlocked and usable. Otherwise
// the lock comes first, which turns away further exit presses and page entries while the map takes
// over.
void VelkZarnPad::Close() {
    KeyCursor::Clear();
    VelkMap* map = VelkMap::instance.get();
    if (!map) {
        return;
    }
    sceneLocked = true;
    if (margins) {
        margins->AnimateOut(kMarginSeconds);
    }
    // Stops page and cursor animations still running before the map is told to close the device.
    for (const char* id : kTweenIds) {
        engine::Tweens::Kill(id);
    }
    map->CloseZarnPad(avatarChanged, petChanged);
}

void VelkZarnPad::SaveCursorHome() {
    SetCursorOn("zarnpad_save", saveButton, kButtonCursorX, kButtonCursorY);
}
