// The older battle's script queue: presentation and state changes are queued as commands and taken out
// first in, first out by the battle screen's interpreter.
#pragma once

#include "content/skills/SkillBuffer.h"
#include "content/skills/SkillDatabase.h"

#include <deque>
#include <optional>
#include <string>

// One queued command. Every key has its own field; a key a command does not use keeps its default.
struct BattleCommand {
    std::string type;
    std::string side;
    std::string name;
    // The effect id; none plays effect 1.
    std::optional<int> id;
    int partyIndex = 0;
    float time = 0.0f;
    std::string mode;
    int amount = 0;
    int duration = 0;
    std::optional<SkillBuffer> data;
    SkillDatabase::Entry skill;

    static BattleCommand Of(std::string type, std::string side = {}) {
        BattleCommand command;
        command.type = std::move(type);
        command.side = std::move(side);
        return command;
    }
    static BattleCommand Wait(float seconds) {
        BattleCommand command = Of("WAIT");
        command.time = seconds;
        return command;
    }
    static BattleCommand WithMode(std::string type, std::string mode) {
        BattleCommand command = Of(std::move(type));
        command.mode = std::move(mode);
        return command;
    }
    static BattleCommand WithAmount(std::string type, std::string side, int amount) {
        BattleCommand command = Of(std::move(type), std::move(side));
        command.amount = amount;
        return command;
    }
    // An ANIMATIONENGINE command; without an id it plays effect 1.
    static BattleCommand Effect(std::string side, std::string name, std::optional<int> id = std::nullopt) {
        BattleCommand command = Of("ANIMATIONENGINE", std::move(side));
        command.name = std::move(name);
        command.id = id;
        return command;
    }
    static BattleCommand Summon(std::string side, int partyIndex) {
        BattleCommand command = Of("SUMMON", std::move(side));
        command.partyIndex = partyIndex;
        return command;
    }
};

class Commands {
public:
    std::deque<BattleCommand> entries;

    void push(BattleCommand command) { entries.push_back(std::move(command)); }
    // Removes and returns the first command; only called with at least one queued.
    BattleCommand next() {
        BattleCommand first = std::move(entries.front());
        entries.pop_front();
        return first;
    }
    int size() const { return static_cast<int>(entries.size()); }
    void Clear() { entries.clear(); }
};
