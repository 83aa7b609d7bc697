/*
 * Runs the screen where the player picks a golden or a silver box, buys one with diamonds if none
 * is owned, opens it and puts the monster into the party or storage. A pick goes through
 * ChooseBox, either straight to EnterOpeningScene or first through the confirmation;
 * PressedOpenButton then draws the monster into lastResult, one of the placing methods hands it to
 * the save, and OKPressed returns to the choice. Both boxes share this path, with their
 * differences held in two Kind constants of member pointers. The steps are timed by tween
 * sequences, while goldenScene, silverScene, exitLocked, opened_ and lastResult decide which
 * presses count in between.
 */
#include "menus/VelkWheel.h"

#include "battle/BattleAudio.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/input/Gyroscope.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "overworld/VelkMap.h"
#include "platform/VelkSteam.h"
#include "platform/premium/VelkPremium.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "services/util/CustomEvents.h"

#include <algorithm>
#include <string>

using engine::TransformTweens;
using engine::Vector3;

// What tells the golden box from the silver one on this screen.
struct VelkWheel::Kind {
    // The fields point to members and not to objects, so one constant describes a box for any
    // instance of the screen; they are read with this->*, or with Live()->* for those of the save.
    Object VelkWheel::*box;
    Object VelkWheel::*top;
    engine::Ref<engine::Image> VelkWheel::*bottom;
    engine::Ref<engine::Text> VelkWheel::*label;
    engine::Ref<engine::Text> VelkWheel::*title;
    Object VelkWheel::*diamond;
    Object VelkWheel::*boomTemplate;
    std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>> VelkWheel::*boomFrames;
    int price;
    // The save's count of boxes of this kind. ChooseBox needs at least 1 to go on to the opening,
    // and BuyYesPressed adds 1.
    int VelkSaveData::*owned;
    // The values confirmationMode takes for this kind: buyMode when the diamonds suffice, poorMode
    // when they do not. BuyYesPressed tests the plain numbers, 1 and 3 to buy, 2 and 4 for the
    // store, so the two places have to agree.
    int buyMode;
    int poorMode;
    int confirmLine;
    // Draws the monster. An empty optional, or a result without a unit, means that nothing came
    // out, and PressedOpenButton then stops before it changes the screen.
    std::optional<VelkSaveData::ZarnBoxResult> (VelkSaveData::*open)(const std::deque<SpeciesEntry>&);
    const char* report;
    // The confirmation's buttons pop in one after the other: first, its delay, the second's, the scale.
    Object VelkWheel::*firstButton;
    Object VelkWheel::*secondButton;
    float firstDelay;
    float secondDelay;
    // The buttons grow to this scale first and then settle back to 1.
    float popScale;
};

