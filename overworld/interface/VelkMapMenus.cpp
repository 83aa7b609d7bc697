// The screens the map opens over itself (menu device, backpack, premium store, prize boxes, storage box,
// shop, the two store tutorials, the starter choice and the legacy shop), and the close calls by which
// they give the map back, with the swap of the player's body and of the pet after the menu device.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorTweens.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/interface/ShopOpener.h"
#include "overworld/map/MapLog.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/menus/TopMenuLayout.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

#include <functional>
#include <string>

namespace {

using engine::Ref;

constexpr const char* kZarnBoxMusic = "X-SCENE-ZARNBOX";
// The slides of the top menu's buttons when the menu device or the backpack opens and closes.
constexpr const char* kButtonTweens = "TOP_MENU_BUTTONS";

// How one screen opens: which of the common steps it takes and when.
struct Opening {
    const char* path;
    Ref<engine::GameObject> VelkMap::*field;
    bool removesJoystick;
    // Desktop edition: the three key hints hidden and the player set idle.
    bool hidesKeyHints;
    bool turnsCameraOff;
    const char* sound; // none: silent
    int channel;
    float fadeFrom; // the child "Canvas" fades in from then over 0.5 s; negative: no fade
    float hideAt;   // the map object and the top menu hide then; 0: as soon as the screen is placed; negative: never
    float unloadAt; // unreferenced assets unloaded then; negative: not by the opening
};

constexpr Opening kZarnPadOpening{
    "Velk/ENGINE/VelkZarnPadContainer", &VelkMap::ZarnPadContainer, true, true, true, "PLINKER", 1, -1, -1, -1};
constexpr Opening kBackpackOpening{
    "Velk/ENGINE/VelkInventory", &VelkMap::InventoryContainer, true, true, true, "OLD-SELECT", 0, 0.15f, 0.8f, -1};
constexpr Opening kPremiumOpening{
    "Velk/ENGINE/VelkPremium", &VelkMap::PremiumContainer, true, false, true, "OLD-SELECT", 0, 0, 0.8f, -1};
constexpr Opening kWheelOpening{
    "Velk/ENGINE/VelkWheel", &VelkMap::WheelContainer, true, false, true, "OLD-SELECT", 0, -1, 0, -1};
constexpr Opening kHatcheryOpening{
    "Velk/ENGINE/VelkHatchery", &VelkMap::HatcheryContainer, false, false, true, "StorageConsole", 2, 0, 0.8f, -1};
constexpr Opening kShopOpening{
    "Velk/ENGINE/VelkShop", &VelkMap::ShopContainer, false, false, true, "OLD-SELECT", 0, 0, 0.8f, -1};
constexpr Opening kZarnBoxTutorialOpening{
    "Velk/ENGINE/VelkWheel", &VelkMap::WheelContainer, false, false, false, "OLD-SELECT", 0, 0, 0.8f, 1};
constexpr Opening kPremiumTutorialOpening{
    "Velk/ENGINE/VelkPremium", &VelkMap::PremiumContainer, false, false, false, "OLD-SELECT", 0, 0, 0.8f, 1};
constexpr Opening kStarterOpening{
    "Velk/ENGINE/VelkStarter", &VelkMap::starterSelectionMenu, false, false, false, nullptr, 0, -1, -1, -1};

void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetCamera(VelkMap& map, bool enabled) {
    if (map.widgetCamera) {
        map.widgetCamera->SetEnabled(enabled);
    }
}

std::string ScreenPath(const VelkMap& map, const char* path) {
    return map.IsRunningIPAD ? std::string(path) + "-IPAD" : std::string(path);
}

engine::CanvasGroup* ScreenCanvas(engine::GameObject* screen) {
    engine::Transform* canvas = screen ? screen->transform().Find("Canvas") : nullptr;
    return canvas ? canvas->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
}

// A timeline of the map: it stops if the map controller goes away.
std::shared_ptr<engine::Sequence> MapTimeline(VelkMap& map) {
    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(map, &map.gameObject());
    return timeline;
}

void BeginOpening(VelkMap& map, const Opening& opening) {
    if (opening.removesJoystick && map.joystick) {
        engine::GameObject::Destroy(map.joystick.get());
        map.joystick = Ref<engine::GameObject>();
    }
    if (opening.hidesKeyHints) {
        map.HideKeyHints();
    }
    if (opening.turnsCameraOff) {
        SetCamera(map, false);
    }
    if (opening.sound) {
        MenuSounds::Play(opening.sound, opening.channel);
    }
}

void HideMap(VelkMap& map) {
    map.gameObject().SetActive(false);
    SetActive(map.topMenuCanvas, false);
}

// Places the screen into its field, fades it in and schedules the map's hiding. A template that cannot be
// built leaves the field empty and the map as it was before the opening (camera on, key hints shown).
bool PlaceScreen(VelkMap& map, const Opening& opening) {
    const std::string path = ScreenPath(map, opening.path);
    engine::GameObject* screen = engine::Templates::Instantiate(path);
    if (!screen) {
        MapWarning("the screen " + path + " could not be opened; the map goes on");
        if (opening.turnsCameraOff) {
            SetCamera(map, true);
        }
        if (opening.hidesKeyHints) {
            map.ShowKeyHints();
        }
        return false;
    }
    const Ref<engine::GameObject> placed(screen);
    map.*opening.field = placed;
    auto timeline = MapTimeline(map);
    if (opening.fadeFrom >= 0) {
        if (engine::CanvasGroup* group = ScreenCanvas(screen)) {
            group->SetAlpha(0);
            timeline->Insert(opening.fadeFrom, engine::UiTweens::GroupAlpha(*group, 1, 0.5f));
        }
    }
    if (opening.hideAt == 0) {
        HideMap(map);
    } else if (opening.hideAt > 0) {
        // A screen already closed again must not leave the map hidden behind it.
        timeline->InsertCallback(opening.hideAt, [&map, placed, field = opening.field] {
            if (placed && map.*field == placed) {
                HideMap(map);
            }
        });
    }
    if (opening.unloadAt >= 0) {
        timeline->InsertCallback(opening.unloadAt, [] { engine::Resources::ReleaseUnused(); });
    }
    return true;
}

engine::Image* ButtonImage(const Ref<engine::Button>& button) {
    return button ? button->GetComponent<engine::Image>() : nullptr;
}

void MoveUp(engine::Sequence& timeline, const Ref<engine::Button>& button) {
    if (button) {
        timeline.Insert(0, engine::TransformTweens::LocalMoveY(button->transform(), 250, 0.7f)->SetRelative());
    }
}

// The opening animation of the menu-device or backpack button: it flies into the screen, grows and fades,
// while the other buttons slide up out of the way.
void AnimateOpeningButton(VelkMap& map, const Ref<engine::Button>& button, engine::Vector3 to, float scale,
                          float rotation, float fadeFrom) {
    auto timeline = MapTimeline(map);
    timeline->SetId(kButtonTweens);
    if (button) {
        engine::Transform& place = button->transform();
        timeline->Insert(0, engine::TransformTweens::LocalMove(place, to, 0.5f));
        timeline->Insert(0, engine::TransformTweens::Scale(place, scale, 0.5f));
        if (rotation != 0) {
            timeline->Insert(0, engine::TransformTweens::LocalRotateZ(place, rotation, 0.5f));
        }
        if (engine::Image* image = ButtonImage(button)) {
            timeline->Insert(fadeFrom, engine::ColorTweens::Alpha(*image, 0, 0.4f));
        }
    }
    for (const Ref<engine::Button>* other :
         {&map.ZarnPadButton, &map.BackpackButton, &map.PremiumButton, &map.WheelButton}) {
        if (other->get() != button.get()) {
            MoveUp(*timeline, *other);
        }
    }
}

void StopButtonTweens() {
    engine::Tweens::Kill(kButtonTweens);
}

std::shared_ptr<engine::Tween> MoveHome(engine::Button& button, TopMenuLayout::Home home, float duration) {
    if (home.anchored) {
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            return engine::UiTweens::AnchorPos(*rect, home.position, duration);
        }
    }
    return engine::TransformTweens::LocalMove(button.transform(), {home.position.x, home.position.y, 0}, duration);
}

