// The game-over scene's desktop edition: keys or a gamepad choose between the checkpoint and the stored save
// with the desktop cursor.
#include "battle/VelkGameOver.h"
#include "engine/tween/Tweens.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

namespace {
constexpr float kCursorOffsetX = -150;
} // namespace

void VelkGameOver::KeysOnOpening() {
    if (!Edition::IsDesktop()) {
        return;
    }
    auto delay = engine::Tweens::NewSequence();
    // The id lets both choices cancel a pending placement and lets Update see that it is still
    // waiting.
    delay->SetId(kCursorTween)->SetTarget(*this, &gameObject());
    // The cursor appears 0.3 s before the one-second fade unlocks the choices, so an early action
    // press is ignored by lockedScene.
    delay->InsertCallback(0.7f, [this] {
        if (checkpointButton) {
            PlaceCursor("gameover_checkpoint", *checkpointButton);
        }
    });
}

void VelkGameOver::Update() {
    // Keys do nothing until the opening delay is over and a cursor has been placed.
    if (!Edition::IsDesktop() || engine::Tweens::IsPlaying(kCursorTween) || !VelkSteam::currentCursorLocation) {
        return;
    }
    const bool sideways = VelkSteam::JustPressedRight() || VelkSteam::JustPressedLeft();
    const bool onCheckpoint = VelkSteam::IsCursor("gameover_checkpoint");
    // The position read above decides the whole chain, so one press moves the cursor once and does
    // not bounce it back. A move also takes precedence over an action press in the same frame.
    if (sideways && onCheckpoint && loadButton) {
        PlaceCursor("gameover_load", *loadButton);
    } else if (sideways && VelkSteam::IsCursor("gameover_load") && checkpointButton) {
        PlaceCursor("gameover_checkpoint", *checkpointButton);
    } else if (VelkSteam::PressedActionButton()) {
        if (onCheckpoint) {
            LoadCheckpoint();
        } else if (VelkSteam::IsCursor("gameover_load")) {
            LoadGame();
        }
    }
}

void VelkGameOver::PlaceCursor(const std::string& location, engine::Button& button) {
    VelkSteam::SetCursor(location, &button.transform(), kCursorOffsetX, 0);
}
