// The desktop edition's switch, its button and direction queries and its single navigation cursor. The
// phone and tablet editions never turn the switch on; tests may turn it on to reach the desktop paths.
// The queries answer false while the switch is off; with it on they read the keyboard and gamepads.
// Cursor operations need a registered cursor holder (`instance`) and do nothing without one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class VelkSteam : public engine::Behaviour<VelkSteam> {
public:
    static bool ACTIVE;
    // The registered cursor holder; none in the phone and tablet editions.
    static engine::Ref<VelkSteam> instance;
    // Location name of the cursor's current place; none while the cursor is cleared.
    static std::optional<std::string> currentCursorLocation;
    // Frame animations that have a high-definition twin in the desktop edition.
    static const std::vector<std::string> hdAnimations;
    // Pad identities that count as PlayStation and as Xbox controllers.
    static const std::vector<std::string> playstationIDs;
    static const std::vector<std::string> xboxIDs;
    // Fast-forward: allowed, and running this frame (each frame ends it and puts the time scale back).
    static inline bool allowAcceleration = false;
    static inline bool accelerating = false;
    // The store's and the chat-presence service's application ids; no store or chat client is linked.
    static constexpr std::uint32_t STEAM_APP_ID = 1;
    static constexpr std::int64_t CHAT_PRESENCE_APP_ID = 1;
    static inline bool USE_CHAT_PRESENCE = true;
    // The chat-presence client; its pending callbacks run once a frame. None in this build.
    struct ChatPresenceClient {
        virtual ~ChatPresenceClient() = default;
        virtual void RunCallbacks() = 0;
    };
    static inline std::shared_ptr<ChatPresenceClient> chatPresence;
    // The system pointer: it shows after three frames of real movement (or a click) and hides after this
    // long without any.
    static constexpr int kMovedFramesToShow = 3;
    static constexpr float kStillSecondsToHide = 1.0f;

    // The cursor: a canvas rectangle moved to the target, and the image inside it.
    engine::Ref<engine::RectTransform> cursorContainer;
    engine::Ref<engine::Image> cursor;
    std::shared_ptr<engine::Sprite> regularCursorSprite;
    std::shared_ptr<engine::Sprite> battleCursorSprite;
    std::shared_ptr<engine::Sprite> settingsBoxCursorSprite;
    std::shared_ptr<engine::Sequence> cursorSequence;
    engine::Ref<engine::Transform> followingCursorTarget;
    float followingOffsetX = 0;
    float followingOffsetY = 0;
    engine::Vector3 lastMousePosition{};
    int mouseMovedFrames = 0;
    float mouseStillTime = 0;

    // The desktop edition's cursor holder: a canvas above every screen with the cursor's container and
    // picture, kept for the run. Registered when the desktop switch is on; without it, nothing is built.
    static void CreateCursorHolder();
    // The three styles' pictures: a yellow arrow, a red battle arrow and the settings box frame.
    void LoadCursorSprites();
    // Registers this component as the cursor holder when the desktop edition runs and none is registered.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Direction, confirm and cancel inputs that went down this frame (menu steps).
    static bool JustPressedRight();
    static bool JustPressedLeft();
    static bool JustPressedUp();
    static bool JustPressedDown();
    static bool PressedActionButton();
    static bool PressedCancelButton();
    // Held directions (walking).
    static bool IsMovingUp();
    static bool IsMovingDown();
    static bool IsMovingLeft();
    static bool IsMovingRight();
    static bool IsTryingToMove();
    // Nothing in the game calls this.
    static bool IsAccelerating();
    static bool PressedMenuButton();
    static bool PressedBackpackButton();
    static bool PressedWardensButton();
    // The storage box's sort inputs: 0 by name, 1 by level, 2 by rarity, 3 by element.
    static bool PressedSortButton(int index);
    // 0 keyboard, 1 PlayStation controller, 2 Xbox controller.
    static int GetControllerType();
    static bool IsHDAnimation(const std::string& animationName);
    // Nothing in the game calls these two.
    static bool HasAchievement(const std::string& achievementID);
    static bool UnlockAchievement(const std::string& achievementID);
    // The desktop achievement check after progress; no achievements are kept.
    static void CheckSteamAchievements();

    // Shows the cursor beside `target`, offset by reference pixels scaled with the screen width.
    static void SetCursor(const std::string& locationName, engine::Transform* target, float offsetX, float offsetY,
                          const std::string& style = "");
    // As SetCursor, and the cursor keeps following the target every frame.
    static void SetFollowingCursor(const std::string& locationName, engine::Transform* target, float offsetX,
                                   float offsetY, const std::string& style = "");
    // Shows the cursor at an anchored position of its container.
    static void SetCursor(const std::string& locationName, int absoluteX, int absoluteY, const std::string& style,
                          bool useScalingFactor);
    static void ClearCursor();
    static bool IsCursor(const std::string& location);
    // Nothing in the game calls this.
    static void VisibleCursor();
    static void InvisibleCursor();
    // Both are the screen width over 1334: offsets are reference pixels of an interface scaled by width.
    static float OffsetScaleFactorX();
    static float OffsetScaleFactorY();
    static void StylizeCursor(const std::string& style);

private:
    void UpdateMousePointer();
    void SetPointerVisible(bool visible);
    // Steps 1 to 7 of a placement; false without a holder.
    static bool BeginPlacement(const std::string& locationName);
    static void StopCursorMotion();
};
