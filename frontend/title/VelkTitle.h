// The title scene's controller ("VelkTitle"): it makes the process's first game record (the content load),
// plays the opening, waits for the first tap and shows the stored game's summary or the "no data" box;
// from there the player continues, deletes the stored game after three confirmations, or starts a new
// game (gender and name, the purchases of earlier games restored). Every way into play fades out for a
// second and loads the map scene. It also leads to the cloud-save scene and the language screen.
// Role files: VelkTitle.cpp (start, boxes, continue, delete, cloud, language), VelkTitleNewGame.cpp,
// VelkTitleAnimation.cpp (opening, the creature, the parallax, the post-game backdrop), VelkTitleSupport.cpp.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChasmTitlescreen;
class VelkLanguageSelector;
class VelkSaveData;

class VelkTitle : public engine::Behaviour<VelkTitle> {
public:
    static constexpr const char* kScene = "VelkTitle";
    static constexpr const char* kCloudScene = "VelkCloud";
    static constexpr const char* kLanguageSelector = "LanguageSelector";
    static constexpr const char* kChasmTemplate = "PREFABS/ChasmTitle";
    // Tween groups.
    static constexpr const char* kLightTween = "TITLE_LIGHT";
    static constexpr const char* kBlinkTween = "TAP_BLINK";
    static constexpr const char* kNewGameBoxTween = "TITLE_OPENING_NEWGAME_BOX";
    static constexpr const char* kCursorTween = "CURSOR_MOVE";
    static constexpr const char* kSpawnCursorTween = "spawn_cursor";
    // Reference pixels left of a button, where the title puts the cursor (the gender buttons: nearer).
    static constexpr float kCursorOffset = -150.0f;
    static constexpr float kGenderCursorOffset = -125.0f;
    // The notices about a stored game that did not read: line 1 over the summary, line 2 in the no-data box.
    static constexpr const char* kSavingText = "ui/saving";
    // Longest accepted name, in characters.
    static constexpr int kMaxNameLength = 12;
    // The story switches that record the chosen gender.
    static constexpr int kMaleSwitch = 5;
    static constexpr int kFemaleSwitch = 6;
    // The story switch the credits set: the post-game backdrop.
    static constexpr int kPostGameSwitch = 211;

    // Title objects.
    engine::Ref<engine::GameObject> tapOverlay;
    engine::Ref<engine::Image> tapButton;
    engine::Ref<engine::RectTransform> logo;
    engine::Ref<engine::RectTransform> logoXContainer;
    engine::Ref<engine::Image> whiteFlash;
    engine::Ref<engine::Image> lightDisplay;
    engine::Ref<engine::Image> fonaDisplay;
    engine::Ref<engine::Image> solid;
    engine::Ref<engine::Image> viewportImage;
    engine::Ref<engine::GameObject> titleScreenCanvasContainer;
    // The five landscape layers, from the farthest.
    engine::Ref<engine::RectTransform> sky;
    engine::Ref<engine::RectTransform> mountains;
    engine::Ref<engine::RectTransform> woods;
    engine::Ref<engine::RectTransform> trees;
    engine::Ref<engine::RectTransform> cliff;
    // Music of the standard and of the post-game title.
    engine::Ref<engine::AudioSource> titleMusic;
    engine::Ref<engine::AudioSource> postGameMusic;