// The closing animation of the menu-device or backpack button (`home`: none leaves it where it is): back
// home upright and opaque at its resting scale, while the other buttons slide back down. A close during
// the opening animation first stops it, so every button ends where it rests.
void AnimateClosingButton(VelkMap& map, const Ref<engine::Button>& button, const TopMenuLayout::Home* home) {
    StopButtonTweens();
    auto animation = MapTimeline(map);
    animation->SetId(kButtonTweens);
    engine::Sequence& timeline = *animation;
    if (button) {
        engine::Transform& place = button->transform();
        if (home) {
            timeline.Insert(0, MoveHome(*button, *home, 0.5f));
        }
        const float s = TopMenuLayout::RestingScale();
        timeline.Insert(0, engine::TransformTweens::Scale(place, {s, s, 1}, 0.5f));
        timeline.Insert(0, engine::TransformTweens::LocalRotateZ(place, 0, 0.5f));
        if (engine::Image* image = ButtonImage(button)) {
            timeline.Insert(0, engine::ColorTweens::Alpha(*image, 1, 0.4f));
        }
    }
    const auto slideHome = [&](const Ref<engine::Button>& other, TopMenuLayout::Home otherHome) {
        if (other && other.get() != button.get()) {
            timeline.Insert(0, MoveHome(*other, otherHome, 0.7f));
        }
    };
    slideHome(map.ZarnPadButton, TopMenuLayout::ZarnPadHome(map));
    if (TopMenuLayout::Home backpack; TopMenuLayout::BackpackHome(map, backpack)) {
        slideHome(map.BackpackButton, backpack);
    }
    slideHome(map.PremiumButton, {true, TopMenuLayout::kPremiumHome});
    slideHome(map.WheelButton, {true, TopMenuLayout::kWheelHome});
}

