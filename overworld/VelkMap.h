// The overworld controller: the one component of the map scene ("VelkMapScene", "VelkMapScene-IPAD").
// It builds the current map from its folder, runs the field every frame, hosts the map's events and the
// screens opened over the map, and receives the battle back. Battles, event scripts and menus reach it
// through `VelkMap::instance`.
//
// The class is split by role over several files: map/ (folder readers, loading, transfer), scenery/
// (decoration and the scenery hooks), field/ (frame loop, movement, events, routes, grass, encounters,
// battle hand-over, trainers, pet, walkers, tile effects) and interface/ (message box, notifications,
// camera and screen effects, scene services, menu hosting, wardens, warp totems); the desktop edition's
// keys, key hints and top-menu layout are in VelkMapNavigation.cpp.
#pragma once

#include "core/model/Party.h"
#include "engine/audio/AudioClip.h"
#include "engine/codec/Json.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "events/EventMap.h"
#include "overworld/interface/NotificationEntry.h"
#include "overworld/map/MapEventTable.h"
#include "overworld/map/NextMapPictures.h"
#include "overworld/tables/VelkGrassRegions.h"
#include "platform/premium/PremiumHost.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class Camera;
class Image;
class RectTransform;
class Text;
class WidgetLabel;
class WidgetSprite;
} // namespace engine

class VelkEvent;
class VelkGrass;
class VelkClouds;
class VelkLiquidLayer;
class IntroNarration;
class FlashbackDisplay;
class UlzarsDream;
class MapJoystickCollider;

// The map state and operations that events reach (map geometry, the containers, the battle hand-over
// fields, ...) are declared in EventMap.
class VelkMap : public EventMap, public PremiumHost {
public:
    // Scene names; the tablet layout loads the one with the suffix.
    static constexpr const char* kSceneName = "VelkMapScene";
    static constexpr const char* kSceneNameIPad = "VelkMapScene-IPAD";
    // The scene's name for the tablet or the phone layout.
    static std::string SceneName();

    // The live controller; none outside the map scene.
    static engine::Ref<VelkMap> instance;

    VelkMap();
    ~VelkMap() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Core state and map geometry -------------------------------------------------------------
    // The grass grid is 21 x 12 on every map, also on the two larger ones.
    static constexpr int kGrassColumns = 21;
    static constexpr int kGrassRows = 12;
    // Collision codes [x][y], y upwards; regions, sand and splash marks [x][row], row 0 at the top.
    std::vector<std::vector<int>> collisions;
    std::vector<std::vector<int>> regions;
    std::vector<std::vector<int>> sands;
    std::vector<std::vector<int>> splashes;
    // The grass on each tile of the 21 x 12 grass grid [x][y], y upwards; null where there is none.
    std::vector<std::vector<VelkGrass*>> grassTiles;
    // Every grass tile in file order; they belong to this list.
    std::vector<std::unique_ptr<VelkGrass>> grasses;
    // Grass tiles by encounter region 1..8; empty (no regions) after a map clear.
    std::map<int, std::vector<VelkGrass*>> grassessByRegion;
    MapEventTable<VelkEvent> events;

    // Scene objects.
    engine::Ref<engine::GameObject> eventsContainer;
    engine::Ref<engine::GameObject> mapUIRoot;
    engine::Ref<engine::GameObject> ipadScaler;
    engine::Ref<engine::WidgetSprite> superBottomSprite;
    engine::Ref<engine::Camera> widgetCamera;
    engine::Ref<engine::Camera> interfaceCamera;
    engine::Ref<VelkLiquidLayer> liquidLayer;
    engine::Ref<VelkClouds> cloudManager;

