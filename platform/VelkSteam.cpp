/*
 * Answers the desktop edition's input questions, shows and hides the system mouse pointer, and
 * places one animated navigation cursor. The input queries are static and need only ACTIVE, while
 * the cursor calls go through the registered instance and its references. A placement first clears
 * the previous one in BeginPlacement, then moves the container, centres the image inside it and
 * gives it a style. Update, which works only on the registered holder, keeps a followed target
 * tracked and runs the pointer logic each frame.
 */
#include "platform/VelkSteam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/MousePointer.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using engine::GamepadButton;
using engine::Input;
using engine::Key;

bool VelkSteam::ACTIVE = false;
engine::Ref<VelkSteam> VelkSteam::instance;
std::optional<std::string> VelkSteam::currentCursorLocation;
// Names are compared exactly, including case, so an entry has to be spelled as callers pass it.
const std::vector<std::string> VelkSteam::hdAnimations = {"ANIMATIONS/TELEPORT", "TELEPORT"};
const std::vector<std::string> VelkSteam::playstationIDs = {"c3ad3cad-c7cf-4ca8-8c2e-e3df8d9960bb",
                                                            "71dfe6c8-9e81-428f-a58e-c7e664b7fbed",
                                                            "cd9718bf-a87a-44bc-8716-60a0def28a9f"};
const std::vector<std::string> VelkSteam::xboxIDs = {"d74a350e-fe8b-4e9e-bbcd-efff16d34115",
                                                     "19002688-7406-4f4a-8340-8d25335406c8"};

