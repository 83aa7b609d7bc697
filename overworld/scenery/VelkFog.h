// The dark fog overlay of the cave maps, added to the map's fog layer object.
#pragma once

#include "engine/core/Behaviour.h"

class VelkFog : public engine::Behaviour<VelkFog> {};
