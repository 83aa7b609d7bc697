// Frames that stand in for the older battle's results, chip and capture screens until those exist: the
// results frame leaves the battle, the chip frame reports the chip chosen or that it was closed, and the
// capture frame shows whether its bar would fill and reports that outcome.
#pragma once

#include "core/model/Party.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/legacy/MonsterData.h"

#include <map>
#include <memory>
#include <vector>

class BattleScreenController;

class PostBattle : public engine::Behaviour<PostBattle> {
public:
    static constexpr const char* kTemplate = "PostBattle";

    engine::Ref<BattleScreenController> battleScreenController;
    const Party* party = nullptr;
    std::map<std::shared_ptr<Unit>, std::vector<int>> participationTable;

    void Load(const Party& shown, const std::map<std::shared_ptr<Unit>, std::vector<int>>& participation);
    void Continue();
};

class ChipSelector : public engine::Behaviour<ChipSelector> {
public:
    static constexpr const char* kTemplate = "ChipSelector";

    engine::Ref<BattleScreenController> battleScreenController;

    void Choose(int chip);
    void Close();
};

class CaptureDrive : public engine::Behaviour<CaptureDrive> {
public:
    static constexpr const char* kTemplate = "CaptureDrive";
    // The bar's target that counts as a capture.
    static constexpr float kFull = 100.0f;

    engine::Ref<BattleScreenController> battleScreenController;
    std::shared_ptr<MonsterData> monsterData;
    float target = 0.0f;

    void Load(std::shared_ptr<MonsterData> data, float barTarget);
    void Done();
};