namespace {

constexpr const char* kWheelFile = "ui/wheel";
constexpr const char* kCaptureFile = "ui/capture";
// This line and the next two belong to kWheelFile.
constexpr int kOwnedLine = 5;
constexpr int kPoorLine = 8;
constexpr int kResultLine = 12;
// This line and the next two belong to kCaptureFile. The swap line carries the marks XXX1 and
// XXX2, which PartySlotPressed replaces with the names.
constexpr int kSwapLine = 6;
constexpr int kJoinedLine = 9;
constexpr int kStoredLine = 10;

// The values are matched to the fields of Kind by position, so a new field needs its value at the
// same place in both constants. Code tells the kinds apart by address (&kind == &kGolden), so a
// Kind has to be passed by reference; a copy would count as silver.
const VelkWheel::Kind kGolden{&VelkWheel::goldBox,
                              &VelkWheel::goldTop,
                              &VelkWheel::goldBottom,
                              &VelkWheel::goldLabel,
                              &VelkWheel::goldTitleLabel,
                              &VelkWheel::goldDiamond,
                              &VelkWheel::boomTemplate,
                              &VelkWheel::boomFrames,
                              VelkWheel::kGoldenPrice,
                              &VelkSaveData::goldenBoxes,
                              1,
                              2,
                              6,
                              &VelkSaveData::GenerateGoldenZarnBoxMonster,
                              "WHEEL_GOLDEN",
                              &VelkWheel::yesButton,
                              &VelkWheel::noButton,
                              0.1f,
                              0.2f,
                              1.1f};
// Here the refusing button pops in first, at 0.15 s, and the accepting one at 0.25 s; for the
// golden box it is the other way round.
const VelkWheel::Kind kSilver{&VelkWheel::silverBox,
                              &VelkWheel::silverTop,
                              &VelkWheel::silverBottom,
                              &VelkWheel::silverLabel,
                              &VelkWheel::silverTitleLabel,
                              &VelkWheel::silverDiamond,
                              &VelkWheel::silverBoomTemplate,
                              &VelkWheel::silverBoomFrames,
                              VelkWheel::kSilverPrice,
                              &VelkSaveData::silverBoxes,
                              3,
                              4,
                              7,
                              &VelkSaveData::GenerateSilverZarnBoxMonster,
                              "WHEEL_SILVER",
                              &VelkWheel::noButton,
                              &VelkWheel::yesButton,
                              0.15f,
                              0.25f,
                              1.15f};

// Silent when there is no music player, so callers need no check of their own.
void Sound(const std::string& name, int channel = 0) {
    if (MusicPlayer* player = BattleAudio::Player()) {
        player->PlaySoundEffect(name, channel);
    }
}

// Null while no save is loaded. The delayed steps ask again when they run and do not keep the
// pointer from the moment of the press.
VelkSaveData* Live() {
    return VelkSaveData::current.get();
}

void Show(const VelkWheel::Object& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Place(const VelkWheel::Object& object, Vector3 position) {
    if (object) {
        object->transform().SetLocalPosition(position);
    }
}

// A move by (x, y) in whole units, relative to where the object stands when it starts.
std::shared_ptr<engine::Tween> MoveBy(engine::Transform& transform, float x, float y, float duration) {
    return TransformTweens::LocalMove(transform, {x, y, 0}, duration, true)->SetRelative();
}

engine::Image* ImageOf(const VelkWheel::Object& object) {
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

void FadeTo(engine::Image* image, float alpha, float duration) {
    if (image) {
        engine::ColorTweens::Alpha(*image, alpha, duration);
    }
}

void SetAlpha(engine::Image* image, float alpha) {
    if (image) {
        engine::Color color = image->color();
        color.a = alpha;
        image->SetColor(color);
    }
}

// `color` is six hex digits without the leading #, which is added here.
std::string Colored(const std::string& color, const std::string& text) {
    return "<color=#" + color + ">" + text + "</color>";
}

std::string Line(const char* file, int line, const std::string& value) {
    return ItemScreenUi::WithValue(GameStrings::Get(file, line), value);
}

// A frame animator on `object`'s image; no frames shows nothing.
QuickAnimator* Animate(engine::GameObject& object,
                       const std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>& frames, float speed,
                       bool reversible) {
    // The animator receives its own copy of the frame list, and the copied shared pointers keep
    // the sprites alive after `frames` is let go.
    auto* animator = object.AddComponent<QuickAnimator>();
    if (frames) {
        animator->frames = *frames;
    }
    animator->speed = speed;
    animator->reversible = reversible;
    return animator;
}

} // namespace

void VelkWheel::Awake() {
    // The cover has to be opaque before Start, which fades it from there to clear over 2 s.
    SetAlpha(solidLayer.get(), 1);
}

// Uncovers the screen, starts the music and the glows, and prepares the cache at 1.5 s, while the
// cover is still fading. Until that moment cacheCleared is false and CloseConfirmation refuses an
// answer.
void VelkWheel::Start() {
    if (solidLayer) {
        engine::ColorTweens::Alpha(*solidLayer, 0, 2.0f);
    }
    if (VelkSaveData* save = Live()) {
        gyroEnabled = save->settingsGyroscope;
    }
    if (MusicPlayer* player = BattleAudio::Player()) {
        player->FadeInSpecialBGM(kMusic, 2.0f);
    }
    for (const Object* glow : {&goldGlow, &rewardGlow1, &rewardGlow2}) {
        if (*glow) {
            Animate(**glow, VelkCache::GetGFXSprites("ZARNBOX_GLOW"), 0.04f, true);
        }
    }
    if (animatedGoldBoxDisplay) {
        animatedGoldBoxDisplay->gameObject().SetActive(true);
        Animate(animatedGoldBoxDisplay->gameObject(), VelkCache::GetGFXSprites("GOLD_ZARNBOX"), 0.04f, false);
    }
    RefreshLabels();
    auto ready = engine::Tweens::NewSequence();
    ready->SetTarget(*this, &gameObject());
    ready->InsertCallback(1.5f, [this] {
        // The cache is emptied before the burst frames are fetched, so these come in fresh. They
        // are held in members, which keeps them at hand through the later ClearAll calls.
        VelkCache::ClearAll();
        cacheCleared = true;
        boomFrames = VelkCache::GetGFXSprites("GOLDEN_BOOM");
        silverBoomFrames = VelkCache::GetGFXSprites("SILVER_BOOM");
    });
}

void VelkWheel::Update() {
    if (!gyroEnabled) {
        return;
    }
    // A quarter of the turning rate is added each frame and the sum is held within 20 either way.
    // A rate of 4 moves it by 1 per frame, so it reaches the limit after 20 frames.
    movement = std::clamp(movement + 0.25f * engine::Gyroscope::rotationRateUnbiased().y, -20.0f, 20.0f);
    const std::array<Object*, 4> layers{&bgLines, &leftLine, &rightLine, &stars};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (*layers[i]) {
            Vector3 at = rest_[i];
            // The stars shift four times as far as the other layers, which gives the impression of
            // depth: at the limit of 20 they are 160 off their rest position and the others 40.
            at.x -= (i == 3 ? 8 : 2) * movement;
            (*layers[i])->transform().SetLocalPosition(at);
        }
    }
}

void VelkWheel::RefreshLabels() {
    const int diamonds = Live() ? Live()->diamonds : 0;
    for (const Kind* kind : {&kGolden, &kSilver}) {
        const int owned = Live() ? Live()->*kind->owned : 0;
        const std::string price = std::to_string(kind->price);
        ItemScreenUi::SetText(this->*kind->label,
                              owned <= 0 ? Colored(diamonds >= kind->price ? "03f703" : "ff2602", price)
                                         : Colored("03f703", Line(kWheelFile, kOwnedLine, std::to_string(owned))));
        Show(this->*kind->diamond, owned <= 0);
        if (this->*kind->label) {
            (this->*kind->label)->gameObject().SetActive(true);
        }
        if (this->*kind->title) {
            (this->*kind->title)->gameObject().SetActive(true);
        }
    }
    ItemScreenUi::SetText(walletLabel, std::to_string(diamonds));
    const std::array<Object*, 4> layers{&bgLines, &leftLine, &rightLine, &stars};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (*layers[i]) {
            rest_[i] = (*layers[i])->transform().localPosition();
        }
    }
}

// WalletPressed hands the premium store a reference to this screen; on the way back the prices'
// colours and the wallet are drawn anew from the save's diamonds.
void VelkWheel::ReturnFromPremium() {
    RefreshLabels();
}

