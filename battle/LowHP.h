// Hides its own object as soon as the object is made; a leftover marker of the battle template.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class LowHP : public engine::Behaviour<LowHP> {
public:
    void Awake() override { gameObject().SetActive(false); }
};
