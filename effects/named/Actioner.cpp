#include "effects/named/Actioner.h"

Actioner::Actor::Actor(const std::vector<std::string>& commands, engine::Transform* transform_)
    : transform(transform_) {
    // The commands are read and nothing is kept of them: no action type exists yet.
    (void)commands;
}

void Actioner::Run(const std::vector<std::string>& commands) {
    actors.emplace_back(commands, &transform());
}

void Actioner::Update() {
    for (Actor& actor : actors) {
        actor.Step();
    }
}
