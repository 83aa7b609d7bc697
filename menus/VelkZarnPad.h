// The menu device (template "Velk/ENGINE/VelkZarnPadContainer", tablets "-IPAD"): a hand-held device
// that flies in over the map with its main buttons, and the pages it opens one at a time: the player's
// record with the appearance page (VelkZarnPadProfile.cpp), the species catalogue with its info page
// (VelkZarnPadDatabase.cpp) and the settings (VelkZarnPadSettings.cpp). The exit button backs out one
// layer per press and at the main screen gives the map back (VelkMap::CloseZarnPad) with whether the
// worn body or pet changed. The template is built in VelkZarnPadTemplate.cpp.
//
// The party page and the save box are not built yet: their buttons call EnterPartySubMenu and
// SaveButtonPressed, which do nothing, and the online entry (the object "MultiplayerButton") calls
// MultiplayerButtonPressed, which does nothing either.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIMargins;

class VelkZarnPad : public engine::Behaviour<VelkZarnPad> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkZarnPadContainer";
    static constexpr const char* kTexts = "ui/zarnpad";
    static constexpr const char* kOpeningId = "ZARNPAD_OPENING";
    static constexpr const char* kPageId = "disposable_zarnpad";
    static constexpr const char* kDatabaseCursorId = "DATABASE_CURSOR_MOVE";
    static constexpr float kOpeningSeconds = 1.8f;
    // Tween groups the device kills when it closes.
    static constexpr const char* kTweenIds[] = {kDatabaseCursorId, "PARTY_CURSOR_MOVE", "SKILL_CURSOR_MOVE", kPageId};
    // The appearance page's slots, one per body file, in display order.
    static constexpr std::array<const char*, 18> kAvatarFiles = {
        "AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-DEFAULT", "AVATARS/MALE-NORMAL",
        "AVATARS/FEMALE-FIRE",  "AVATARS/MALE-WIND",      "AVATARS/FEMALE-ELECTRIC",
        "AVATARS/MALE-WATER",   "AVATARS/FEMALE-MINERAL", "AVATARS/MALE-PLANT",
        "PETS/ANGALO",          "PETS/FANFROU",           "PETS/FROPIT",
        "PETS/FUMOUS",          "PETS/MANDRASS",          "PETS/MUSTINO",
        "PETS/VELOKITTI",       "PETS/MONEXUS",           "PETS/LUHAVA"};
    // The pet that animates at half speed and stands 20 units higher in its slot.
    static constexpr const char* kSlowPet = "PETS/MONEXUS";
    // Toggle indexes of `settingsToggles`.
    enum Toggle { kGyroscope, kTextSFX, kLowFPS, kSpeedStat, kFullscreen, kExitGame, kBackground, kToggleCount };

    // State.
    bool avatarChanged = false;
    bool petChanged = false;
    bool sceneLocked = false;
    float headerTimer = 0;
    float sfxPreviewTimer = 0;
    bool swapBlock = false;
    int selectedDatabaseIndex = 0;
    bool databaseLoadedOnce = false;
    std::vector<engine::Ref<engine::GameObject>> databaseSlotsCreated;
    std::map<std::string, engine::Ref<engine::GameObject>> avatarNamesToChangeSlots;
    std::vector<engine::Ref<engine::Button>> avatarChangeSlotsCachedButtons;
    std::vector<engine::Ref<engine::Button>> steamDatabaseSlotsCachedButtons;
    int steamCursorAvatarSelectionIndex = 0;

    // Shell.
    engine::Ref<engine::Image> darkLayerDisplay;
    engine::Ref<engine::RectTransform> zarnPad;
    engine::Ref<engine::RectTransform> zarnPadScreen;
    engine::Ref<engine::RectTransform> profileButton;
    engine::Ref<engine::RectTransform> teamButton;
    engine::Ref<engine::RectTransform> databaseButton;
    engine::Ref<engine::RectTransform> saveButton;
    engine::Ref<engine::RectTransform> multiplayerButton;
    engine::Ref<engine::RectTransform> settingsButton;
    engine::Ref<engine::RectTransform> headerBG;
    engine::Ref<engine::RectTransform> headerTitleZarnPad;
    engine::Ref<engine::RectTransform> headerTitleProfile;
    engine::Ref<engine::RectTransform> headerTitleDatabase;
    engine::Ref<engine::RectTransform> headerTitleParty;
    engine::Ref<engine::RectTransform> exitButton;
    engine::Ref<engine::RectTransform> profileSubMenu;
    engine::Ref<engine::RectTransform> partySubMenu;
    engine::Ref<engine::RectTransform> databaseSubMenu;
    engine::Ref<engine::GameObject> settingsScreen;
    engine::Ref<engine::RectTransform> saveBox;
    engine::Ref<engine::GameObject> multiplayerMenu;
    engine::Ref<engine::GameObject> cloudButton;
    engine::Ref<UIMargins> margins;
    // The tablet layout: the device and the pages settle larger.
    bool tablet = false;

    // Profile and appearance.
    engine::Ref<engine::RectTransform> profileMainPage;
    engine::Ref<engine::RectTransform> profileChangePage;
    engine::Ref<engine::Text> profilePlayerNameLabel;
    engine::Ref<engine::Text> profilePlaytimeLabel;
    engine::Ref<engine::Text> profileCoinsLabel;
    engine::Ref<engine::Text> profileDiamondsLabel;
    engine::Ref<engine::Text> profileZarnlingLabel;
    engine::Ref<engine::Text> profileSupportLabel;
    engine::Ref<engine::GameObject> diamondsDetailsHeader;
    engine::Ref<engine::Image> playerBodyDisplay;
    engine::Ref<engine::Image> petBodyDisplay;
    engine::Ref<engine::RectTransform> changeAvatarButton;
    engine::Ref<engine::GameObject> changeAvatarSlotTemplate;

    // Database.
    engine::Ref<engine::GameObject> databaseSlotTemplate;
    std::shared_ptr<engine::Sprite> databaseQuestionMarkSprite;
    std::shared_ptr<engine::Sprite> databaseMissingIconSprite;
    engine::Ref<engine::Text> databaseTotalCapturedLabel;
    engine::Ref<engine::GameObject> databaseCursor;
    engine::Ref<engine::GameObject> databaseInfoPage;
    engine::Ref<engine::Text> databaseInfoNameLabel;
    engine::Ref<engine::Text> databaseInfoElementLabel;
    engine::Ref<engine::Text> databaseInfoRarenessLabel;
    engine::Ref<engine::Text> databaseInfoHPLabel;
    engine::Ref<engine::Text> databaseInfoSTALabel;
    engine::Ref<engine::Text> databaseInfoATKLabel;
    engine::Ref<engine::Text> databaseInfoDEFLabel;
    engine::Ref<engine::Text> databaseInfoSPDLabel;
    engine::Ref<engine::Image> databaseInfoMonsterDisplay;
    engine::Ref<engine::Image> databaseInfoCapturedIcon;
    engine::Ref<engine::Image> databaseInfoElementIcon;
    engine::Ref<engine::GameObject> databaseInfoEvolutionBox;
    engine::Ref<engine::Text> databaseInfoEvolutionLabel;
    engine::Ref<engine::GameObject> databaseBlackWindow;
    // The captured mark the template gives the info page.
    std::shared_ptr<engine::Sprite> databaseCapturedIconSprite;

    // Settings.
    std::array<engine::Ref<engine::Slider>, 2> settingsSliders;
    std::array<engine::Ref<engine::Image>, kToggleCount> settingsToggles;
    std::array<std::shared_ptr<engine::Sprite>, 2> settingsTogglesSprites;
    engine::Ref<engine::GameObject> settingsHotkey;

    static void Register();

    // Creation set-up.
    void Awake() override;
    // First-frame set-up and the opening.
    void Start() override;
    void Update() override;

    void ExitButtonPressed();
    void EnteringSubMenu() {}

    void EnterProfileSubMenu();
    void profileChangeButtonPressed();
    void AvatarSlotPressed(int index, std::string file);
    void SetCursorOnAvatar(int index);
    void RefreshProfileAvatarPetDisplays();

    void EnterDatabaseSubMenu();
    void databaseSelectSlot(int index, std::string monsterName);

    void SettingsButtonPressed();
    void SettingsToggleGyroscope();
    void SettingsToggleTextSFX();
    void SettingsToggleIpadBG();
    void SettingsToggleIgnoreSpeed();
    void SettingsToggleFullscreen();
    void SettingsToggleBackground();
    void SettingsToggleExitGame();
    void SettingsMusicVolumeSliderChanged();
    void SettingsSFXVolumeSliderChanged();

    // Pages of the next part of the device; they do nothing yet.
    void EnterPartySubMenu() {}
    void SaveButtonPressed() {}
    void MultiplayerButtonPressed() {}

    // "h:m:s" of a play time in seconds, without leading zeros.
    static std::string FormatPlaytime(int seconds);
    // The catalogue number: three digits with leading zeros, more digits above 999.
    static std::string CatalogueNumber(int number);

private:
    // Page entry: false when refused.
    bool BeginPage(engine::RectTransform* root, engine::RectTransform* title, const char* id);
    void LeavePage(engine::RectTransform* root, engine::RectTransform* title);
    void Close();
    bool CloseAvatarPage();
    void DestroyAvatarSlots();
    void FillProfileRecord();
    void RefreshAvatarMarks();
    void BuildDatabaseSlots();
    void ShowDatabaseInfo(int index, const std::string& name);
    void FlipGameToggle(bool& option, Toggle toggle);
    void ShowToggle(Toggle toggle, bool on);
    // Scrolls the content (a rectangle in a viewport in a scroll view) so that its child shows; false
    // when the content is not laid out that way or has no such child.
    bool ScrollIntoView(engine::Transform& content, int childIndex);
    void ApplyDesktopSettingsLayout();
};
