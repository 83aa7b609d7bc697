// The older family's field: one 21 x 12 map of 64-pixel tiles read from its folder, walked one tile at a
// time with a touch joystick, with events, critters, shaking grass that starts wild battles, transfers to
// other maps (each reloads the scene "FieldScreen") and a camera that zooms in once and then follows.
// Rows of the player and of events count from the bottom; the grids are [column][row from the top].
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/characters/GameCharacterController.h"
#include "legacy/events/EventScript.h"
#include "legacy/field/GrassTile.h"
#include "legacy/field/LegacyMapData.h"
#include "legacy/field/MapEvent.h"
#include "legacy/field/MovementCommand.h"
#include "legacy/screens/PLinkerHandler.h"
#include "overworld/field/MapJoystickCollider.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Holds the field's whole state in public members that the scene, the script commands and the
// screens on top share. Object references may be empty, and most uses test them first. Tile
// methods take rows from the bottom and convert them when they read a grid; code that indexes a
// grid directly has to convert by itself.
class FieldScreenController : public engine::Behaviour<FieldScreenController>, public PLinkerHandler {
public:
    static constexpr const char* kScene = "FieldScreen";
    static constexpr const char* kNewGameMap = "001-FOREST";
    // A map name, used in the same form as mapName.
    static constexpr const char* kDefaultCheckpoint = "003-ROUTE-101-1";
    // FigurePosition multiplies tile numbers by this; grass and decorations are placed with the
    // same 64 written out, so a change here has to be made there too.
    static constexpr float kTileSize = 64.0f;
    // 21 columns of 64 pixels; the height below is 12 rows of 64. BuildMap stretches both map
    // pictures to this size.
    static constexpr float kMapWidth = 1344.0f;
    static constexpr float kMapHeight = 768.0f;
    static constexpr float kStepSoundEvery = 0.235f;
    static constexpr float kTransferFade = 0.5f;
    // Longer than kTransferFade by 0.05 s.
    static constexpr float kTransferDelay = 0.55f;
    static constexpr float kZoom = 1.15f;
    static constexpr float kZoomDelay = 0.4f;
    static constexpr float kZoomDuration = 0.65f;
    static constexpr float kFollowX = 110.0f;
    static constexpr float kFollowY = 60.0f;
    static constexpr float kRespawnSeconds = 5.0f;
    // How many critters AddCritters tries to place; one whose template fails is left out.
    static constexpr int kCritters = 5;

    static constexpr float kMessageLag = 0.5f;
    static constexpr float kTooltipLag = 1.5f;
    static constexpr float kFadeStep = 0.06f;

    // Idle is the state in which the action button and the PLinker button respond. MovieMode lasts
    // while a script runs or waits, UsingPLinker from opening the device to PLinkerClosed, and
    // Shopping and Hatchery until the next Update, which resumes the script.
    enum class Status { Idle = 0, MovingPlayer, MovieMode, UsingPLinker, PickingStarter, Shopping, Hatchery };

    struct NotificationEntry {
        std::string text;
        float duration = 0.0f;
    };

    FieldScreenController();

    // The field started last. It is set in Start, so it is empty before the first field starts,
    // and users such as Birdon test it.
    static engine::Ref<FieldScreenController> instance;
    // This screen and the two below are static, so they can be reached without a field object;
    // DestroyBattleScreens removes the three together.
    static engine::Ref<engine::GameObject> battleScreenContainer;
    static engine::Ref<engine::GameObject> postBattleCaptureScreenContainer;
    static engine::Ref<engine::GameObject> evolutionScreenContainer;

    Status status = Status::Idle;
    // Scene objects.
    engine::Ref<engine::GameObject> root;
    // The controller's own object, set in Start.
    engine::Ref<engine::GameObject> fieldScreenContainer;
    engine::Ref<engine::GameObject> profileBox;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::Camera> widgetCamera;
    // Parent of events and grass, whose positions are relative to it. It must be set before Start,
    // as MakeEvent uses it without a test.
    engine::Ref<engine::GameObject> map;
    // Carries the player's position on the map, while player below is the figure that is loaded,
    // turned and animated.
    engine::Ref<engine::WidgetPanel> playerContainer;
    engine::Ref<GameCharacterController> player;
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<engine::GameObject> pLinkerButton;
    engine::Ref<MapJoystickCollider> mapJoystickCollider;
    engine::Ref<engine::WidgetSprite> mapBottom;
    engine::Ref<engine::WidgetSprite> mapTop;
    engine::Ref<engine::GameObject> interfaceContainer;
    engine::Ref<engine::GameObject> vortexContainer;
    // Decorations marked top go in here and the others into the container below; if a container is
    // empty, its decorations are skipped.
    engine::Ref<engine::GameObject> topSpritesContainer;
    engine::Ref<engine::GameObject> bottomSpritesContainer;
    engine::Ref<engine::GameObject> loadingLabel;
    // Set while the device is open, which also keeps a second one from opening.
    engine::Ref<engine::GameObject> pLinkerMenu;
    engine::Ref<engine::GameObject> starterPickMenu;
    engine::Ref<engine::GameObject> tutorialTooltip;
    engine::Ref<engine::GameObject> interiorScreen;
    engine::Ref<engine::GameObject> messageBox;
    engine::Ref<engine::WidgetLabel> messageBoxLabel;
    engine::Ref<engine::WidgetLabel> messageBoxNameLabel;
    engine::Ref<engine::GameObject> choiceBox;
    engine::Ref<engine::WidgetLabel> choiceBoxFirstLabel;
    engine::Ref<engine::WidgetLabel> choiceBoxSecondLabel;
    engine::Ref<engine::WidgetSprite> leftPortrait;
    engine::Ref<engine::WidgetSprite> rightPortrait;
    engine::Ref<engine::GameObject> notificationBar;
    engine::Ref<engine::WidgetLabel> notificationLabel;
    engine::Ref<engine::WidgetSprite> fader;
    engine::Ref<engine::AudioSource> soundSource;
    // One sprite shared by the grass tiles of the map, like the crushed one below.
    GrassTile::SpriteRef normalGrassSprite;
    GrassTile::SpriteRef crushedGrassSprite;
    std::vector<std::shared_ptr<engine::AudioClip>> stepSounds;