// Answers silver when no box is chosen as well, so callers have to make sure that goldenScene or
// silverScene is set.
const VelkWheel::Kind& VelkWheel::ChosenKind() const {
    return goldenScene ? kGolden : kSilver;
}

void VelkWheel::PressedGoldenButton() {
    ChooseBox(kGolden);
}

void VelkWheel::PressedSilverButton() {
    ChooseBox(kSilver);
}

// Starts the opening if a box of this kind is owned, and otherwise asks whether to buy one or,
// when the diamonds do not suffice, to visit the store. It does nothing once a box has been chosen
// or without a save. BuyYesPressed calls it again after a purchase, and the count of at least 1
// then leads it to the opening.
void VelkWheel::ChooseBox(const Kind& kind) {
    if (!Ready()) {
        return;
    }
    VelkCache::ClearAll();
    if (goldenScene || silverScene || !Live()) {
        return;
    }
    if (Live()->*kind.owned >= 1) {
        // Exactly one of the two flags becomes true. They have to be set before EnterOpeningScene,
        // which finds its kind through them.
        goldenScene = &kind == &kGolden;
        silverScene = !goldenScene;
        EnterOpeningScene();
        Sound("Select");
        return;
    }
    const bool affordable = Live()->diamonds >= kind.price;
    confirmationMode = affordable ? kind.buyMode : kind.poorMode;
    Sound(affordable ? "Select" : "OLD-ERROR");
    RefreshLabels();
    ItemScreenUi::SetText(confirmationLabel, GameStrings::Get(kWheelFile, affordable ? kind.confirmLine : kPoorLine));
    Show(confirmationScreen, true);
    auto pop = engine::Tweens::NewSequence();
    pop->SetTarget(*this, &gameObject());
    if (confirmationWindow) {
        engine::Transform& window = confirmationWindow->transform();
        // The window starts with no width and a tenth of its height, widens during the first 0.15
        // s and unfolds to full height during the next 0.15 s.
        window.SetLocalScale({0, 0.1f, 1});
        pop->Insert(0, TransformTweens::ScaleX(window, 1, 0.15f));
        pop->Insert(0.15f, TransformTweens::ScaleY(window, 1, 0.15f));
    }
    for (auto [button, delay] :
         {std::pair{kind.firstButton, kind.firstDelay}, std::pair{kind.secondButton, kind.secondDelay}}) {
        if (this->*button) {
            engine::Transform& t = (this->*button)->transform();
            t.SetLocalScale({0, 0, 0});
            // Each button grows past its size for 0.25 s and settles for 0.15 s. The golden box's
            // first button starts at 0.1 s, reaches 1.1 at 0.35 s and rests at 1 from 0.5 s.
            pop->Insert(delay, TransformTweens::Scale(t, kind.popScale, 0.25f));
            pop->Insert(delay + 0.25f, TransformTweens::Scale(t, 1, 0.15f));
        }
    }
}

// Both answers shrink the buttons (the pressed one first) and the window, and hide the box at 0.5 s. The
// mode is taken at the press, so a second answer does nothing.
void VelkWheel::CloseConfirmation(const Object& first, const Object& second, const std::string& sound,
                                  std::function<void(int mode)> then) {
    if (!cacheCleared || exitLocked) {
        return;
    }
    Sound(sound);
    const int mode = confirmationMode;
    confirmationMode = -1;
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject());
    // Each part takes 0.15 s to shrink, so the window, starting at 0.3 s, is gone at 0.45 s, just
    // before the callback hides the whole screen.
    const std::array<std::pair<const Object*, float>, 3> order{
        std::pair{&first, 0.0f}, {&second, 0.15f}, {&confirmationWindow, 0.3f}};
    for (auto [part, at] : order) {
        if (*part) {
            close->Insert(at, TransformTweens::Scale((*part)->transform(), 0, 0.15f));
        }
    }
    // `then` is captured by value because it runs half a second after this method has returned.
    close->InsertCallback(0.5f, [this, mode, then] {
        Show(confirmationScreen, false);
        then(mode);
    });
}

void VelkWheel::BuyYesPressed() {
    CloseConfirmation(yesButton, noButton, "OLD-CURSOR", [this](int mode) {
        VelkSaveData* save = Live();
        const Kind* kind = mode == 1 ? &kGolden : mode == 3 ? &kSilver : nullptr;
        // The price is checked again at the moment of paying, since the mode was settled when the
        // box was shown; the diamonds can therefore not drop below zero here.
        if (kind && save && save->diamonds >= kind->price) {
            save->diamonds -= kind->price;
            save->*kind->owned += 1;
            RefreshLabels();
            // The purchase is already in the save at this point, so if ChooseBox declines to go
            // on, the box simply stays owned and can be chosen later.
            ChooseBox(*kind);
            Sound("Buy");
        } else if (mode == 2 || mode == 4) {
            WalletPressed();
        }
    });
}

void VelkWheel::BuyNoPressed() {
    CloseConfirmation(noButton, yesButton, "Back", [](int) {});
}

// Opens the premium store on its diamonds and leaves it a reference to this screen. It serves both
// the wallet button and a yes to the question asked when the diamonds fall short. If no store
// opens, only the sound is heard.
void VelkWheel::WalletPressed() {
    Sound("Open");
    if (VelkPremium* premium = ItemScreenUi::OpenPremiumStore()) {
        premium->startWithDiamonds = true;
        premium->wheelToNotify = engine::Ref<engine::Component>(this);
    }
}

// Stops every tween that carries kShakeId: the endless shake of the chosen box, and also the
// fanfare sequence PressedOpenButton starts under the same id. The rotation is then set to 0,
// because a stopped swing can leave a box tilted.
void VelkWheel::ResetShake() {
    engine::Tweens::Kill(kShakeId);
    for (const Object* box : {&goldBox, &silverBox}) {
        if (*box) {
            (*box)->transform().SetLocalRotationZ(0);
        }
    }
}

