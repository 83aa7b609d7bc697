// An empty screen component: nothing happens when it starts or on any frame.
#pragma once

#include "engine/core/Behaviour.h"

class TestScreenController : public engine::Behaviour<TestScreenController> {};
