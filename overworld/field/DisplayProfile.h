// What the field reads of the display profile (the layout chosen by the screen's shape): its update
// code, whether the game runs as the phone or tablet edition, the action button's place, the camera
// adjustment and the scale of full-screen pictures.
//
// The platform's profile table is not part of this build yet; until it is, every screen shape takes
// the positions the map scene gives and no adjustment, as the profile's (-1, -1) and 0 entries do.
#pragma once

#include "engine/core/Vector2.h"

#include <optional>

class DisplayProfile {
public:
    DisplayProfile() = delete;

    // A number that changes whenever the screen's size changes; never 0.
    static int UpdateCode();
    // Phones and tablets; not the desktop edition.
    static bool IsMobilePlatform();
    // The action button's local place for this profile; none keeps the scene's place.
    static std::optional<engine::Vector2> ActionButtonLocalPosition();
    // Scales a camera offset by the profile's adjustment (none: unchanged).
    static void RecalculateCameraMovement(float& moveX, float& moveY);
    // The scale of full-screen pictures; none when the profile gives none.
    static std::optional<float> PictureScale();
};