// Switches both diamond icons whatever is owned. When showing, callers run RefreshLabels
// afterwards, which hides the icon again for a kind that is owned.
void VelkWheel::ShowSelectionLabels(bool shown) {
    for (const Kind* kind : {&kGolden, &kSilver}) {
        for (auto label : {kind->label, kind->title}) {
            if (this->*label) {
                (this->*label)->gameObject().SetActive(shown);
            }
        }
        Show(this->*kind->diamond, shown);
    }
}

// Goes from the choice to the single box: the other one shrinks away while the chosen one jumps to
// the middle and begins to shake. The goldenScene and silverScene flags have to be set already.
// exitLocked is held from here until 1.0 s into the move.
void VelkWheel::EnterOpeningScene() {
    ResetShake();
    if (exitLocked || closingScene) {
        return;
    }
    exitLocked = true;
    VelkCache::ClearAll();
    Show(tapBG, false);
    const Kind& kind = ChosenKind();
    const Kind& other = goldenScene ? kSilver : kGolden;
    const bool tablet = VelkSaveData::RunningIPad();
    // These are the starting places out of view; the relative moves below add 500 to each. The
    // wallet goes from x 667 to 1167, the open button from y -795 to -295 and the remaining label
    // from x 783 to 283. ExitButtonPressed starts from those end values, so the two have to be
    // changed together.
    Place(walletButton, {667, tablet ? 500.0f : 375.0f, 1});
    Place(openButton, {0, -795, 1});
    Place(remainingLabel ? Object(&remainingLabel->gameObject()) : Object(), {783, -45, 1});
    for (Object part : {walletButton, openButton, remainingLabel ? Object(&remainingLabel->gameObject()) : Object()}) {
        Show(part, true);
    }
    ShowSelectionLabels(false);
    // Just the box's own image fades. The top and the bottom are separate images that stay visible
    // for the opening.
    FadeTo(ImageOf(goldBox), 0, 0.1f);
    FadeTo(ImageOf(silverBox), 0, 0.1f);
    ItemScreenUi::SetText(remainingLabel,
                          Line(kWheelFile, kOwnedLine, std::to_string(Live() ? Live()->*kind.owned : 0)));
    // Lets the open button work once for this visit.
    opened_ = false;

    auto enter = engine::Tweens::NewSequence();
    enter->SetTarget(*this, &gameObject());
    if (blackBox) {
        enter->Insert(0, MoveBy(blackBox->transform(), 0, -500, 0.7f));
    }
    if (walletButton) {
        enter->Insert(0, MoveBy(walletButton->transform(), 500, 0, 0.7f));
    }
    if (this->*other.box) {
        enter->Insert(0.3f, TransformTweens::Scale((this->*other.box)->transform(), 0, 0.35f));
    }
    if (this->*kind.box) {
        engine::Transform& box = (this->*kind.box)->transform();
        enter->Insert(0.3f, TransformTweens::LocalJump(box, {0, 0, 1}, 150, 1, 0.6f, true));
        enter->Insert(0.3f, TransformTweens::Scale(box, 1.25f, 0.6f));
        // The shake is a sequence of its own, since it loops without end and has to be stopped by
        // its id while `enter` runs out. One round lasts 0.8 s: a rest of 0.6 s and a swing of 0.2
        // s.
        auto shake = engine::Tweens::NewSequence();
        shake->SetId(kShakeId)->SetTarget(*this, &gameObject())->SetLoops(-1);
        shake->AppendInterval(0.6f);
        shake->Append(TransformTweens::LocalRotateZ(box, -4, 0.05f));
        shake->Append(TransformTweens::LocalRotateZ(box, 4, 0.1f));
        shake->Append(TransformTweens::LocalRotateZ(box, 0, 0.05f));
    }
    if (openButton) {
        enter->Insert(0.4f, MoveBy(openButton->transform(), 0, 500, 0.7f));
    }
    if (remainingLabel) {
        enter->Insert(0.5f, MoveBy(remainingLabel->transform(), -500, 0, 0.7f));
    }
    enter->InsertCallback(1.0f, [this] { exitLocked = false; });
}