namespace {

// The desktop input back-end: arrows or the pad's directions step menus; Return, Space or pad A confirm;
// Escape, Backspace or pad B go back; Tab or Start opens the menu device, I or Y the backpack, Q or X the
// wardens; 1 to 4 sort the storage box; F or the right shoulder fast-forwards.
constexpr float kStickThreshold = 0.5f;

// True only in the frame an input goes down. Key::None as the second key means there is no
// alternative, and it is never passed on to Input.
bool KeyOrPadDown(Key key, Key other, GamepadButton button) {
    return Input::GetKeyDown(key) || (other != Key::None && Input::GetKeyDown(other)) ||
           Input::GetGamepadButtonDown(button);
}

// The sign picks the half of the axis that counts, so one comparison serves both directions. For
// down, with sign -1, a stick at -0.7 gives 0.7 and counts; a stick at exactly half way does not,
// since the comparison is strict.
bool Held(Key key, GamepadButton button, engine::GamepadAxis axis, float sign) {
    return Input::GetKey(key) || Input::GetGamepadButton(button) ||
           Input::GetGamepadAxis(axis) * sign > kStickThreshold;
}

// Puts the cursor image back at the middle of its container.
void ResetCursorImage(const VelkSteam& holder) {
    if (holder.cursor && holder.cursor->rectTransform()) {
        holder.cursor->rectTransform()->SetAnchoredPosition({0, 0});
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// ACTIVE has to be on before this runs, or the component never registers. The first holder wins,
// and a later one leaves it in place and stays idle in Update.
void VelkSteam::Awake() {
    if (ACTIVE && !instance) {
        instance = engine::Ref<VelkSteam>(this);
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
}

// Only the registered holder clears the shared state, so destroying a spare one does not lose the
// cursor's location.
void VelkSteam::OnDestroy() {
    if (instance.get() == this) {
        instance = {};
        currentCursorLocation.reset();
    }
}

void VelkSteam::Update() {
    if (instance.get() != this) {
        return;
    }
    engine::Transform* target = followingCursorTarget.get();
    // A hidden container is not moved. The offsets were already scaled when following began, so
    // they are added here as they are.
    if (target && cursorContainer && cursorContainer->gameObject().activeSelf()) {
        engine::Vector3 at = target->position();
        cursorContainer->transform().SetPosition({at.x + followingOffsetX, at.y + followingOffsetY, 0});
    }
    // Fast-forward lasts one frame at a time: to continue, the flag and the time scale have to be
    // set again after this reset.
    if (allowAcceleration && accelerating) {
        accelerating = false;
        engine::Time::SetTimeScale(1);
    }
    if (chatPresence) {
        chatPresence->RunCallbacks();
    }
    if (ACTIVE) {
        UpdateMousePointer();
    }
}

// Works as two states told apart by the pointer's visibility. While hidden it looks for movement
// or a click, while visible it adds up the time the mouse rests. The last position is stored at
// the end, after both states have compared against it.
void VelkSteam::UpdateMousePointer() {
    if (!engine::MousePointer::present()) {
        if (engine::MousePointer::visible()) {
            engine::MousePointer::SetVisible(false);
        }
        return;
    }
    const engine::Vector2 mouse = Input::mousePosition();
    const engine::Vector3 position{mouse.x, mouse.y, 0};
    if (!engine::MousePointer::visible()) {
        const float dx = position.x - lastMousePosition.x;
        const float dy = position.y - lastMousePosition.y;
        // The counter rises only when the distance test passes, because of the short-circuit. A
        // move of (0.6, 0.8) has length 1.0 and is not counted, which keeps tiny jitter from
        // showing the pointer; the third larger move shows it.
        if (std::sqrt(dx * dx + dy * dy) > 1.0f && ++mouseMovedFrames >= kMovedFramesToShow) {
            SetPointerVisible(true);
        }
        // A click shows the pointer at once, without waiting for movement. The loop ends as soon
        // as the pointer is visible.
        for (int button = 0; button < Input::kMouseButtons && !engine::MousePointer::visible(); ++button) {
            if (Input::GetMouseButtonDown(button)) {
                SetPointerVisible(true);
            }
        }
    } else if (position.x == lastMousePosition.x && position.y == lastMousePosition.y &&
               position.z == lastMousePosition.z) {
        mouseStillTime += engine::Time::deltaTime();
        if (mouseStillTime >= kStillSecondsToHide) {
            SetPointerVisible(false);
        }
    }
    lastMousePosition = position;
}

// Both counters restart with each change, so the next state begins measuring from zero.
void VelkSteam::SetPointerVisible(bool visible) {
    engine::MousePointer::SetVisible(visible);
    mouseMovedFrames = 0;
    mouseStillTime = 0;
}

// The four menu steps read arrows and the directional pad but not the stick, unlike the held
// directions below.
bool VelkSteam::JustPressedRight() {
    return ACTIVE && KeyOrPadDown(Key::RightArrow, Key::None, GamepadButton::DPadRight);
}
bool VelkSteam::JustPressedLeft() {
    return ACTIVE && KeyOrPadDown(Key::LeftArrow, Key::None, GamepadButton::DPadLeft);
}
bool VelkSteam::JustPressedUp() {
    return ACTIVE && KeyOrPadDown(Key::UpArrow, Key::None, GamepadButton::DPadUp);
}
bool VelkSteam::JustPressedDown() {
    return ACTIVE && KeyOrPadDown(Key::DownArrow, Key::None, GamepadButton::DPadDown);
}
bool VelkSteam::PressedActionButton() {
    return ACTIVE && KeyOrPadDown(Key::Return, Key::Space, GamepadButton::A);
}
bool VelkSteam::PressedCancelButton() {
    return ACTIVE && KeyOrPadDown(Key::Escape, Key::Backspace, GamepadButton::B);
}
bool VelkSteam::IsMovingUp() {
    return ACTIVE && Held(Key::UpArrow, GamepadButton::DPadUp, engine::GamepadAxis::LeftY, 1.0f);
}
bool VelkSteam::IsMovingDown() {
    return ACTIVE && Held(Key::DownArrow, GamepadButton::DPadDown, engine::GamepadAxis::LeftY, -1.0f);
}
bool VelkSteam::IsMovingLeft() {
    return ACTIVE && Held(Key::LeftArrow, GamepadButton::DPadLeft, engine::GamepadAxis::LeftX, -1.0f);
}
bool VelkSteam::IsMovingRight() {
    return ACTIVE && Held(Key::RightArrow, GamepadButton::DPadRight, engine::GamepadAxis::LeftX, 1.0f);
}
// Opposite directions do not cancel out: holding left and right together still counts as trying to
// move.
bool VelkSteam::IsTryingToMove() {
    return IsMovingUp() || IsMovingDown() || IsMovingLeft() || IsMovingRight();
}
bool VelkSteam::IsAccelerating() {
    return ACTIVE && (Input::GetKey(Key::F) || Input::GetGamepadButton(GamepadButton::RightShoulder));
}
bool VelkSteam::PressedMenuButton() {
    return ACTIVE && KeyOrPadDown(Key::Tab, Key::None, GamepadButton::Start);
}
bool VelkSteam::PressedBackpackButton() {
    return ACTIVE && KeyOrPadDown(Key::I, Key::None, GamepadButton::Y);
}
bool VelkSteam::PressedWardensButton() {
    return ACTIVE && KeyOrPadDown(Key::Q, Key::None, GamepadButton::X);
}

// The range test stands before the array access, so an index such as -1 or 4 answers false and
// reads nothing outside the table.
bool VelkSteam::PressedSortButton(int index) {
    static constexpr Key kSortKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    return ACTIVE && index >= 0 && index < 4 && Input::GetKeyDown(kSortKeys[index]);
}

int VelkSteam::GetControllerType() {
    if (!ACTIVE) {
        return 0;
    }
    const auto listed = [](const std::vector<std::string>& ids, const std::string& guid) {
        return std::find(ids.begin(), ids.end(), guid) != ids.end();
    };
    // The first connected pad decides; without a known pad the keyboard glyphs show.
    for (int pad = 0; pad < Input::kMaxGamepads; ++pad) {
        if (!Input::IsGamepadConnected(pad)) {
            continue;
        }
        const std::string& guid = Input::GetGamepadGuid(pad);
        if (listed(playstationIDs, guid)) {
            return 1;
        }
        if (listed(xboxIDs, guid)) {
            return 2;
        }
        // An unlisted pad ends the search as well: with an unknown pad in slot 0 and a PlayStation
        // pad in slot 1 the answer is 0.
        return 0;
    }
    return 0;
}

bool VelkSteam::IsHDAnimation(const std::string& animationName) {
    return ACTIVE && std::find(hdAnimations.begin(), hdAnimations.end(), animationName) != hdAnimations.end();
}

bool VelkSteam::HasAchievement(const std::string&) {
    return false;
}
bool VelkSteam::UnlockAchievement(const std::string&) {
    return false;
}
void VelkSteam::CheckSteamAchievements() {}

// At a screen width of 2668 the factor is 2, so an offset of 30 becomes 60 pixels.
float VelkSteam::OffsetScaleFactorX() {
    return static_cast<float>(engine::Screen::width()) / 1334.0f;
}
float VelkSteam::OffsetScaleFactorY() {
    return static_cast<float>(engine::Screen::width()) / 1334.0f;
}

// The shared start of both SetCursor forms. It shows the image again if InvisibleCursor had
// disabled it, ends any following, records the location and kills the running animation, so the
// old one cannot keep moving the image after it is centred.
bool VelkSteam::BeginPlacement(const std::string& locationName) {
    VelkSteam* holder = instance.get();
    if (!holder) {
        return false;
    }
    if (holder->cursor) {
        holder->cursor->SetEnabled(true);
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("OLD-CLICK", 1);
    }
    holder->followingCursorTarget = {};
    currentCursorLocation = locationName;
    if (holder->cursorSequence) {
        holder->cursorSequence->Kill();
        holder->cursorSequence.reset();
    }
    return true;
}

void VelkSteam::SetCursor(const std::string& locationName, engine::Transform* target, float offsetX, float offsetY,
                          const std::string& style) {
    if (!BeginPlacement(locationName)) {
        return;
    }
    VelkSteam* holder = instance.get();
    float sx = OffsetScaleFactorX();
    float sy = OffsetScaleFactorY();
    if (holder->cursorContainer) {
        holder->cursorContainer->gameObject().SetActive(true);
        // Without a target the container still appears, at the position it last had, and the
        // location is recorded all the same.
        if (target) {
            engine::Vector3 at = target->position();
            holder->cursorContainer->transform().SetPosition({at.x + offsetX * sx, at.y + offsetY * sy, 0});
        }
    }
    ResetCursorImage(*holder);
    StylizeCursor(style);
}

void VelkSteam::SetFollowingCursor(const std::string& locationName, engine::Transform* target, float offsetX,
                                   float offsetY, const std::string& style) {
    // This has to come first: SetCursor clears the followed target through BeginPlacement, so a
    // target stored earlier would be lost.
    SetCursor(locationName, target, offsetX, offsetY, style);
    if (VelkSteam* holder = instance.get(); holder && target) {
        holder->followingCursorTarget = engine::Ref<engine::Transform>(target);
        holder->followingOffsetX = offsetX * OffsetScaleFactorX();
        holder->followingOffsetY = offsetY * OffsetScaleFactorY();
    }
}

void VelkSteam::SetCursor(const std::string& locationName, int absoluteX, int absoluteY, const std::string& style,
                          bool useScalingFactor) {
    if (!BeginPlacement(locationName)) {
        return;
    }
    VelkSteam* holder = instance.get();
    if (holder->cursorContainer) {
        holder->cursorContainer->gameObject().SetActive(true);
        float x = static_cast<float>(absoluteX);
        float y = static_cast<float>(absoluteY);
        if (useScalingFactor) {
            // Scaled positions are cut to whole numbers towards zero: at a screen width of 1000,
            // 100 becomes 74.96 and then 74, and -100 becomes -74.
            x = std::trunc(x * OffsetScaleFactorX());
            y = std::trunc(y * OffsetScaleFactorY());
        }
        holder->cursorContainer->SetAnchoredPosition({x, y});
    }
    ResetCursorImage(*holder);
    StylizeCursor(style);
}

// Following and motion stop before the image is centred, so nothing moves it again afterwards. The
// holder itself stays registered for the next placement.
void VelkSteam::ClearCursor() {
    VelkSteam* holder = instance.get();
    if (!holder) {
        return;
    }
    holder->followingCursorTarget = {};
    currentCursorLocation.reset();
    StopCursorMotion();
    ResetCursorImage(*holder);
    if (holder->cursorContainer) {
        holder->cursorContainer->gameObject().SetActive(false);
    }
}

// After ClearCursor no location matches, not even an empty name, because the optional holds no
// value.
bool VelkSteam::IsCursor(const std::string& location) {
    return currentCursorLocation.has_value() && *currentCursorLocation == location;
}

void VelkSteam::VisibleCursor() {
    if (VelkSteam* holder = instance.get(); holder && holder->cursor) {
        holder->cursor->SetEnabled(true);
    }
}

// Disables only the image: the location, the following and the animation go on, and the next
// placement enables the image again.
void VelkSteam::InvisibleCursor() {
    if (VelkSteam* holder = instance.get(); holder && holder->cursor) {
        holder->cursor->SetEnabled(false);
    }
}

void VelkSteam::StopCursorMotion() {
    VelkSteam* holder = instance.get();
    if (!holder) {
        return;
    }
    if (holder->cursorSequence) {
        holder->cursorSequence->Kill();
        holder->cursorSequence.reset();
    }
    if (holder->cursor) {
        // A pulse can be killed between its two sizes, so the scale is put back to 1 here. The
        // position is left alone, and callers centre the image themselves.
        holder->cursor->transform().SetLocalScale({1, 1, 1});
    }
}

// Style names ignore case, and an empty one means yellow. An unknown name starts no animation and
// keeps the current picture and colour. Callers centre the image first, because the bounces are
// relative to where it stands.
void VelkSteam::StylizeCursor(const std::string& style) {
    VelkSteam* holder = instance.get();
    if (!holder || !holder->cursor) {
        return;
    }
    engine::Image& image = *holder->cursor;
    engine::RectTransform* rect = image.rectTransform();
    if (!rect) {
        return;
    }
    std::string name = Lower(style);
    // Moves by the step and then back by its opposite, so each loop ends where it began: yellow
    // goes 30 to the right and returns, 1.6 seconds in all. The reference captures are fine only
    // because the lambda runs within this call.
    auto bounce = [&](engine::Vector2 step) {
        StopCursorMotion();
        auto sequence = engine::Tweens::NewSequence();
        sequence->Append(engine::UiTweens::AnchorPos(*rect, step, 0.8f, true)->SetRelative());
        sequence->Append(engine::UiTweens::AnchorPos(*rect, {-step.x, -step.y}, 0.8f, true)->SetRelative());
        sequence->SetLoops(engine::Tween::kEndless)->SetTarget(image);
        holder->cursorSequence = sequence;
    };
    if (name.empty() || name == "yellow") {
        bounce({30, 0});
        image.SetSprite(holder->regularCursorSprite);
    } else if (name == "battle") {
        bounce({0, -30});
        image.SetSprite(holder->battleCursorSprite);
    } else if (name == "settingsbox") {
        // This style pulses in size instead of moving, growing by 4.5 percent and shrinking back,
        // so the frame stays centred on its target.
        auto sequence = engine::Tweens::NewSequence();
        sequence->Append(
            engine::TransformTweens::Scale(image.transform(), 1.045f, 0.8f)->SetEase(engine::Ease::Linear));
        sequence->Append(engine::TransformTweens::Scale(image.transform(), 1.0f, 0.8f)->SetEase(engine::Ease::Linear));
        sequence->SetLoops(engine::Tween::kEndless)->SetTarget(image);
        holder->cursorSequence = sequence;
        image.SetSprite(holder->settingsBoxCursorSprite);
    }
    if (name.empty() || name == "yellow" || name == "battle" || name == "settingsbox") {
        image.SetColor({1, 1, 1, 1});
    }
    // Has to follow the sprite change, since the size is taken from the picture now set.
    image.SetNativeSize();
}
