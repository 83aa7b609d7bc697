// The menu device (template "Velk/ENGINE/VelkZarnPadContainer", tablets "-IPAD"): a hand-held device
// that flies in over the map with its main buttons, and the pages it opens one at a time: the player's
// record with the appearance page (VelkZarnPadProfile.cpp), the species catalogue with its info page
// (VelkZarnPadDatabase.cpp), the party with its swap, skills, info and release boxes
// (VelkZarnPadParty.cpp), the save box with the load, the cloud button and the online entry
// (VelkZarnPadSave.cpp) and the settings (VelkZarnPadSettings.cpp). The exit button backs out one layer
// per press and at the main screen gives the map back (VelkMap::CloseZarnPad) with whether the worn body
// or pet changed. The template is built in VelkZarnPadTemplate.cpp.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/ZarnPadNavigation.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UIMargins;
class Unit;

class VelkZarnPad : public engine::Behaviour<VelkZarnPad> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkZarnPadContainer";
    static constexpr const char* kTexts = "ui/zarnpad";
    static constexpr const char* kOpeningId = "ZARNPAD_OPENING";
    static constexpr const char* kPageId = "disposable_zarnpad";
    static constexpr const char* kDatabaseCursorId = "DATABASE_CURSOR_MOVE";
    static constexpr float kOpeningSeconds = 1.8f;
    static constexpr const char* kPartyCursorId = "PARTY_CURSOR_MOVE";
    static constexpr const char* kPartyOpeningId = "zarnpad_opening_party";
    static constexpr const char* kInfoSlotMoveId = "INFO_SLOT_MOVE";
    static constexpr const char* kSaveStuffId = "zarnpad_save_stuff";
    static constexpr const char* kSpawnCursorId = "spawn_cursor";
    // The stored preference of running in the background (desktop settings).
    static constexpr const char* kBackgroundKey = "BACKGROUND";
    // The desktop cursor's place beside a main button.
    static constexpr float kButtonCursorX = -115;
    static constexpr float kButtonCursorY = -65;
    static constexpr const char* kLobbyScene = "MultiplayerLobby";
    static constexpr int kPartySlots = 6;
    static constexpr int kSkillSlots = 12;
    // Sidebar buttons of the party page.
    enum Sidebar { kSwap, kSkills, kInfo, kRelease, kSidebarCount };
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
    // The party slot the swap cursor targets; -10 while no swap cursor is in use.
    int steamPartySwapCursorIndex = -10;
    int steamSkillSlotIndex = 0;
    int partySelectedSlotIndex = -1;
    int partySwappingIndex = -1;
    std::map<int, int> partySkillSlotIndexToSkillID;
    engine::Vector3 partyFirstSlotOriginalLocation;
    engine::Vector3 partyInfoSlotOriginalLocation;
    bool confirmToSave = false;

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

    // Party. A slot's raw image carries its tint; the slots share one parent, so their local places are
    // their places on the page.
    std::array<engine::Ref<engine::Image>, kPartySlots> partySlots;
    engine::Ref<engine::GameObject> partySlotCursor;
    std::array<engine::Ref<engine::Button>, kSidebarCount> partySidebarButtons;
    engine::Ref<engine::GameObject> partyBlackWindow;
    engine::Ref<engine::Text> emptyPartyLabel;
    engine::Ref<engine::RectTransform> partySkillsBox;
    std::array<engine::Ref<engine::Image>, kSkillSlots> skillSlots;
    engine::Ref<engine::Text> partySkillNameLabel;
    engine::Ref<engine::Text> partySkillDescriptionLabel;
    engine::Ref<engine::Text> partySkillCostLabel;
    engine::Ref<engine::Image> partySkillElementDisplay;
    std::shared_ptr<engine::Sprite> partySkillSlotEmptySprite;
    std::shared_ptr<engine::Sprite> partySkillSlotLockedSprite;
    std::shared_ptr<engine::Sprite> partySkillSlotEquippedSprite;
    engine::Ref<engine::GameObject> skillsCursor;
    engine::Ref<engine::RectTransform> partyInfoBox;
    engine::Ref<engine::Text> partyInfoNameLabel;
    engine::Ref<engine::Text> partyInfoElementLabel;
    engine::Ref<engine::Text> partyInfoRarenessLabel;
    engine::Ref<engine::Text> partyInfoHPLabel;
    engine::Ref<engine::Text> partyInfoSTALabel;
    engine::Ref<engine::Text> partyInfoATKLabel;
    engine::Ref<engine::Text> partyInfoDEFLabel;
    engine::Ref<engine::Text> partyInfoSPDLabel;
    engine::Ref<engine::Text> partyInfoLevelLabel;
    engine::Ref<engine::Text> partyInfoNameExpLabel;
    engine::Ref<engine::Text> partyInfoExpLabel;
    engine::Ref<engine::Image> partyInfoExpBar;
    engine::Ref<engine::RectTransform> partyReleaseBox;

    // Save box, load and online entry.
    engine::Ref<engine::RectTransform> saveWindow;
    engine::Ref<engine::Text> saveBoxLabel;
    engine::Ref<engine::RectTransform> saveYes;
    engine::Ref<engine::RectTransform> saveNo;
    engine::Ref<engine::GameObject> dataYes;
    engine::Ref<engine::GameObject> dataNo;
    engine::Ref<engine::GameObject> darkScreen;
    engine::Ref<engine::Image> multiplayerSolidLayer;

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
    // One keyboard or gamepad input of this frame, acted on from the cursor's place (desktop only).
    void SteamNavigation();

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

    void EnterPartySubMenu();
    void ReloadPartySlots();
    void PartySlotPressed(int index);
    void PartySwapButtonPressed();
    void PartySkillsButtonPressed();
    void SkillSlotPressed(int index);
    void PartyInfoButtonPressed();
    void PartyReleaseButtonPressed();
    void PartyReleaseYesButton();
    void PartyReleaseNoButton();

    void SaveButtonPressed();
    void SaveYesPressed();
    void SaveNoPressed();
    void SavePressed();
    void LoadPressed();
    void DataConfirmYes();
    void DataConfirmNo();
    void CloudButtonPressed();
    void MultiplayerButtonPressed();
    void EnterMultiplayerYes();
    void EnterMultiplayerNo();
    // The desktop's save row asks once more: Save and Load, with the template's lines for them
    // (VelkZarnPadSaveNavigation.cpp); the phone and tablet rows keep Yes and No.
    void BindSaveRowForKeys(int saveLine, int loadLine);

    // "h:m:s" of a play time in seconds, without leading zeros.
    static std::string FormatPlaytime(int seconds);
    // The catalogue number: three digits with leading zeros, more digits above 999.
    static std::string CatalogueNumber(int number);