// Has two meanings. With a box chosen it leads back to the choice; from the choice it leaves for
// the map. Which one applies is read before the flags are cleared.
void VelkWheel::ExitButtonPressed() {
    if (!Ready()) {
        return;
    }
    ResetShake();
    if (victoryClip) {
        victoryClip->Stop();
    }
    const bool inOpening = goldenScene || silverScene;
    goldenScene = silverScene = false;
    if (inOpening) {
        exitLocked = true;
        Sound("Back");
        const bool tablet = VelkSaveData::RunningIPad();
        // The moves below are relative, so each part is first put where EnterOpeningScene leaves
        // it. On a phone the black box then rises from y -875 to -375, and the wallet goes from x
        // 1167 back to 667.
        Place(blackBox, tablet ? Vector3{-652, -985, 1} : Vector3{-567, -875, 1});
        Place(openButton, {0, -295, 1});
        Place(walletButton, {1167, tablet ? 500.0f : 375.0f, 1});
        Object remaining = remainingLabel ? Object(&remainingLabel->gameObject()) : Object();
        Place(remaining, {283, -45, 1});
        auto back = engine::Tweens::NewSequence();
        back->SetTarget(*this, &gameObject());
        const std::array<std::pair<Object, engine::Vector2>, 4> moves{std::pair{blackBox, engine::Vector2{0, 500}},
                                                                      {walletButton, {-500, 0}},
                                                                      {openButton, {0, -500}},
                                                                      {remaining, {500, 0}}};
        for (auto [part, by] : moves) {
            if (part) {
                back->Insert(0, MoveBy(part->transform(), by.x, by.y, 0.6f));
            }
        }
        for (auto [box, at] : {std::pair{&goldBox, Vector3{200, 30, 1}}, std::pair{&silverBox, Vector3{-200, 30, 1}}}) {
            if (*box) {
                back->Insert(0.3f, TransformTweens::Scale((*box)->transform(), 1, 0.35f));
                back->Insert(0.3f, TransformTweens::LocalJump((*box)->transform(), at, 150, 1, 0.6f, true));
            }
        }
        // Brings back the boxes' own images, which EnterOpeningScene had faded out.
        back->InsertCallback(0.8f, [this] {
            FadeTo(ImageOf(goldBox), 1, 0.1f);
            FadeTo(ImageOf(silverBox), 1, 0.1f);
        });
        back->InsertCallback(0.9f, [this] {
            // The order matters: the first call shows both diamond icons, and RefreshLabels then
            // hides the one whose box is owned.
            ShowSelectionLabels(true);
            Show(tapBG, true);
            RefreshLabels();
        });
        back->InsertCallback(1.3f, [this] { exitLocked = false; });
        return;
    }
    // Without a map there is nothing to return to, so the screen stays open.
    if (!VelkMap::instance) {
        return;
    }
    closingScene = true;
    if (exitButton) {
        if (auto* button = exitButton->GetComponent<engine::Button>()) {
            button->SetInteractable(false);
        }
    }
    auto leave = engine::Tweens::NewSequence();
    leave->SetTarget(*this, &gameObject());
    if (solidLayer) {
        leave->Append(engine::ColorTweens::Alpha(*solidLayer, 1, 0.4f));
    } else {
        // Without the cover the wait is the same 0.4 s, so the map gets control back at the same
        // moment.
        leave->AppendInterval(0.4f);
    }
    leave->AppendCallback([this] {
        Show(exitButton, false);
        // The map is looked up again, as 0.4 s have passed since the first check.
        if (VelkMap* map = VelkMap::instance.get()) {
            map->CloseWheel();
        }
    });
}

// Draws the monster at once and then plays a fixed timeline: the box jiggles until 0.9 s, the lid
// flies off at 2.5 s, the creature appears at 3.1 s, the reward window rises at 5.1 s and the
// choice between party and storage follows at 5.6 s. Until the monster is placed it is held in
// lastResult.
void VelkWheel::PressedOpenButton() {
    if (!Ready() || opened_ || !Live() || !(goldenScene || silverScene)) {
        return;
    }
    const Kind& kind = ChosenKind();
    std::optional<VelkSaveData::ZarnBoxResult> result = (Live()->*kind.open)(VelkMonstersMetadata::Data());
    // On failure nothing has been changed on the screen and opened_ is still false, so the button
    // can be pressed again.
    if (!result || !result->unit) {
        Sound("OLD-ERROR");
        return;
    }
    opened_ = true;
    // Has to come before the fanfare is created below, because that carries the same id and would
    // be stopped along with the shake.
    ResetShake();
    VelkCache::ClearAll();
    Sound("Open");
    lastResult = result;
    const std::string name = engine::Utf8::ToUpper(result->unit->name);
    CustomEvents::Report(kind.report, CustomEvents::Data{{"NAME", name}});
    ItemScreenUi::SetText(resultLabel, Line(kWheelFile, kResultLine, name));

    auto open = engine::Tweens::NewSequence();
    open->SetTarget(*this, &gameObject());
    const std::array<std::pair<Object, float>, 4> away{
        std::pair{walletButton, 500.0f},
        {exitButton, 500.0f},
        {remainingLabel ? Object(&remainingLabel->gameObject()) : Object(), 500.0f},
        {openButton, 0.0f}};
    for (auto [part, right] : away) {
        if (part) {
            // A `right` of 0 stands for the open button, which leaves downwards by 500; the other
            // parts go 500 to the right.
            open->Insert(0, MoveBy(part->transform(), right, right == 0 ? -500 : 0, 0.7f));
        }
    }
    if (this->*kind.box) {
        engine::Transform& box = (this->*kind.box)->transform();
        // Two identical jiggles of 0.201 s each, from 0 to 0.201 s and from 0.701 to 0.902 s.
        for (float start : {0.0f, 0.701f}) {
            open->Insert(start, TransformTweens::LocalRotateZ(box, 10, 0.051f));
            open->Insert(start + 0.051f, TransformTweens::LocalRotateZ(box, -10, 0.1f));
            open->Insert(start + 0.151f, TransformTweens::LocalRotateZ(box, 0, 0.05f));
        }
    }
    open->InsertCallback(0, [] { Sound("JIGGLE", 1); });
    open->InsertCallback(0.8f, [] { Sound("JIGGLE", 1); });
    // Asks for the frames about two seconds before they are needed and drops the answer;
    // ShowCreature asks again with the same upper-case name.
    open->InsertCallback(1.0f, [name] { VelkCache::GetMonsterFrames(name); });
    // `kind` may be captured by reference because it refers to one of the two file constants,
    // which outlast this method.
    open->InsertCallback(2.5f, [this, &kind] {
        if (this->*kind.top) {
            engine::Transform& top = (this->*kind.top)->transform();
            TransformTweens::LocalJump(top, {380, -100, 0}, 300, 1, 0.7f);
            TransformTweens::LocalRotateZ(top, -180, 0.7f, engine::RotateMode::Relative);
            TransformTweens::Scale(top, 0.9f, 0.5f);
            FadeTo(ImageOf(this->*kind.top), 0, 0.7f);
        }
        if (&kind == &kGolden && animatedGoldBoxDisplay) {
            animatedGoldBoxDisplay->gameObject().SetActive(false);
        }
        Burst(kind);
    });
    if (&kind == &kGolden) {
        open->InsertCallback(2.6f, [this] {
            if (goldGlow) {
                goldGlow->SetActive(true);
                // The glow is made clear right after it is switched on, then fades in until 3.05
                // s, just before the step at 3.1 s fades it out again.
                SetAlpha(ImageOf(goldGlow), 0);
                FadeTo(ImageOf(goldGlow), 1, 0.45f);
            }
        });
    }
    open->InsertCallback(3.1f, [this, &kind] {
        FadeTo((this->*kind.bottom).get(), 0, 0.5f);
        if (&kind == &kGolden) {
            FadeTo(ImageOf(goldGlow), 0, 0.5f);
        }
        ShowCreature(kind);
    });
    auto fanfare = engine::Tweens::NewSequence();
    // Sharing the shake's id lets ResetShake cancel a fanfare that is still waiting. The window
    // rises from y -750 to -250, the place OKPressed sends it down from.
    fanfare->SetId(kShakeId)->SetTarget(*this, &gameObject());
    fanfare->InsertCallback(5.1f, [this] {
        if (victoryClip) {
            victoryClip->Play();
        }
        if (rewardWindow) {
            rewardWindow->transform().SetLocalPosition({0, -750, 1});
            rewardWindow->SetActive(true);
            MoveBy(rewardWindow->transform(), 0, 500, 0.35f);
        }
    });
    // The window has arrived at 5.45 s, so the buttons appear once it stands still.
    open->InsertCallback(5.6f, [this] { Show(postActionScreen, true); });
}