void SetInteractable(const Ref<engine::Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

bool Interactable(const Ref<engine::Button>& button) {
    return button && button->interactable();
}

void PlaceAnchored(const Ref<engine::Button>& button, engine::Vector2 at) {
    if (button) {
        TopMenuLayout::Place(*button, {true, at});
    }
}

// The close of a screen that fades its "Canvas" out before it goes: timed steps after `fadeFrom`, the
// screen destroyed when the fade ends (`then` runs at that moment), assets unloaded at `unloadAt`. A
// second close call while the fade runs does nothing.
void CloseAfterFade(VelkMap& map, Ref<engine::GameObject> VelkMap::*field, float fadeFrom, float fadeSeconds,
                    float unloadAt, const std::function<void()>& atStart, const std::function<void()>& then,
                    const std::function<void()>& atUnload) {
    const Ref<engine::GameObject> screen = map.*field;
    const std::string closing = screen ? "MAP_CLOSING_" + std::to_string(screen->InstanceId()) : std::string();
    if (!screen || engine::Tweens::IsPlaying(closing)) {
        return;
    }
    MenuSounds::Play("Back", 0);
    SetCamera(map, true);
    map.gameObject().SetActive(true);
    if (atStart) {
        atStart();
    }
    auto timeline = MapTimeline(map);
    timeline->SetId(closing);
    if (engine::CanvasGroup* group = ScreenCanvas(screen.get())) {
        timeline->Insert(fadeFrom, engine::UiTweens::GroupAlpha(*group, 0, fadeSeconds));
    }
    timeline->InsertCallback(fadeFrom + fadeSeconds, [&map, field, screen, then] {
        if (screen) {
            engine::GameObject::Destroy(screen.get());
        }
        if (map.*field == screen) {
            map.*field = Ref<engine::GameObject>();
        }
        map.gameObject().SetActive(true);
        if (then) {
            then();
        }
    });
    timeline->InsertCallback(unloadAt, [atUnload] {
        engine::Resources::ReleaseUnused();
        if (atUnload) {
            atUnload();
        }
    });
}

// Drops a body's frame set from the character cache; whether it was there.
bool DropCharacterSet(const std::string& body) {
    return !body.empty() && VelkCache::characters.erase(body) > 0;
}

// After the menu device: the player wears the save's avatar and the pet follows as the save's pet (or goes
// away). Frame sets of the bodies involved are dropped, so the new bodies load fresh and the old ones leave
// memory. A pet chosen while none followed is made by the pet step when the loop runs again.
void SwapBodies(VelkMap& map, bool avatarChanged, bool petChanged) {
    const VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    VelkEvent* player = map.eventForID(0);
    if (avatarChanged && player && player->bodyName != save->playerBodyName) {
        DropCharacterSet(save->playerBodyName);
        const std::string old = player->bodyName;
        player->bodyName = save->playerBodyName;
        if (DropCharacterSet(old)) {
            VelkCache::cachedPlayer.reset();
        }
        engine::Resources::ReleaseUnused();
    }
    if (!petChanged) {
        return;
    }
    VelkEvent* pet = map.eventForID(-1);
    if (pet && pet->bodyName != save->petBodyName) {
        DropCharacterSet(save->petBodyName);
        const std::string old = pet->bodyName;
        if (!save->petBodyName.empty()) {
            pet->bodyName = save->petBodyName;
        } else {
            map.KillEvent(-1, false);
            map.petMoving = false;
            map.queuedPetMovements.clear();
        }
        DropCharacterSet(old);
        engine::Resources::ReleaseUnused();
    }
    if (DropCharacterSet(save->petBodyName)) {
        engine::Resources::ReleaseUnused();
    }
}

} // namespace

