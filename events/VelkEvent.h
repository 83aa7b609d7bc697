// One map event: a person, item, door, sign or trigger of a map, the player (id 0) or the pet (id -1).
// It holds its definition and loaded page, its place and picture on the map, its movement queue and the
// state of its script. The map (`VelkMap`) owns the events, drives them every frame and steps the one
// executing script; the interpreter and its keywords live in events/script/.
#pragma once

#include "engine/codec/Json.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class WidgetPanel;
class WidgetSprite;
} // namespace engine

class EventMap;
class VelkWalkMachine;

// A mutable position holder of the script's index stack.
struct IntContainer {
    int value = -1;
    explicit IntContainer(int start) : value(start) {}
};

class VelkEvent : public engine::Behaviour<VelkEvent> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkEvent";
    static constexpr float kDefaultFrameTime = 0.045f;
    static constexpr float kDefaultScale = 0.93f;
    // Bubbles stand this far above the event's place; the trainer and healer bubbles last this long.
    static constexpr float kBubbleRise = 64;
    static constexpr float kStandingBubbleSeconds = 1000000;

    // ---- Definition (from the map's EVENTS document) --------------------------------------------------
    int eventID = 0;
    // The event's definition, shared and never changed; null for the player and the pet. Pages and
    // commands are read from it each time.
    std::shared_ptr<const engine::Json> jsonData;
    int x = 0;
    int y = 0;
    std::string eventName;
    bool player = false;
    bool pet = false;
    std::string bodyName;
    std::string triggerType;
    bool hasCollision = false;
    bool facePlayerOnTrigger = false;
    bool restoreDirectionAfterTrigger = false;
    bool directionLocked = false;
    std::string direction = "DOWN";
    std::string animation = "IDLE";
    float animationLimit = kDefaultFrameTime;
    bool cyclicIdle = false;
    bool isHealer = false;
    int eventXDisplacement = 0;
    int eventYDisplacement = 0;
    float overrideXScale = 0; // 0: kDefaultScale
    float overrideYScale = 0;
    int overrideZOrder = -1; // -1: the row-based depth
    float forcedEventX = -1; // -1: the computed pixel place
    float forcedEventY = -1;
    // Sight range in tiles and the story switch that ends the challenge.
    std::optional<std::array<int, 2>> tamerData;
    std::shared_ptr<VelkWalkMachine> walkMachine;
    int currentLoadedEventPageID = -1;

    // ---- Run-time state ---------------------------------------------------------------------------------
    engine::Ref<EventMap> mapController;
    engine::Ref<engine::WidgetSprite> display;
    engine::Ref<engine::GameObject> internalObject;
    engine::Ref<engine::WidgetPanel> panel;
    engine::Ref<engine::WidgetSprite> glowDisplay;
    int animationIndex = 0;
    float animationTimer = 0;
    bool reversingAnimation = false;
    bool animating = true;
    bool runningMode = false;
    bool climbMode = false;
    std::deque<engine::Json> movementQueue;
    std::vector<engine::Ref<VelkEvent>> eventsWaitingForMovementCompletion;
    bool waitingForMovementCompletion = false;
    bool lockedOnFoundItemDisplay = false;
    engine::Ref<engine::GameObject> lastBubbleCreated;
    float lastBubbleOffsetX = 0;
    float lastBubbleOffsetY = 0;
    engine::Ref<engine::GameObject> dust;
    std::string dustDirection;

    // ---- Script state -------------------------------------------------------------------------------------
    // The blocks being run (bottom: the page's COMMANDS), pointing into `jsonData`, and the position of the
    // last command started in each; the two stacks move together.
    std::vector<const engine::Json*> executionArrayStack;
    std::vector<std::shared_ptr<IntContainer>> executionIndexStack;
    const engine::Json* executionArrayForChoiceYes = nullptr;
    const engine::Json* executionArrayForChoiceNo = nullptr;
    float delayTimer = 0;

    // Registers the template "Velk/ENGINE/VelkEvent": a root with the clipping panel and this component,
    // and its child "Internal" carrying the sprite widget.
    static void Register();
    static void Build(engine::GameObject& root);

    // ---- Definition and pages -----------------------------------------------------------------------------
    // Called once by the map after creating the object: reads the definition (null: the player, or the pet
    // for id -1), parents the object under `eventsContainer` and places it.
    struct Tile {
        int x, y;
    };
    // Where an event of a map's EVENTS file stands once loaded: its X and Y moved by the steps its name asks
    // for, saturating, so that a position far off any map stays off it.
    static Tile StartTile(const engine::Json& data);
    void Load(int eventID, const engine::Json* jsonData, engine::GameObject* eventsContainer, EventMap* mapController);
    // The first page whose SWITCH conditions all hold, or -1.
    int BestAvailableEventPage() const;
    // Applies the page (none for a negative id) and restarts the script at its first command.
    void LoadEventPage(int eventPageID);
    // The page object of the loaded page; null without one.
    const engine::Json* CurrentPage() const;

    // ---- Place, picture and animation ------------------------------------------------------------------------
    void ChangePosition(int x, int y);
    // Local pixel place of tile (x, y) with this event's offsets and forced places.
    engine::Vector3 PixelPositionOf(int tileX, int tileY) const;
    void RefreshDisplay();
    void ChangeAnimation(const std::string& animation);
    void ChangeDirection(const std::string& direction);
    const std::string& GetDirection() const { return direction; }
    const std::string& GetAnimation() const { return animation; }
    engine::WidgetSprite* GetDisplay() const;
    bool IsVisible() const;
    void SetVisible(bool value);
    void ChangeDepth(int value);
    void ClipBottom();
    void UnClipBottom();
    // Tween the sprite's alpha to 0 / 1; the end of the fade releases the watchers. Nothing without a
    // sprite, except that the watchers are released at once.
    void FadeOut(float duration);
    void FadeIn(float duration);
    bool IsPetFriendly() const;

    // ---- Bubbles and dust -----------------------------------------------------------------------------------
    void DisplayBubble(const std::string& name, int offsetX, int offsetY, float duration);
    void CheckDust();

    // ---- Movement queue and watchers ---------------------------------------------------------------------
    void AddMovementCommands(const engine::Json& commands);
    bool HasMovementCommands() const { return !movementQueue.empty(); }
    // The head of the queue (removed / kept); a null node when the queue is empty.
    engine::Json NextMovementCommand();
    engine::Json PeekNextMovementCommand() const;
    void AddMovementCompletionWatcher(VelkEvent* ev);
    void NotifyMovementCompletionWatchers();
    void WatchedEventHasCompletedMovement(VelkEvent* ev);

    // ---- Poses of cut-scenes --------------------------------------------------------------------------------
    void performVictoryAnimation();
    void ElevatorGateOpen();
    void ElevatorGateClose();
    void PrepareForDuziv();
    void PrepareForDuziv2();
    void RaiseDuziv();

    // ---- Script ------------------------------------------------------------------------------------------------
    // One step of the script; false once the page's commands are done.
    bool ExecuteCommands();
    void ResetEventExecution();
    void ChoiceSelectedYes();
    void ChoiceSelectedNo();
    bool AnotherMessageBoxAfterwards() const;
    // Pushes a nested block (a branch) with its position before the first command.
    void PushBlock(const engine::Json& block);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether every SWITCH condition of the array holds (other types are ignored).
    static bool ConditionsHold(const engine::Json& conditions);

private:
    void ApplyScale();
    void ApplyBodySettings();
    void ShowStandingBubble();
    void CreateGlow();
    void AssignWalkPath(int pathID);
    VelkCache::SpriteListRef Frames() const;
    void StepAnimation();
    void FadeTo(float alpha, float duration);
    void PrepareDuzivClip(float softness);
    void ChoiceSelected(const engine::Json* branch);

    bool visible_ = true;
    // The frame of the script's last step.
    int lastStepFrame_ = -1;
};
