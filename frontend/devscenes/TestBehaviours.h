// Developer builds only: the behaviours of the test scenes.
#pragma once

#ifdef VELK_DEVELOPER_BUILD

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetSprite.h"

#include <array>
#include <vector>

// The test scenes' controller: plants drawn in front of or behind the player by height, and a click that
// swaps scene "One" for "Two" and any other scene for "One".
class Contriller : public engine::Behaviour<Contriller> {
public:
    static constexpr const char* kPlantTag = "PLANT";
    static constexpr int kInFront = 7;
    static constexpr int kBehind = 4;

    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> plants;

    void Start() override;
    void Update() override;
};

// Fifteen monster animations from the older monster data, lined up as the animation check wants them.
class QUARROBEHAVIOR : public engine::Behaviour<QUARROBEHAVIOR> {
public:
    engine::Ref<engine::WidgetSprite> background;
    std::array<engine::Ref<engine::GameObject>, 20> monsters;

    void Start() override;
};

// Reseeds the shared generator with a random number and logs one draw from 1 to 999.
class RandomTest : public engine::Behaviour<RandomTest> {
public:
    void Start() override;
};

// A spinner: -5 degrees about z every frame.
class LoadingThing : public engine::Behaviour<LoadingThing> {
public:
    void Update() override;
};

#endif