    bool IsRunningIPAD = false;
    bool IsRunningIPhoneX = false;
    bool mapZoomed = false;
    bool zoomingMap = false;
    bool mapTransferInProgress = false;
    bool allowCameraUpdate = false;
    std::string incomingMapTransferDirection = "DOWN";
    bool forceTopMenuDisabled = false;
    bool canFindLegendaries = true;
    bool performingWarpTeleport = false;
    engine::Ref<engine::GameObject> darkFogLayer;
    int radarEncounterRolls = 0;
    engine::Ref<engine::GameObject> expansionNotice;
    engine::Ref<engine::Image> wheelTopBoxImage;

    // ---- Map folder, loading, transfer -----------------------------------------------------------
    // The text of one file of a map folder; null when the folder lacks it.
    using MapFile = std::shared_ptr<const std::string>;
    // Replace the grid by a new width x height grid read from the file (missing: all 0).
    void LoadCollisions(const MapFile& collisionsFile, int width, int height);
    void LoadRegions(const MapFile& regionsFile, int width, int height);
    void LoadSand(const MapFile& sandFile, int width, int height);
    void LoadSplashes(const MapFile& splashFile, int width, int height);
    void LoadGrasses(const MapFile& grassesFile);
    void LoadEvents(const MapFile& eventsData);
    void LoadPlayer();
    // One event object; `jsonData` null for the player (0) and the pet (-1). Not entered in `events`.
    VelkEvent* CreateEvent(int id, const engine::Json* jsonData);
    void LoadMap(int id);
    void TransferToMap(int mapID, int x, int y, const std::string& direction) override;
    void ClearMap();
    void MapTransferComplete();
    void ShowDarkFogLayer();
    // Whether map `id` has a folder that can be built (EVENTS, GRASSES, COLLISIONS, BOTTOM, TOP) and
    // tile (x, y) lies inside its grid; logs why not.
    bool CanBuildMap(int id, int x, int y) const;
    // A map and tile to stand on.
    struct Place {
        int mapID = 0;
        int x = 0;
        int y = 0;
    };
    // Where a player goes back to: the save's last respawn point, or map 1 (15, 5) when that cannot be
    // built.
    Place RespawnPlace() const;
    // The grass tile at (x, y) of the grass grid; null outside it or without grass.
    VelkGrass* GrassAt(int x, int y) const;