// Plays the explosion on a fresh copy of the kind's template, so the template itself stays hidden
// and unused for the next box. Without frames or a template only the sound plays.
void VelkWheel::Burst(const Kind& kind) {
    Sound("SpawningSound", 2);
    const auto& frames = this->*kind.boomFrames;
    const Object& source = this->*kind.boomTemplate;
    if (!frames || !source) {
        return;
    }
    engine::GameObject* boom = engine::GameObject::Instantiate(*source, source->transform().parent());
    boom->SetActive(true);
    QuickAnimator* animator = Animate(*boom, frames, 0.052f, false);
    animator->destroyOnEnd = true;
}

void VelkWheel::ShowCreature(const Kind& kind) {
    if (!lastResult || !lastResult->unit || !(this->*kind.box)) {
        return;
    }
    // The creature is a child of the box and takes on its scale: at the box's 1.25, its final 0.85
    // looks like 1.0625.
    engine::RectTransform& rect =
        engine::UiBuilder::Node("MonsterDisplay", (this->*kind.box)->transform(), {}, {256, 256});
    engine::GameObject& creature = rect.gameObject();
    // With the pivot at the middle of the lower edge the picture grows upwards from its feet.
    rect.SetPivot({0.5f, 0});
    creature.AddComponent<engine::Image>()->SetRaycastTarget(false);
    creature.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    creature.transform().SetLocalPosition({0, -80, 0});
    std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>> idle;
    // A monster without cached frames, or without an "IDLE" set among them, leaves `idle` null,
    // and Animate then makes an animator with no frames.
    if (auto frames = VelkCache::GetMonsterFrames(engine::Utf8::ToUpper(lastResult->unit->name))) {
        if (auto found = frames->find("IDLE"); found != frames->end()) {
            idle = found->second;
        }
    }
    Animate(creature, idle, 0.04f, false);
    monsterDisplay = Object(&creature);
    // The target is the place where the creature already stands, so this is two hops on the spot
    // within 1.5 s.
    TransformTweens::LocalJump(creature.transform(), {0, -80, 0}, 150, 2, 1.5f, true);
    TransformTweens::Scale(creature.transform(), 0.85f, 0.8f);
    FadeTo(ImageOf(rewardGlow1), 1, 1.5f);
    FadeTo(ImageOf(rewardGlow2), 1, 1.5f);
    Sound("VictoryFanfare");
    if (MusicPlayer* player = BattleAudio::Player()) {
        // The music stays paused until OKPressed resumes it.
        player->PauseSpecialBGM();
    }
    if (&kind == &kGolden && victoryClip && Live()) {
        victoryClip->SetVolume(Live()->settingsMusicVolume);
    }
}

// The common end of every way to place the monster. Clearing lastResult makes the party, swap and
// storage handlers return early, so the same monster cannot be added twice. Callers therefore have
// to read what they need from lastResult before this call.
void VelkWheel::PlaceResult(const std::string& text) {
    lastResult.reset();
    ItemScreenUi::SetText(resultLabel, text);
    Show(postActionScreen, false);
    Show(partyScreen, false);
    Show(okButton, true);
}

// Adds the monster to the party if there is room. With a full party it opens the picker instead
// and keeps lastResult, so the player can still back out and choose storage.
void VelkWheel::ToPartyButtonPressed() {
    if (!lastResult || !Live()) {
        return;
    }
    Sound("Open", 2);
    VelkSaveData& save = *Live();
    if (save.PartyHasRoom()) {
        const std::string name = engine::Utf8::ToUpper(lastResult->unit->name);
        save.playerParty.units.push_back(lastResult->unit);
        PlaceResult(Line(kCaptureFile, kJoinedLine, "<b><color=#ffff00>" + name + "</color></b>"));
        return;
    }
    Show(partySwapBox, false);
    Show(partyPromptBox, false);
    Show(partyScreen, true);
    FillPartySlots();
}