    // Copied from Core in Start; it picks the map data, both pictures and the checkpoint test.
    std::string mapName;
    // Indexed [column][row from the top], so bottom row 0 is read at index 11. True means blocked.
    // HasCollision does the conversion and covers tiles outside.
    LegacyMapData::Grid<bool> collisions{};
    LegacyMapData::Grid<std::optional<TransferTile>> transfers{};
    LegacyMapData::Grid<std::optional<StepTile>> stepTiles{};
    // Holds the same tile objects as grassTilesList: the grid is for lookup by place, the list for
    // going through them.
    LegacyMapData::Grid<std::shared_ptr<GrassTile>> grasses{};
    std::vector<std::shared_ptr<GrassTile>> grassTilesList;
    int playerX = 0;
    int playerY = 0;
    // Kept in upper case by TurnPlayerToDirection, which is the way to change it, because NextTile
    // and FacedEvent compare it exactly.
    std::string playerDirection;
    std::string playerMovingDirection;
    float playerMovingStepsNeeded = 0.0f;
    int playerSpeed = 5;
    int walkSpeed = 3;
    // Scripted events come first and critters after them, and lookups return the first match.
    // References can be empty, so loops test them.
    std::vector<engine::Ref<MapEvent>> mapEvents;
    std::vector<std::shared_ptr<MovementCommand>> movementCommands;
    std::vector<NotificationEntry> notificationEntries;
    // Set from the start of a script to its end, including waits. The event keeps its own line
    // index, so this reference is enough to resume.
    engine::Ref<MapEvent> runningEvent;
    // Seconds until the script resumes. Zero means no timed wait, so setting it to zero by hand
    // cancels the wait without resuming.
    float waitingTime = 0.0f;
    bool waitingForMoveEnd = false;
    // Counts down to zero in Update and stays there.
    float messageBoxLag = 0.0f;
    bool fadingOut = false;
    bool fadingIn = false;
    bool waitingForFade = false;
    // The latest answer to a choice, handed to EventScript::Read for each line to decide whether
    // that line runs. It keeps its value until the next choice.
    bool lastChoiceFirst = false;
    bool showingNotification = false;
    bool hidingNotification = false;
    float notificationTimer = 0.0f;
    bool shakeNextMessage = false;
    std::string eventNameLinkedToMessage;
    std::map<int, engine::Ref<engine::GameObject>> vortexes;
    bool transferringMap = false;
    // Set in Start when the player appears on a transfer tile.
    bool transferImmune = false;
    int joystickTouchID = -100;
    // The 7 is replaced in Start by a random count from ResetStepsBeforeBattle.
    int stepsBeforeBattle = 7;
    // Asks the next Update for one CheckForAutoEvents call, which clears the flag before it runs.
    bool shouldCheckAutoEvents = false;
    std::shared_ptr<GrassTile> lastGrassTileTouched;
    float stepSoundTimer = 0.0f;
    int stepSoundIndex = 0;
    bool isSoftClippingPlayer = false;
    bool zoomed = false;
    bool zooming = false;
    // Starts at zero so that emoticons are applied in the first frame instead of a second later.
    float timerForEmoticonatorUpdate = 0.0f;
    // The cells that belong to encounter blocks, rows counted from the bottom. Each cell's id
    // leads to the block's encounters, which BuildMap puts on the grass there.
    std::vector<BlockCell> tilesForBlocks;
    std::vector<std::pair<int, int>> blockShakeLimits;
    std::vector<std::shared_ptr<GrassTile>> grassTiles;
    std::vector<std::pair<std::shared_ptr<GrassTile>, int>> grassTilesToGrassBlockIDs;
    std::vector<std::pair<int, float>> shakingGrassRespawnTimers;
    float shakingGrassRecoveryTimer = 0.0f;
    // Number of the test body, moved on by change() and used to form the name "XPP" plus the
    // number.
    int num = 0;

