// The start-up content load: every static content table of the game, filled in its fixed order by the
// first game-state record of the process (installed as VelkSaveData::contentLoad). The order carries the
// dependencies: items before the record clears their amounts, the species table before the parties and
// the encounter regions, the skill trees before the parties and the bots.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameContentLoad {
public:
    // One loader call; a loader that fails answers its fatal message naming the resource and line.
    struct Step {
        std::string name;
        std::function<std::optional<std::string>()> run;
    };

    GameContentLoad() = delete;

    // The steps in their order.
    static const std::vector<Step>& Steps();
    // Runs the steps in order; the first failure stops the load and is answered.
    [[nodiscard]] static std::optional<std::string> RunSteps();
    // The load of the first record: a failure ends the process with one fatal log line, since the game
    // must never run on half-filled tables.
    static void Run();
    // Makes Run the first record's content load.
    static void Install();

    // The names of the steps begun in this process, in order.
    static const std::vector<std::string>& Log() { return log_; }

private:
    static inline std::vector<std::string> log_;
};
