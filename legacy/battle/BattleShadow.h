// Marks a monster's shadow in the legacy battle template; it does nothing of its own.
#pragma once

#include "engine/core/Behaviour.h"

class BattleShadow : public engine::Behaviour<BattleShadow> {};