    void Start() override;
    void Update() override;

    bool HasCollision(int x, int y) const;
    bool HasEventCollision(int x, int y) const;
    MapEvent* TriggerableEvent(int x, int y) const;
    // Shares ownership, so a tile that is held stays alive after the grid is cleared.
    std::shared_ptr<GrassTile> GrassSpot(int x, int y) const;
    const TransferTile* TransferSpot(int x, int y) const;
    const StepTile* StepSpot(int x, int y) const;
    // Ignores case and outer spaces and returns the first match or null. The pointer is not
    // owning.
    MapEvent* GetMapEventByName(const std::string& name) const;
    void KillMapEventsByName(const std::string& name);
    static std::string OppositeDirection(const std::string& direction);
    // Moves (x, y) one tile in `direction` ("UP", "DOWN", "LEFT", "RIGHT"; others leave it).
    static void NextTile(const std::string& direction, int& x, int& y);
    void TurnPlayerToDirection(const std::string& direction);
    void UpdateCorePlayerSpatialData();
    void CheckForCheckpoint();
    void EnterMovieMode();
    void ExitMovieMode();
    void PerformAutoSave();
    void ResetStepsBeforeBattle();
    // Runs the event's script from its next line until a line that waits, the end or "EXIT".
    void TriggerEvent(MapEvent& ev);
    // Runs one command line; tells whether the script goes on, waits, ends or leaves the scene.
    EventScript::Then RunCommand(const std::string& command);
    // Meant to run once per map, after Start has built it; with no auto-run event it also saves
    // the game.
    void CheckForAutoEvents();
    void UpdateActionButtonAvailability();
    void ActionButtonPressed();
    void PLinkerButtonPressed();
    void PLinkerClosed() override;
    // Like StarterFinished and BattleFinished, it closes its screen first and then resumes the
    // script, so the next line finds the screen gone.
    void InteriorFinished();
    void StarterFinished();
    void BattleFinished();
    void BattleLost();
    void BattleContainerFinishedLoading();
    // Instantiates "BattleContainer" at the origin as the open battle screen.
    engine::GameObject* OpenBattleScreen();
    // Pairs with BattleContainerFinishedLoading: this opens the battle out of view and the other
    // brings it to the origin.
    void StartLoadingBattleContainer();
    // Switches off the object that carries this controller; PseudoActivate undoes it, and the
    // battle endings call that before resuming a script.
    void PseudoDeactivate();
    void PseudoActivate();
    void change();

    // Movement and camera.
    bool PlayerHasMovementCommand() const;
    static void MoveObject(engine::Transform& object, const std::string& direction, float distance, MapEvent* ev);
    void UpdateCharacterDepths();
    void ActivateSoftClipPlayer();
    void DeactivateSoftClipPlayer();
    void JoystickMoveUp();
    void JoystickMoveDown();
    void JoystickMoveRight();
    void JoystickMoveLeft();
    void UpdateCritters();
    void UpdateCamera();
    void ChangeToFieldScreen();
    // The holder position of a figure on tile (x, y) inside `map`.
    static engine::Vector3 FigurePosition(int x, int y);

    // Message box, choices, notifications and fades.
    void DisplayText(const std::string& name, const std::string& text);
    void DisplayChoiceText(const std::string& text, const std::string& first, const std::string& second);
    void ChoiceFirstPressed();
    void ChoiceSecondPressed();
    void QueueNotification(const std::string& text, float duration);
    // Sets the fader's colour and shows it.
    void ShowFader(engine::Color color);
    // Resumes the waiting script, when there is one.
    void ResumeEvent();

    // Grass.
    void UpdateGrassTiles();
    void UpdateShakingGrassTimers();

private:
    // The event the action button would run: on the tile the player faces, with `trigger` set.
    MapEvent* FacedEvent() const;
    // Expects mapName to be set and the grids and lists to be empty, as Start leaves them, because
    // events and grass are appended.
    void BuildMap(const LegacyMapData& data);
    // Gives null on failure and leaves mapX, mapY and the entry in mapEvents to the caller;
    // BuildMap and AddCritters both fill them in.
    MapEvent* MakeEvent(int x, int y);
    void BuildDecorations(const LegacyMapData& data);
    void AddCritters();
    void BuildShakingPool();
    void UpdateJoystick();
    void RemoveJoystick();
    void StartStep(const std::string& direction, int dx, int dy);
    void UpdatePlayerStep();
    void Arrive();
    void GrassArrival(const std::shared_ptr<GrassTile>& grass);
    void RollEncounter(const GrassTile& grass);
    void UpdateMovementCommands();
    // Leaves the field inactive and the script waiting; the callers decide between returning to
    // the field and the game-over scene.
    void DestroyBattleScreens();
    void ChoicePressed(bool first);
    void UpdateNotifications();
    void UpdateMessageTap();
    void UpdateTooltipTap();
    void UpdateFades();
    engine::Vector3 TouchToWorld(engine::Vector2 screen) const;
};