    // Summary of the stored game.
    engine::Ref<engine::RectTransform> yesDataBox;
    engine::Ref<engine::RectTransform> loadButton;
    engine::Ref<engine::RectTransform> deleteButton;
    engine::Ref<engine::Text> tamerLabel;
    engine::Ref<engine::Text> playtimeLabel;
    engine::Ref<engine::Text> coinsLabel;
    engine::Ref<engine::Text> diamondsLabel;
    engine::Ref<engine::Text> zarnlingLabel;
    engine::Ref<engine::Image> playerDisplay;
    engine::Ref<engine::Image> playerDisplay2;
    engine::Ref<engine::Image> petDisplay;
    engine::Ref<engine::Image> petDisplay2;
    // Above the summary, shown when the newest save did not read and an older one is offered.
    engine::Ref<engine::Text> damagedSaveLabel;
    // Delete confirmation.
    engine::Ref<engine::RectTransform> deleteDataBox;
    engine::Ref<engine::RectTransform> deleteAcceptButton;
    engine::Ref<engine::RectTransform> deleteCancelButton;
    // "No data" box.
    engine::Ref<engine::RectTransform> noDataBox;
    engine::Ref<engine::RectTransform> noWindow;
    engine::Ref<engine::RectTransform> noNewGameButton;
    engine::Ref<engine::Text> NoDataLabel;
    engine::Ref<engine::RectTransform> newGameButton;
    // New-game box.
    engine::Ref<engine::RectTransform> newDataBox;
    engine::Ref<engine::RectTransform> newHeader;
    engine::Ref<engine::RectTransform> newWindow;
    engine::Ref<engine::RectTransform> newReadyButton;
    engine::Ref<engine::RectTransform> maleButton;
    engine::Ref<engine::RectTransform> femaleButton;
    engine::Ref<engine::RectTransform> genderCursor;
    engine::Ref<engine::InputField> nameInputField;
    // Corner entries.
    engine::Ref<engine::GameObject> cloudButton;
    engine::Ref<engine::Button> languageButton;
    engine::Ref<engine::GameObject> shortcutLanguage;
    // The open language screen, or none.
    engine::Ref<VelkLanguageSelector> languageSelection;
    // Support code (revealed after `supportTimer` seconds) and the social buttons.
    engine::Ref<engine::GameObject> supportButton;
    engine::Ref<engine::Text> supportLabel;
    engine::Ref<engine::GameObject> facebookShareButton;
    engine::Ref<engine::GameObject> facebookLikeButton;
    engine::Ref<engine::GameObject> facebookRegularButton;

    // State.
    bool sceneLocked = false;
    bool loadingGame = false;
    bool updateLocked = false;
    bool tapped = false;
    bool zoomFinished = false;
    int deletePressed = 0;
    bool maleSelected = true;
    bool usingChasmTitle = false;
    bool gyroEnabled = true;
    float supportTimer;
    bool checkingSupport = false;
    // The application was paused or resumed since the page was opened.
    bool leftApp = false;

    // The opening and the creature on the cliff.
    struct LayerRest {
        engine::Vector3 position;
        engine::Vector3 scale;
    };
    std::array<LayerRest, 5> layerRest{};
    std::vector<std::shared_ptr<engine::Sprite>> idleOneFrames;
    std::vector<std::shared_ptr<engine::Sprite>> idleTwoFrames;
    std::vector<std::shared_ptr<engine::Sprite>> growlFrames;
    float timer = 0.0f;
    int index_ = 0;
    int timesOne = 0;
    bool playingGrowl = false;
    float movement = 0.0f;
    float yMovement = 0.0f;
    engine::Ref<ChasmTitlescreen> chasmTitleScreen;

    VelkTitle();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the title's controls.
    void ScreenTapped();
    void LoadGamePressed();
    void DeleteGamePressed();
    void CancelDeletePressed();
    void AcceptDeletePressed();
    void NewGamePressed();
    void MaleSelected();
    void FemaleSelected();
    void NewGameReadyPressed();
    void CloudButtonPressed();
    void LanguageButtonPressed();
    void SupportButtonPressed();
    void FacebookButtonPressed();
    // The social page, with the dark overlay; the reward also grants the like reward once.
    void OpenFacebookPageFree();
    void OpenFacebookPageReward();

    // Seconds before the support button shows (desktop edition: longer), and the social reward.
    static constexpr float kSupportDelay = 18.0f;
    static constexpr float kDesktopSupportDelay = 60.0f;
    static constexpr int kLikeReward = 75;
    // The creature's frames in this edition (TitleNavigation.cpp): the desktop's are drawn larger ("-hd",
    // 15 frames) and shown at 0.66 of their size.
    struct CreatureArt {
        int frameCount;
        const char* suffix;
        float sizeScale;
    };
    static CreatureArt EditionCreature();

