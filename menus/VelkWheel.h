// The prize boxes (template "Velk/ENGINE/VelkWheel", tablets "-IPAD"): the golden and the silver box with
// their prices or owned counts, buying a box with diamonds (or the diamond store when they do not reach),
// the opening view of a chosen box, opening it and placing the creature won in the party (swapping a member
// out when it is full) or in the storage box. It comes out of black to its own music, and its exit goes
// back to black before it gives the map back (VelkMap::CloseWheel).
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/premium/PremiumReturn.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VelkWheel : public engine::Behaviour<VelkWheel>, public PremiumReturn {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkWheel";
    static constexpr const char* kMusic = "X-SCENE-ZARNBOX";
    static constexpr const char* kShakeId = "BOX_SHAKE";
    static constexpr int kGoldenPrice = 320;
    static constexpr int kSilverPrice = 210;

    using Object = engine::Ref<engine::GameObject>;
    Object goldBox, silverBox, goldTop, silverTop;
    engine::Ref<engine::Image> goldBottom, silverBottom, animatedGoldBoxDisplay;
    Object goldGlow;
    engine::Ref<engine::Text> goldLabel, silverLabel, goldTitleLabel, silverTitleLabel;
    Object goldDiamond, silverDiamond;
    Object walletButton;
    engine::Ref<engine::Text> walletLabel;
    Object exitButton, tapBG, blackBox, openButton;
    engine::Ref<engine::Text> remainingLabel;
    Object confirmationScreen, confirmationWindow, yesButton, noButton;
    engine::Ref<engine::Text> confirmationLabel;
    engine::Ref<engine::Image> solidLayer;
    Object bgLines, leftLine, rightLine, stars;

    Object monsterDisplay, rewardGlow1, rewardGlow2, rewardWindow;
    engine::Ref<engine::Text> resultLabel;
    Object postActionScreen, okButton, boomTemplate, silverBoomTemplate;
    engine::Ref<engine::AudioSource> victoryClip;
    Object partyScreen;
    std::array<Object, 6> partySlots;
    Object partySwapBox;
    engine::Ref<engine::Text> partySwapBoxLabel;
    Object partyPromptBox;

    bool cacheCleared = false;
    bool closingScene = false;
    bool exitLocked = false;
    bool goldenScene = false;
    bool silverScene = false;
    int confirmationMode = -1;
    // Held from the opening until the creature is placed.
    std::optional<VelkSaveData::ZarnBoxResult> lastResult;
    int partyIndexPressed = -1;
    std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>> boomFrames, silverBoomFrames;
    bool gyroEnabled = true;
    float movement = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PressedGoldenButton();
    void PressedSilverButton();
    void BuyYesPressed();
    void BuyNoPressed();
    void WalletPressed();
    void ExitButtonPressed();
    void PressedOpenButton();
    void OKPressed();
    void ToPartyButtonPressed();
    void ToStorageButtonPressed();
    void PartySlotPressed(int index);
    void PartySwapYesPressed();
    void PartySwapNoPressed();
    void PartyExitPressed();

    void ReturnFromPremium() override;
    void RefreshLabels();
    void EnterOpeningScene();

    static void Register();

    // What tells the golden box from the silver one.
    struct Kind;

private:
    const Kind& ChosenKind() const;
    bool Ready() const { return cacheCleared && !closingScene && !exitLocked; }
    void ChooseBox(const Kind& kind);
    void CloseConfirmation(const Object& first, const Object& second, const std::string& sound,
                           std::function<void(int mode)> then);
    void ResetShake();
    void ShowSelectionLabels(bool shown);
    void ShowCreature(const Kind& kind);
    void Burst(const Kind& kind);
    void FillPartySlots();
    void PlaceResult(const std::string& text);
    void ResetSelection();

    std::array<engine::Vector3, 4> rest_{};
    // The open button acts once per opening, until OK.
    bool opened_ = false;
};