    // ---- Decoration sprites and gfx ---------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> knownGFXObjects;
    std::vector<engine::Ref<engine::GameObject>> bottomSprites;
    std::vector<engine::Ref<engine::GameObject>> topSprites;
    std::map<int, engine::Ref<engine::GameObject>> taggedBottomSprites;
    std::map<int, engine::Ref<engine::GameObject>> taggedTopSprites;
    // The widget of the new gfx, or null when the gfx has no frames.
    engine::WidgetSprite* SpawnGFX(const std::string& gfxName, int x, int y, float sx, float sy, float speed,
                                   bool reversible, bool destroyOnEnd, bool top, int spriteID) override;
    engine::GameObject* SpawnBottomSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID) override;
    void SpawnTopSprite(std::shared_ptr<engine::Sprite> sprite, int x, int y, int spriteID);
    void DestroyTaggedBottomSprite(int spriteID) override;
    void DestroyTaggedTopSprite(int spriteID) override;

    // ---- Scenery hooks (preset decoration, liquids, ocean, weather, clouds) -----------------------
    engine::Ref<engine::GameObject> mapSnowEmitter;
    engine::Ref<engine::GameObject> mapFlameEmitter;
    engine::Ref<engine::GameObject> mapWardenParticlesEmitter;
    engine::Ref<engine::GameObject> mapStormEmitter;
    engine::Ref<engine::GameObject> mapEvilFogEmitter;
    engine::Ref<engine::GameObject> leavesGenerator;
    engine::Ref<engine::GameObject> cruiseshipOcean;
    void LoadPresetGFX(int mapID);
    void LoadLiquidLayer();
    void SpawnCruiseOcean();
    void SpawnWardenParticles() override;
    void StopWardenParticles() override;
    void spawnLeavesGenerator() override;
    void spawnLeavesGeneratorIntense() override;
    void KillLeavesGenerator() override;
    void LoadClouds();

    // ---- Field frame loop --------------------------------------------------------------------------
    int _resolutionUpdateCode = 0;
    float idleCheckTimer = 0;
    engine::Ref<engine::GameObject> actionButton;
    void UpdateActionButtonPosition();
    void CheckForPlayerIdle();

    // ---- Player input and grid movement -------------------------------------------------------------
    engine::Ref<engine::GameObject> joystick;
    int joystickTouchID = 0;
    engine::Ref<MapJoystickCollider> mapJoystickCollider;
    float disableJoystickTimer = 0;
    bool joystickIsMovingPlayer = false;
    float pixelsToMovePlayer = 0;
    int directionToMovePlayer = 0;
    float movementSpeedForPlayer = 6;
    float movementSpeedForPlayerOnSkates = 9;
    float playerMovementTimer = 0;
    float playerMovementTimerLimit = 0.01f;
    std::vector<std::string> queuedPetMovements;
    void UpdateJoystick();
    // One player step; direction 2, 4, 6 or 8.
    void joystickMoved(int direction);
    void UpdatePlayerMovementByJoystick();
    bool CanPlayerMoveTo(int x, int y, const std::string& headingDirection);
    bool HasEventCollision(int x, int y, bool ignorePlayer);
    void PlayerMoved(const std::string& direction);
    void EnterClimbMode(const std::string& direction) override;
    void ExitClimbMode() override;

    // ---- Event hosting ----------------------------------------------------------------------------
    engine::Ref<VelkEvent> eventForAction;
    engine::Ref<VelkEvent> eventToRestoreDirectionWhenExecutionEnds;
    std::string directionToFaceWhenEventEnds;
    VelkEvent* eventForID(int eventID) const override;
    std::vector<int> eventIDAtPosition(int x, int y) const;
    // Nothing in the game calls this.
    std::vector<VelkEvent*> eventAtPosition(int x, int y) const;
    std::vector<VelkEvent*> eventAtPosition(int x, int y, bool ignorePlayer) const;
    void ExecuteEvent(int id) override;
    void CheckForAutoEvents();
    void UpdateCurrentEventExecution() override;
    void CheckForEventPageRequirements() override;
    void CheckForActionableEventsInFrontOfPlayer();
    void ActionButtonPressed();
    void UpdateEventDepths() override;
    void CheckForGrassClipping(VelkEvent* ev) override;
    void KillEvent(int eventID, bool permanently) override;
    // Whether one of the six menu screens (menu device, backpack, premium store, prize boxes, storage box,
    // shop) is open.
    bool AnyMenuOpen() const;

    // ---- Event move routes ------------------------------------------------------------------------
    std::vector<int> eventsBeingMoved;
    // Verbs started this frame: "TYPE", "ID" and the verb's values.
    std::vector<engine::Json> movementCommands;
    float walkSpeed = 0.5f;
    float runSpeed = 0.36f;
    void UpdateEventMovementCommands();
    // Nothing in the game calls this.
    bool IsEventMoving(int eventID) const;
    // Nothing in the game calls these two.
    bool EventHasMovementTable(int id) const;
    bool EventHasMovementTable(VelkEvent* ev) const;
    void SpecialMove(const std::string& target, const std::string& direction, int steps, float duration) override;
    void PixelMove(const std::string& target, int x, int y, float duration) override;

    // ---- Grass ----------------------------------------------------------------------------------
    void UpdateGrasses();

    // ---- Encounters -------------------------------------------------------------------------------
    float timerForRandomShakignGrasses = 0;
    int dungeonRandomBattleFreeSteps = 15;
    int lastDungeonPlayerX = -1;
    int lastDungeonPlayerY = -1;
    void RandomizeShakingGrassEncounters();
    void UpdateRandomShakingGrasses();
    void PerformCollisionAtPosition(int x, int y);
    void TrailerWildBattle() override;

    // ---- Battle hand-over and return ----------------------------------------------------------------
    bool enteringBattleScene = false;
    engine::Vector3 zoomBeforeBattle{1.22f, 1.22f, 1.22f};
    engine::Ref<engine::GameObject> battleScreenContainer;
    bool playerRespawning = false;
    void EnterBattle() override;
    void BeginTrainerBattle(const std::string& partyName) override;
    void PerformBattleEnter(bool trainer);
    void BattleFinished();
    void BattleFinishedFromCapture();
    void BattleFinishedFromEvolution();

    // ---- Trainers, pet, walkers ----------------------------------------------------------------------
    void UpdateTamers();
    bool petMoving = false;
    float petRunSpeed = 0.2f;
    void LoadPet();
    void UpdatePetMovement();
    void PlayerEventPositionChanged() override;
    void UpdateWalkMachines();

    // ---- Tile effects and footsteps ------------------------------------------------------------------
    int elevationLevel = 1;
    engine::Ref<engine::AudioSource> steppingSoundAudioSource;
    std::array<std::shared_ptr<engine::AudioClip>, 2> steppingSoundClipsDefault;
    std::array<std::shared_ptr<engine::AudioClip>, 2> steppingSoundClipsGrass;
    std::array<std::shared_ptr<engine::AudioClip>, 2> steppingSoundClipsSand;
    float steppingSoundCounter = 0;
    int steppingSoundIndex = 0;
    void PlayerLeftATile(int x, int y, bool byPlayer);
    void UpdateSteppingSounds();

    // ---- Message box, choices and narration ------------------------------------------------------------
    engine::Ref<engine::GameObject> messageBox;
    engine::Ref<engine::WidgetLabel> messageBoxLabel;
    engine::Ref<engine::WidgetLabel> messageBoxNameLabel;
    engine::Ref<engine::WidgetSprite> messageBoxDisplay;
    std::array<std::shared_ptr<engine::Sprite>, 2> messageBoxSprites;
    engine::Ref<engine::GameObject> leftPortrait;
    engine::Ref<engine::GameObject> rightPortrait;
    engine::Ref<engine::GameObject> choiceBox;
    engine::Ref<engine::GameObject> choiceBoxFirstLabel;
    engine::Ref<engine::GameObject> choiceBoxSecondLabel;
    engine::Ref<engine::AudioSource> dialogClickAudioSource;
    engine::Ref<engine::GameObject> narratorBox;
    engine::Ref<engine::WidgetLabel> narratorLabel;
    std::string textNeededForDisplay;
    float updateMessageBoxCounter = 0;
    float dialogueLimit = 0.01f;
    bool blockNextTouchUpMessageRemoval = false;
    float steamChoicesLockTimer = 0;
    std::string narrationLabelTarget;
    float narrationTimer = 0;
    void DisplayTextMessage(const std::string& name, const std::string& message, const std::string& face,
                            const std::string& faceSide) override;
    void DisplayChoices(const std::string& firstOption, const std::string& secondOption) override;
    void ChoiceFirstPressed();
    void ChoiceSecondPressed();
    void ShowNarration(const std::string& input) override;
    void StopNarration() override;
    void SkipNarrationButtonPressed();
    void TerminateIntroNarrationSequence();
    void UpdateTextMessageTouch();
    void UpdateTextMessageWriting();
    void UpdateNarrationBox();
    // The desktop cursor between the two answers (VelkMapNavigation.cpp).
    void UpdateDialogueChoicesCursor();
    // Whether the message box is on screen (scripts wait while it is).
    bool IsMessageBoxShown() const;

    // ---- Notifications ------------------------------------------------------------------------------
    std::vector<NotificationEntry> notificationEntries;
    engine::Ref<engine::GameObject> notificationBar;
    engine::Ref<engine::WidgetLabel> notificationLabel;
    engine::Ref<engine::WidgetSprite> notificationTapToContinue;
    bool showingNotification = false;
    bool hidingNotification = false;
    float notificationTimer = 0;
    bool notificationBlocking = false;
    std::shared_ptr<engine::Sequence> notificationTapGlowSequence;
    void ShowNotification(const std::string& text, float duration) override;
    void UpdateNotifications();
    void expansionNoticeButtonPressed();

    // ---- Camera, zoom and screen effects ---------------------------------------------------------------
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::GameObject> tintLayerObject;
    void UpdateCamera();
    // Where the camera step puts the zoom container now: the player's place negated, clamped by map and
    // layout, in whole pixels.
    engine::Vector2 CameraTarget() const;
    void moveZoomContainer(int x, int y, float duration) override;
    void ZoomMap(float x, float y, float duration) override;
    void DuzivZoom() override;
    void FadeOut(float r, float g, float b, float a, float duration) override;
    void FadeIn(float duration) override;
    void TintScreen(float r, float g, float b, float a, float alpha, float speed) override;
    void Untint(float duration) override;
    void SpawnFlash(float r, float g, float b, float a, float fadeInDuration, float fadeOutDuration) override;
    void ShakeScreen(int type, int intensity, float duration) override;

    // ---- Scripted-scene services -----------------------------------------------------------------------
    engine::Ref<engine::WidgetSprite> storySlideDisplay;
    engine::Ref<engine::GameObject> bottomAnimationsContainer;
    engine::Ref<engine::GameObject> duzivSplash;
    engine::Ref<FlashbackDisplay> flashbackDisplay;
    engine::Ref<UlzarsDream> ulzarsDream;
    int playSFXRotationIndex = 0;
    void PerformHealingAnimation() override;
    void ShowHealingOnPlayerTower() override;
    void ShowStorySlide(const std::string& slideName) override;
    void HideStorySlide() override;
    void PrepareDuziv() override;
    void RaiseDuziv() override;
    // One effect run at tile (x, y) plus the offsets; with permaID and permaInterval > 0 it repeats under
    // that tween id and the result is null.
    engine::GameObject* ShowFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX, float scaleY,
                                           const std::string& permaID, float permaInterval) override;
    void KillPermaFrameAnimation(const std::string& permaID) override;
    void StopEventAnimation(const std::vector<int>& ids) override;
    void ResumeEventAnimation(const std::vector<int>& ids) override;
    void PlayBGM(const std::string& name) override;
    void StopBGM() override;
    void PlaySFX(const std::string& name) override;
    void ShowZarnmiteCounter() override;
    void ShowFlashback(int index) override;
    void KillFlashback() override;
    void StartLuxaBGRecolor() override;
    void StopLuxaBGRecolor() override;
    void RocketPunch(const std::string& target) override;
    void EnterVolleyballScene() override;
    void FrozenTrainOut() override;
    void PerformPlayerVictoryAnimation() override;
    void StopPlayerVictoryAnimation() override;
    void SpawnUlzarDream() override;
    void ShowUlzarDreamPicture(int index) override;
    void FadeOutUlzarDream() override;
    void KillUlzarDream() override;
    // Nothing in the game calls this.
    void hiddenButtonPressed();

    // ---- Menu hosting and top menu ------------------------------------------------------------------------
    engine::Ref<engine::GameObject> topMenuCanvas;
    engine::Ref<engine::Button> ZarnPadButton;
    engine::Ref<engine::Button> BackpackButton;
    engine::Ref<engine::Button> PremiumButton;
    engine::Ref<engine::Button> WheelButton;
    engine::Ref<engine::Button> WardensButton;
    engine::Ref<engine::Text> premiumLabel;
    engine::Ref<engine::Text> wheelLabel;
    float topMenuAlphaCheckTimer = 0;
    int ronTutorialRunning = -1;
    engine::Ref<engine::RectTransform> ronTutorialArrowWheel;
    engine::Ref<engine::RectTransform> ronTutorialArrowPremium;
    engine::Ref<engine::GameObject> ZarnPadContainer;
    engine::Ref<engine::GameObject> InventoryContainer;
    engine::Ref<engine::GameObject> PremiumContainer;
    engine::Ref<engine::GameObject> WheelContainer;
    engine::Ref<engine::GameObject> HatcheryContainer;
    engine::Ref<engine::GameObject> ShopContainer;
    engine::Ref<engine::GameObject> starterSelectionMenu;
    engine::Ref<engine::GameObject> gameMenu;
    engine::Ref<engine::GameObject> WardensMenuContainer;
    engine::Ref<engine::GameObject> steamZarnpadButton;
    engine::Ref<engine::GameObject> steamInventoryButton;
    engine::Ref<engine::GameObject> steamWardensButton;
    engine::Ref<engine::Image> solidCover;
    void UpdateTopMenuVisibility();
    void UpdateTopMenuAlpha();
    void ZarnPadButtonPressed();
    void BackpackButtonPressed();
    void PremiumButtonPressed();
    void WheelButtonPressed();
    // Nothing in the game calls this.
    void MenuButtonPressed();
    void ShowHatcheryMenu() override;
    void OpenRegularShop() override;
    void ShowZarnBoxTutorial() override;
    void ShowPremiumTutorial() override;
    void RonTutorialWheel() override;
    void RonTutorialPremium() override;
    void FinishRonTutorial() override;
    void ShowStarterSelectionMenu() override;
    void EnterShop() override;
    void CloseZarnPad(bool avatarChanged, bool petChanged);
    void CloseBackpack();
    void ClosePremium() override;
    void CloseWheel();
    void CloseHatchery();
    void CloseShop();
    void CloseStarterSelectionMenu();
    void ShopFinished();
    void CloseMenu();
    void SavingFromZarnPad();
    void PseudoActivate();
    void PseudoDeactivate();

    // ---- Wardens and warp totems ---------------------------------------------------------------------------
    void WardensMenuButtonPressed() override;
    void CloseWardensMenu();
    engine::Ref<engine::GameObject> warpTotemUI;
    void DisplayWarpTotem() override;
    void WarpTotemDestinationChosen(int destinationMapID, int destinationX, int destinationY);
    void WarpTotemBackPressed();
    void TeleportInEvent(int eventID) override;
    void TeleportOutEvent(int eventID) override;

    // ---- Desktop edition (VelkMapNavigation.cpp) -------------------------------------------------------------
    // Each here and below does nothing (or gives the phone's value) on phones and tablets.
    // The action or the cancel key this frame, which closes a message, a notification or a notice.
    static bool DismissKeysPressed();
    // A tap (the primary button or a finger lifted this frame) or a dismiss key: what closes a message or a
    // waiting notification.
    static bool DismissPressed();
    // The key hints beside the top menu: shown (the wardens' one with its button), or hidden while a screen
    // covers the map, the player then standing idle.
    void ShowKeyHints();
    void HideKeyHints();
    void ShowWardensKeyHint();
    // The player stops walking when an event or a screen takes over (a held key would leave it walking).
    void KeysIdlePlayer();

