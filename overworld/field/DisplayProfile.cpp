#include "overworld/field/DisplayProfile.h"

#include "engine/render/Screen.h"
#include "platform/VelkSteam.h"

int DisplayProfile::UpdateCode() {
    // Width and height packed into one number: a new size gives a new code.
    return engine::Screen::width() * 16384 + engine::Screen::height() + 1;
}

bool DisplayProfile::IsMobilePlatform() {
    return !VelkSteam::ACTIVE;
}

std::optional<engine::Vector2> DisplayProfile::ActionButtonLocalPosition() {
    return std::nullopt;
}

void DisplayProfile::RecalculateCameraMovement(float&, float&) {}

std::optional<float> DisplayProfile::PictureScale() {
    return std::nullopt;
}