void VelkMap::ZarnPadButtonPressed() {
    if (AnyMenuOpen() || ronTutorialRunning > 0 || !Interactable(ZarnPadButton) || !Interactable(BackpackButton) ||
        pixelsToMovePlayer > 0) {
        return;
    }
    BeginOpening(*this, kZarnPadOpening);
    if (ResolutionProfile::IsMobilePlatform()) {
        PlaceAnchored(ZarnPadButton, {5, -5});
        PlaceAnchored(BackpackButton, {260, -10});
    }
    AnimateOpeningButton(*this, ZarnPadButton, {-985, 29, 0}, 5, 26.5f, 0.55f);
    if (!PlaceScreen(*this, kZarnPadOpening)) {
        StopButtonTweens();
        TopMenuLayout::RestoreButtons(*this);
    }
}

void VelkMap::BackpackButtonPressed() {
    if (AnyMenuOpen() || ronTutorialRunning > 0 || !Interactable(ZarnPadButton) || !Interactable(BackpackButton) ||
        pixelsToMovePlayer > 0) {
        return;
    }
    BeginOpening(*this, kBackpackOpening);
    if (ResolutionProfile::IsMobilePlatform()) {
        PlaceAnchored(BackpackButton, {260, -10});
    }
    AnimateOpeningButton(*this, BackpackButton, {IsRunningIPhoneX ? -524.0f : -467.0f, 525, 0}, 8, 0, 0.1f);
    if (!PlaceScreen(*this, kBackpackOpening)) {
        StopButtonTweens();
        TopMenuLayout::RestoreButtons(*this);
    }
}

void VelkMap::PremiumButtonPressed() {
    if (AnyMenuOpen() || (ronTutorialRunning > 0 && ronTutorialRunning != 2) || pixelsToMovePlayer > 0) {
        return;
    }
    BeginOpening(*this, kPremiumOpening);
    (void)PlaceScreen(*this, kPremiumOpening);
}

void VelkMap::WheelButtonPressed() {
    if (AnyMenuOpen() || ronTutorialRunning > 1 || pixelsToMovePlayer > 0) {
        return;
    }
    BeginOpening(*this, kWheelOpening);
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
    }
    if (!PlaceScreen(*this, kWheelOpening) && MusicPlayer::instance) {
        MusicPlayer::instance->ResumeMapBGM();
    }
}

void VelkMap::MenuButtonPressed() {}

void VelkMap::ShowHatcheryMenu() {
    BeginOpening(*this, kHatcheryOpening);
    (void)PlaceScreen(*this, kHatcheryOpening);
}

void VelkMap::OpenRegularShop() {
    BeginOpening(*this, kShopOpening);
    (void)PlaceScreen(*this, kShopOpening);
}

void VelkMap::ShowZarnBoxTutorial() {
    BeginOpening(*this, kZarnBoxTutorialOpening);
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
        MusicPlayer::instance->FadeInSpecialBGM(kZarnBoxMusic, 2);
    }
    if (!PlaceScreen(*this, kZarnBoxTutorialOpening) && MusicPlayer::instance) {
        MusicPlayer::instance->ForceStopSpecialBGM();
        MusicPlayer::instance->ResumeMapBGM();
    }
}

void VelkMap::ShowPremiumTutorial() {
    BeginOpening(*this, kPremiumTutorialOpening);
    (void)PlaceScreen(*this, kPremiumTutorialOpening);
}

void VelkMap::ShowStarterSelectionMenu() {
    BeginOpening(*this, kStarterOpening);
    (void)PlaceScreen(*this, kStarterOpening);
}

void VelkMap::EnterShop() {
    PseudoDeactivate();
    ShopOpener* opener = ShopOpener::Current();
    if (!opener || !opener->Open(IsRunningIPAD)) {
        MapWarning("the shop could not be opened; the map goes on");
        PseudoActivate();
    }
}