private:
    // Desktop edition (VelkMapNavigation.cpp): the key hints and the smaller top menu at start; the hidden
    // store buttons and prize-box image (the latter true when hidden); the played mark; the cursor cleared
    // and the camera placed after a load; two people of map 7 placed elsewhere.
    void ArrangeTopMenuForKeys();
    void HideDesktopStoreButtons();
    bool HideDesktopPrizeBoxImage();
    void RecordDesktopPlay();
    void KeysOnMapLoaded();
    void PlaceDesktopEvents(int mapID);
    // The narration skipped by the cancel or menu key; true when it was.
    bool KeysSkipNarration();
    // Whether the player is steered (a key or the joystick), and whether the steer is still held after a step.
    bool PlayerSteering() const;
    bool SteeringHeld() const;
    // The keys' part of the joystick step: the action and top-menu keys, then a step; true on the desktop,
    // where the touch joystick is not used.
    bool KeysSteerPlayer(bool playerRouted);
    // The cursor on the first answer, locked there a moment.
    void KeysOnChoices();

    // The frame loop's gates and its twenty-one sub-steps.
    void FieldFrame();

    // Parts of a map load.
    std::shared_ptr<engine::Sprite> UnderPicture(const char* name);
    // The picture under the layers of the map shown, kept for the next map that shows the same one.
    std::string underPictureName;
    std::shared_ptr<engine::Sprite> underPicture;
    // The maps this map's transfers lead to, read with its events, and the pictures they show as they load.
    std::vector<int> leadsTo;
    NextMapPictures nextMapPictures;
    void PrepareNextMapPictures();
    // The large pictures of the picture cache that map `id` shows as it loads: its opening's, the fog's.
    static std::vector<std::string> CachedPicturesOnLoad(int id);
    void BuildMap(int id, const std::shared_ptr<engine::Sprite>& bottom, const MapFile& collisionsFile,
                  const MapFile& eventsFile, const MapFile& grassesFile, const MapFile& regionsFile,
                  const MapFile& sandFile, const MapFile& splashFile);
    void RollLegendaryRadar(int id);
    void ApplyAfterLoadCases(int id);
    void Autosave(int id);
    void BobPrizeBoxImage();
    void ShowExpansionNoticeIfDue();
    // The staged presentation of the maps that open with one (228 to 234).
    void RunMapOpening(int id);
    // The teleport effect over the player after a warp or with story switch 237.
    void PlayTeleportArrival();
    // The teleport effect over an event: the departure (animation 502) or the arrival (503), smaller on the
    // desktop edition, with its sound.
    void PlayTeleportEffect(const VelkEvent& ev, bool arrival);
    // A full-screen layer of one colour in the interface, for fades, tints and flashes.
    engine::GameObject* MakeColourLayer(float r, float g, float b);
    // The notification bar back to idle (a map change may cut its animation half-way).
    void ResetNotificationBar();
    // The arrival check on a tile without grass, on the dungeon maps.
    void DungeonStep(int x, int y);
    // The wild battle of a rolled encounter: its level, the radar or the rare chance, the hand-over.
    void StartWildEncounter(const VelkGrassRegions::Region::Encounter& encounter, bool dungeon);
    // Message box and choices.
    void CloseMessageBox();
    void Choose(bool first);
    // The notification bar's closing animation.
    void CloseNotification();
    // One effect-player run at a tile.
    engine::GameObject* SpawnFrameAnimation(int id, int x, int y, int offsetX, int offsetY, float scaleX, float scaleY);
    // Movement: a screen point on the interface, the joystick let go, the special tiles of a few maps.
    engine::Vector3 TouchToInterface(engine::Vector2 screen) const;
    void ReleaseJoystick(bool settle);
    std::optional<bool> SpecialTilePassable(int x, int y) const;
    // Move routes.
    void PerformMovementCommand(VelkEvent& ev, const engine::Json& entry);
    void RouteStep(VelkEvent& ev, const std::string& direction);
    void RouteJump(VelkEvent& ev, const engine::Json& entry);
    void FinishMovementCommand(int eventID);
    // Tile effects.
    void LeaveFootprint(const VelkEvent& player, int x, int y);
    void ChangeElevation(int x, int y);
    // Battle returns.
    void ApplyPendingWardenSwitch();
    void CountVictory();
    void ResumeMapAfterBattle();
    void ClearBattleCaches();
    void RestoreZoomAndParty();
    void RespawnAfterDefeat();
    void ReturnFromBattleScreen(bool wardenFirst);
    // Transfers whose 0.3 s completion has not fired yet.
    int pendingTransferCompletions = 0;
};
