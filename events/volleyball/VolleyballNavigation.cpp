// The volleyball match's desktop edition: the action or cancel key taps the dialog, and the action key presses
// Stop while its button shows and has finished sliding in.
#include "engine/tween/Tweens.h"
#include "events/volleyball/VolleyballScene.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

bool VolleyballScene::KeysTapDialog() const {
    return Edition::IsDesktop() && (VelkSteam::PressedActionButton() || VelkSteam::PressedCancelButton());
}

void VolleyballScene::KeysPressStop() {
    if (Edition::IsDesktop() && stopButton && stopButton->gameObject().activeInHierarchy() &&
        !engine::Tweens::IsPlaying(kMovingStopTween) && VelkSteam::PressedActionButton()) {
        StopButtonPressed();
    }
}