// Expects a loaded save, which ToPartyButtonPressed has checked. A slot with no unit behind it is
// hidden, so a party smaller than the number of slots leaves no stale entries.
void VelkWheel::FillPartySlots() {
    const auto& units = Live()->playerParty.units;
    for (std::size_t i = 0; i < partySlots.size(); ++i) {
        if (!partySlots[i]) {
            continue;
        }
        engine::GameObject& slot = *partySlots[i];
        slot.SetActive(i < units.size());
        if (i >= units.size()) {
            continue;
        }
        const Unit& unit = *units[i];
        const std::string name = engine::Utf8::ToUpper(unit.name);
        ItemScreenUi::SetLabel(slot, "Name", name);
        ItemScreenUi::SetLabel(slot, "Level", "<color=#ffc000>Lv</color> " + std::to_string(unit.level));
        ItemScreenUi::SetLabel(slot, "HPLabel", std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP));
        ItemScreenUi::SetLabel(slot, "StaminaLabel",
                               std::to_string(unit.mp) + "<color=#ffffff>/</color>" + std::to_string(unit.maxMP));
        if (auto* bar = ItemScreenUi::Child<engine::Image>(slot, "HPBar")) {
            // The bar's width and colour both follow the share of HP. With 60 of 120 the bar is
            // half as wide and yellow, as it lies between the limits of 34 and 67. A maximum of 0
            // gives an empty red bar and avoids a division by zero.
            const float share = unit.maxHP > 0 ? static_cast<float>(unit.hp) / unit.maxHP : 0;
            bar->transform().SetLocalScale({share, 1, 1});
            const int p = unit.maxHP > 0 ? static_cast<int>(100.0 / unit.maxHP * unit.hp) : 0;
            bar->SetColor(p >= 67   ? engine::Color{0, 1, 0, 1}
                          : p >= 34 ? engine::Color{1, 1, 0, 1}
                                    : engine::Color{1, 0, 0, 1});
        }
        ItemScreenUi::SetDatabasePicture(slot, "MonsterDisplay", name);
        const SpeciesEntry* species = VelkMonstersMetadata::Get(name);
        ItemScreenUi::SetPicture(slot, "ElementDisplay",
                                 VelkCache::GetElementIconSprite(species ? species->element : ""));
    }
}

// Only remembers the slot and asks; the exchange itself waits for PartySwapYesPressed. The index
// is checked against the units in the party, not the slots on the screen.
void VelkWheel::PartySlotPressed(int index) {
    if (!lastResult || !Live() || index < 0 || index >= static_cast<int>(Live()->playerParty.units.size())) {
        return;
    }
    partyIndexPressed = index;
    std::string text = GameStrings::Get(kCaptureFile, kSwapLine);
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"XXX1", engine::Utf8::ToUpper(lastResult->unit->name)},
          {"XXX2", engine::Utf8::ToUpper(Live()->playerParty.units[index]->name)}}) {
        // The search goes on behind the inserted name, so a name that contained the mark itself
        // would not be replaced over and over.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    ItemScreenUi::SetText(partySwapBoxLabel, text);
    Show(partySwapBox, true);
}

void VelkWheel::PartySwapYesPressed() {
    Show(partySwapBox, false);
    VelkSaveData* save = Live();
    // Checked again, since the answer comes some time after the slot was picked and the party is
    // read afresh from the save.
    if (!lastResult || !save || partyIndexPressed < 0 ||
        partyIndexPressed >= static_cast<int>(save->playerParty.units.size())) {
        return;
    }
    Sound("Select", 4);
    // A reference to the party's own entry, so assigning to it below exchanges the monster in
    // place and keeps the order of the party.
    std::shared_ptr<Unit>& place = save->playerParty.units[partyIndexPressed];
    const std::string joined =
        Line(kCaptureFile, kJoinedLine,
             "<b><color=#ffff00>" + engine::Utf8::ToUpper(lastResult->unit->name) + "</color></b>");
    // Both messages are composed before the exchange, while `place` still names the monster that
    // leaves.
    const std::string stored =
        Line(kCaptureFile, kStoredLine, "<b><color=#00a2ff>" + engine::Utf8::ToUpper(place->name) + "</color></b>");
    place->Restore();
    place->RemoveBuffers();
    place->RemoveStatusEffects();
    // The leaving monster has to be in storage before its entry is overwritten, or the party's
    // hold on it would be lost.
    save->playerHatchery.push_back(place);
    place = lastResult->unit;
    PlaceResult(engine::Utf8::ToUpper(joined + " " + stored));
}

void VelkWheel::PartySwapNoPressed() {
    Sound("Back", 4);
    Show(partySwapBox, false);
}

void VelkWheel::PartyExitPressed() {
    Sound("Back", 4);
    Show(partyScreen, false);
}

// Restores the monster and strips its temporary effects before storing it, as the swap does with
// the one that leaves the party. If the creature is on show, a teleport effect plays over it while
// it fades.
void VelkWheel::ToStorageButtonPressed() {
    if (!lastResult || !Live()) {
        return;
    }
    Sound("Open", 2);
    Unit& unit = *lastResult->unit;
    unit.Restore();
    unit.RemoveBuffers();
    unit.RemoveStatusEffects();
    Live()->playerHatchery.push_back(lastResult->unit);
    if (monsterDisplay) {
        // The effect becomes a sibling of the creature, so fading the creature's image leaves it
        // untouched.
        engine::Transform* parent = monsterDisplay->transform().parent();
        engine::GameObject& teleport = engine::UiBuilder::Node("Teleport", *parent, {}, {64, 64}).gameObject();
        auto frames = VelkCache::GetFrameAnimationSprites("ANIMATIONS/TELEPORT", 0, 0.5f, 0);
        auto* image = teleport.AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        if (frames && !frames->empty()) {
            image->SetSprite(frames->front());
            image->SetNativeSize();
        }
        teleport.transform().SetLocalPosition({0, 80, 0});
        // The HD frames are drawn at half the scale of the ordinary ones, 1.15 against 2.3.
        const float scale = VelkSteam::IsHDAnimation("ANIMATIONS/TELEPORT") ? 1.15f : 2.3f;
        teleport.transform().SetLocalScale({scale, scale, scale});
        Animate(teleport, frames, 0.05f, false)->destroyOnEnd = true;
        // The creature only becomes clear here; ResetSelection removes the object itself.
        FadeTo(ImageOf(monsterDisplay), 0, 0.7f);
    }
    Sound("SpawningSound", 3);
    PlaceResult(Line(kCaptureFile, kStoredLine, "<b>" + engine::Utf8::ToUpper(unit.name) + "</b>"));
}

