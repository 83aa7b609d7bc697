// The title's keys and gamepad on the desktop edition: the action button passes the tap prompt and presses
// the button the cursor is on, the directions move the cursor between the buttons of the open box, the
// cancel button backs out of the delete question, and L opens the language screen. In the new-game box the
// name field takes the typed keys, so only Return (or the pad's A) confirms there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class VelkTitle;

class TitleNavigation : public engine::Behaviour<TitleNavigation> {
public:
    // Gives the title's controller its keys on the desktop edition; nothing on phones and tablets.
    static void AddTo(engine::GameObject& controller);

    void Update() override;

private:
    void StepSummary(VelkTitle& title);
    void StepDelete(VelkTitle& title);
    void StepNewGame(VelkTitle& title);
};
