// The on-screen joystick of the template "Joystick": shows its thumb pushed one way and keeps which way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class JoystickController : public engine::Behaviour<JoystickController> {
public:
    engine::Ref<engine::GameObject> thumb;
    // How far the thumb is drawn from the centre, pixels.
    int distance = 70;
    bool right = false;
    bool left = false;
    bool up = false;
    bool down = false;

    void viewUp();
    void viewDown();
    void viewLeft();
    void viewRight();
    void viewCenter();
    bool isRight() const { return right; }
    bool isLeft() const { return left; }
    bool isUp() const { return up; }
    bool isDown() const { return down; }

    void RemapAfterCopy(const engine::CloneMap& map) override;

private:
    // Puts the thumb at (x, y) and sets only the flag of the direction shown.
    void Show(float x, float y, bool showsRight, bool showsLeft, bool showsUp, bool showsDown);
};