    // The opening; at title start and from reset.
    void ExecuteAnimation();
    // Kills the title's tween groups and every other tween, and plays the opening again.
    void reset();

    // "hours:minutes:seconds" of a play time, each a plain integer without leading zeros (3725 -> "1:2:5").
    static std::string FormatPlaytime(int seconds);
    // Of a restoration of the creatures bought from paid prize boxes in earlier games.
    struct PremiumRestoration {
        int listed = 0;
        int restored = 0;
    };
    // Restores the lines of `records` ("NAME,LEVEL,PRICE" each, stored order) into the storage box of
    // `save` while its diamonds pay for them, logging each step; the diamonds left stay in `save`.
    static PremiumRestoration RestorePremiumZarnling(VelkSaveData& save, const std::string& records);

private:
    // Scene start, first step: the content load, corner entries, the stored game, the backdrop.
    void PrepareScene();
    void ShowSummaryBox();
    void ShowNoDataBox();
    // The no-data label tells the player when the newest save did not read (it is kept, and a new game does
    // not replace it); otherwise, on the desktop edition, a returning player how the desktop saves.
    void ApplyNoDataLabelRule();
    // The summary's two images of a character body (none: both hidden).
    static void ShowCharacter(engine::Image* first, engine::Image* second, const std::string& body, float speed);
    // The 1-s fade, the canvas torn down at 1.5 s, then at 2 s `enterMap` runs.
    void LeaveForMap(bool saveNewGame);
    void SelectGender(bool male);

    // Opening and backdrop (VelkTitleAnimation.cpp).
    void PrepareBackdrop();
    void StartTapBlink();
    void StepCreature();
    void StepParallax();
    void ShowCreatureFrame(const std::shared_ptr<engine::Sprite>& frame);
    engine::RectTransform* Layer(int index) const;

    // Support code and social buttons (VelkTitleSupport.cpp).
    void SetupSocialButtons(const VelkSaveData* stored);
    void StepSupportButton();
    // Applies the fix addressed to the stored game's support code; only SupportButtonPressed calls it.
    void HandleRemoteUpdate();
    // The dark overlay, the page, and the second hand-off 1 s later; `reward` then grants the like reward.
    void OpenFacebookPage(bool reward);
    void GrantLikeReward();
    // Pause reports of the engine already seen (see leftApp).
    int seenPauseReports_ = 0;
    // The language the title's labels were last brought up to: a language chosen on the language screen
    // shows on the whole title, hidden labels too, in the first frame the title runs again.
    std::string shownLanguage_;
    void ShowCurrentLanguage();

    // The desktop edition's steps (TitleNavigation.cpp), each nothing on phones and tablets (or their value).
    // The cursor beside a button, at the title's usual offset.
    static void PlaceCursor(const char* location, const engine::Ref<engine::RectTransform>& target);
    static float SupportDelay();
    // The cloud button is offered on phones and tablets only.
    static bool OffersCloud();
    // The language button and the L key's hint.
    void ShowLanguageKeys();
    // The no-data box tells a returning desktop player how the desktop saves, and the cursor comes to the new
    // game button as the box settles (`opening` at 0.8 s), or 0.35 s after the stored game was deleted.
    void TellReturningPlayer();
    void KeysOnNoDataBox(engine::Sequence& opening);
    void KeysOnNewGameLater();
    // On the desktop the cursor marks the gender choice, from 0.65 s into `opening` (true); phones and
    // tablets mark it with their own bouncing marker.
    bool CursorMarksGender(engine::Sequence& opening);
    // On the desktop choosing a gender is the confirmation: the ready button is pressed (true).
    bool ReadyOnGenderChoice();
    // The typed name as the desktop takes it: a default for none, cut to the longest accepted.
    static std::string NameForKeys(std::string typed);
    // The desktop edition has no social page.
    void HideSocialButtonsForKeys();
};
