// A notice panel placed in a scene or template; its OK button closes it.
#pragma once

#include "engine/core/Behaviour.h"

// Nothing in the game adds this component.
class ExpansionLanguageNotice : public engine::Behaviour<ExpansionLanguageNotice> {
public:
    // Bound to the OK button: destroys the notice's object.
    void OKPressed();
};