private:
    // Page entry: false when refused.
    bool BeginPage(engine::RectTransform* root, engine::RectTransform* title, const char* id,
                   engine::Vector3 titleStart = {-1307, 309, 0});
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
    // The desktop edition's part of the opening (VelkZarnPadNavigation.cpp); nothing on phones and tablets:
    // the online, settings, cloud and diamond entries make way for the settings key, the save box's
    // answers move left, and the cursor comes to the profile button as the opening ends.
    void ArrangeForKeys();
    void KeysAfterOpening(engine::Sequence& opening);
    // The desktop edition's steps inside the pages, each in its page's navigation file
    // (VelkZarnPad<Page>Navigation.cpp): nothing on phones and tablets, or their value.
    // The save box offers the cloud on phones and tablets only.
    static bool OffersCloud();
    // The party page's dark window behind the slots, on phones and tablets only.
    void ShowPartyBlackWindow();
    // The cursor on the first appearance slot as the page opens.
    void KeysOnFirstAvatar();
    // Phones and tablets free the cached pictures as a page closes; the desktop keeps them.
    void ReleasePagePictures();
    // The catalogue slots the keys walk.
    void KeepSlotForKeys(engine::Button& button);
    // Whether a press on the selected catalogue slot opens its info: a second tap on phones and tablets;
    // on the desktop the slot scrolls into view and opens on the action button or a mouse click.
    bool DatabaseSlotConfirmed(engine::GameObject& slot);
    // The desktop's full screen, leave-the-game and background toggles, shown as the settings open.
    void ShowWindowToggles();
    // Puts the cursor on `location` after `delay` seconds, in the tween group `id`.
    void PlaceCursorLater(const char* id, float delay, const char* location);
    // The party page's layers for the exit button: true when one was closed.
    bool ExitPartyLayer();
    // Each sidebar button left as it is (-1), made pressable (1) or not (0).
    void SetSidebarEach(std::array<int, kSidebarCount> states);
    bool PartyBoxOpen() const;
    bool SelectedInParty() const;
    void CancelPendingSwap();
    void Swap(int a, int b);
    // Hides the other slots and brings the selected one to slot 0's place, as the skills and info boxes do.
    void LiftSelectedSlot();
    void CloseSkillsOrInfoBox(engine::RectTransform& box);
    void FillSkillSlots(const Unit& unit);
    void FillPartyInfo(const Unit& unit);
    // The save written from the box, with the player's tile first when `tile`: whether it was stored.
    bool WriteSave(bool tile);
    // The label and sound of a save's outcome.
    void ShowSaveOutcome(bool saved);
    // The closing timeline of the box: `first` shrinks at 0 and `second` at 0.15 s, the window at
    // `windowAt`, the box hides at `hideAt`, bringing the exit button back when `showExit`.
    void CloseSaveBoxLater(std::vector<engine::Transform*> first, std::vector<engine::Transform*> second,
                           float windowAt, float hideAt, bool showExit);
    void SaveCursorHome();
    // The control a cursor place sits on; null when the place names none or it is missing.
    engine::Transform* CursorControl(const std::string& location) const;
    // Puts the cursor on `location` with its own offset and style, or with the offset given; the swap and
    // skill cursors on a slot. Nothing on phones and tablets.
    void PlaceCursor(const std::string& location);
    void PlaceCursor(const std::string& location, float offsetX, float offsetY);
    void PlaceSwapCursor(int slot);
    void PlaceSkillCursor(int slot);
    void NavigateCancel();
    void NavigateSettings(ZarnPadNavigation::Input input);
    // False when the input is not the party page's.
    bool NavigateParty(ZarnPadNavigation::Input input);
    void NavigateDatabase(ZarnPadNavigation::Input input);
};