void VelkMap::CloseZarnPad(bool avatarChanged, bool petChanged) {
    if (!ZarnPadContainer) {
        return;
    }
    MenuSounds::Play("Back", 0);
    gameObject().SetActive(true);
    SetCamera(*this, true);
    SetActive(topMenuCanvas, true);
    engine::GameObject::Destroy(ZarnPadContainer.get());
    ZarnPadContainer = Ref<engine::GameObject>();
    SetInteractable(ZarnPadButton, false);

    auto timeline = MapTimeline(*this);
    const TopMenuLayout::Home home = TopMenuLayout::ZarnPadHome(*this);
    AnimateClosingButton(*this, ZarnPadButton, &home);
    timeline->InsertCallback(0.6f, [this] {
        SetInteractable(ZarnPadButton, true);
        ShowKeyHints();
    });
    timeline->InsertCallback(1.0f, [] { engine::Resources::ReleaseUnused(); });
    if (avatarChanged || petChanged) {
        auto swap = MapTimeline(*this);
        swap->InsertCallback(0.5f, [this, avatarChanged, petChanged] { SwapBodies(*this, avatarChanged, petChanged); });
    }
}

void VelkMap::CloseBackpack() {
    if (!InventoryContainer) {
        return;
    }
    SetCamera(*this, true);
    gameObject().SetActive(true);
    SetActive(topMenuCanvas, true);
    SetInteractable(BackpackButton, false);
    engine::GameObject::Destroy(InventoryContainer.get());
    InventoryContainer = Ref<engine::GameObject>();

    auto timeline = MapTimeline(*this);
    TopMenuLayout::Home home;
    const bool goesHome = TopMenuLayout::BackpackHome(*this, home);
    AnimateClosingButton(*this, BackpackButton, goesHome ? &home : nullptr);
    timeline->InsertCallback(0.85f, [this] {
        SetInteractable(BackpackButton, true);
        ShowKeyHints();
    });
    timeline->InsertCallback(1.0f, [] { engine::Resources::ReleaseUnused(); });
}

void VelkMap::ClosePremium() {
    CloseAfterFade(
        *this, &VelkMap::PremiumContainer, 0.4f, 0.5f, 1.0f, [this] { SetInteractable(PremiumButton, false); },
        [this] { SetInteractable(PremiumButton, true); },
        [this] {
            if (ronTutorialRunning > 0) {
                FinishRonTutorial();
            }
        });
}

void VelkMap::CloseWheel() {
    if (!WheelContainer) {
        return;
    }
    SetInteractable(WheelButton, false);
    MenuSounds::Play("Back", 0);
    if (MusicPlayer::instance) {
        MusicPlayer::instance->ResumeMapBGMFadeIn(1);
        MusicPlayer::instance->FadeOutSpecialBGM(1);
    }
    gameObject().SetActive(true);
    if (solidCover) {
        solidCover->SetColor(engine::Color::Black());
        engine::ColorTweens::Alpha(*solidCover, 0, 0.3f);
    }
    SetCamera(*this, true);
    engine::GameObject::Destroy(WheelContainer.get());
    WheelContainer = Ref<engine::GameObject>();
    engine::Resources::ReleaseUnused();
    auto timeline = MapTimeline(*this);
    timeline->InsertCallback(1.0f, [this] {
        SetInteractable(WheelButton, true);
        if (ronTutorialRunning > 0) {
            FinishRonTutorial();
        }
    });
}

void VelkMap::CloseHatchery() {
    CloseAfterFade(*this, &VelkMap::HatcheryContainer, 0.3f, 0.7f, 1.5f, nullptr, nullptr, nullptr);
}

void VelkMap::CloseShop() {
    CloseAfterFade(*this, &VelkMap::ShopContainer, 0, 0.8f, 1.0f, nullptr, nullptr, nullptr);
}

void VelkMap::CloseStarterSelectionMenu() {
    if (starterSelectionMenu) {
        engine::GameObject::Destroy(starterSelectionMenu.get());
    }
    starterSelectionMenu = Ref<engine::GameObject>();
}

void VelkMap::CloseMenu() {
    if (gameMenu) {
        engine::GameObject::Destroy(gameMenu.get());
    }
    gameMenu = Ref<engine::GameObject>();
}

void VelkMap::ShopFinished() {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->FadeOutSpecialBGM(1.5f);
        MusicPlayer::instance->ResumeMapBGMFadeIn(1.5f);
    }
    PseudoActivate();
}

void VelkMap::SavingFromZarnPad() {
    VelkSaveData* save = VelkSaveData::current.get();
    const VelkEvent* player = eventForID(0);
    if (!save || !player || pixelsToMovePlayer > 0) {
        return;
    }
    save->playerX = player->x;
    save->playerY = player->y;
}

void VelkMap::PseudoActivate() {
    gameObject().SetActive(true);
}

void VelkMap::PseudoDeactivate() {
    gameObject().SetActive(false);
}
