// A command-list actor runner whose actors do nothing yet: it keeps one actor per command list it runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

// Nothing in the game adds this component.
class Actioner : public engine::Behaviour<Actioner> {
public:
    struct Actor {
        struct Action {
            std::string type;
        };
        Actor(const std::vector<std::string>& commands, engine::Transform* transform);
        void Step() {}
        std::vector<Action> actions;
        engine::Transform* transform = nullptr;
    };

    std::vector<Actor> actors;

    void Run(const std::vector<std::string>& commands);
    void Update() override;
};