// Clears the reward away and brings both boxes back in timed steps. exitLocked is held for the
// whole 2.5 s, and the chosen box's flag stays set until 1.8 s, so ChooseBox accepts no new pick
// before then.
void VelkWheel::OKPressed() {
    if (!Ready()) {
        return;
    }
    if (MusicPlayer* player = BattleAudio::Player()) {
        player->ResumeSpecialBGM();
    }
    if (victoryClip) {
        victoryClip->Stop();
    }
    ResetShake();
    Show(okButton, false);
    exitLocked = true;
    VelkCache::ClearAll();
    Sound("OLD-SELECT");
    FadeTo(ImageOf(monsterDisplay), 0, 0.5f);
    FadeTo(ImageOf(rewardGlow1), 0, 0.5f);
    FadeTo(ImageOf(rewardGlow2), 0, 0.5f);
    if (rewardWindow) {
        // Starts from y -250, where the fanfare left the window, and lowers it to -750.
        rewardWindow->transform().SetLocalPosition({0, -250, 1});
        MoveBy(rewardWindow->transform(), 0, -500, 0.35f);
    }
    auto reset = engine::Tweens::NewSequence();
    reset->SetTarget(*this, &gameObject());
    // The fades above last 0.5 s, so the creature and the glows are clear before the parts are
    // reset at 0.8 s.
    reset->InsertCallback(0.8f, [this] { ResetSelection(); });
    reset->InsertCallback(1.0f, [this] {
        ShowSelectionLabels(true);
        Show(tapBG, true);
        RefreshLabels();
    });
    reset->InsertCallback(1.8f, [this] {
        goldenScene = silverScene = false;
        // Between 1.8 s and 2.0 s the cache counts as not ready, and CloseConfirmation refuses
        // answers until it has been emptied.
        cacheCleared = false;
    });
    reset->InsertCallback(2.0f, [this] {
        VelkCache::ClearAll();
        cacheCleared = true;
    });
    reset->InsertCallback(2.5f, [this] {
        exitLocked = false;
        opened_ = false;
    });
}

// Undoes what the opening did to both boxes, whichever was opened, and lets the surrounding parts
// slide back in. It starts from fixed positions, so it does not matter where the tweens left off.
void VelkWheel::ResetSelection() {
    if (monsterDisplay) {
        // Hidden before it is destroyed, so it is out of sight even if the removal takes effect
        // later.
        monsterDisplay->SetActive(false);
        engine::GameObject::Destroy(monsterDisplay.get());
        monsterDisplay = Object();
    }
    VelkCache::monsters.clear();
    const bool tablet = VelkSaveData::RunningIPad();
    for (const Kind* kind : {&kGolden, &kSilver}) {
        if (Object box = this->*kind->box) {
            box->transform().SetLocalPosition(kind == &kGolden ? Vector3{200, 55, 1} : Vector3{-200, 55, 1});
            box->transform().SetLocalScale({1, 1, 1});
        }
        if (Object top = this->*kind->top) {
            // Takes back the lid's flight: its jump to the side, the shrinking to 0.9 and the half
            // turn.
            top->transform().SetLocalPosition({0, 30, 1});
            top->transform().SetLocalScale({1, 1, 1});
            top->transform().SetLocalRotationZ(0);
        }
        for (engine::Image* image :
             {ImageOf(this->*kind->box), ImageOf(this->*kind->top), (this->*kind->bottom).get()}) {
            if (image) {
                // Everything starts white and fully clear, then fades in over 0.35 s together.
                image->SetColor({1, 1, 1, 0});
                image->gameObject().SetActive(true);
                FadeTo(image, 1, 0.35f);
            }
        }
    }
    if (goldGlow) {
        SetAlpha(ImageOf(goldGlow), 0);
        goldGlow->SetActive(true);
    }
    // The start positions lie 500 short of the final ones. On a phone the black box rises from y
    // -875 to -375, while the exit and the wallet come in from x 1167 to 667.
    Place(blackBox, tablet ? Vector3{-652, -985, 1} : Vector3{-567, -875, 1});
    Place(exitButton, {1167, tablet ? -500.0f : -375.0f, 1});
    Place(walletButton, {1167, tablet ? 500.0f : 375.0f, 1});
    if (blackBox) {
        MoveBy(blackBox->transform(), 0, 500, 0.7f);
    }
    if (exitButton) {
        MoveBy(exitButton->transform(), -500, 0, 0.7f);
    }
    if (walletButton) {
        MoveBy(walletButton->transform(), -500, 0, 0.7f);
    }
    if (animatedGoldBoxDisplay) {
        // The opening of a golden box hid this animation, so it is switched on again for the next
        // one.
        animatedGoldBoxDisplay->gameObject().SetActive(true);
    }
}
