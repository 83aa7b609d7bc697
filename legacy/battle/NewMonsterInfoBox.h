// The details box the evolution screen opens for the new species; it fills its labels as the capture
// screen's species box does, and its OK moves the evolution screen on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class EvolutionScreenController;

class NewMonsterInfoBox : public engine::Behaviour<NewMonsterInfoBox> {
public:
    static constexpr const char* kTemplate = "NewMonsterInfoBox";

    // The object also carries the MonsterInfoBox whose labels are the ones below.
    engine::Ref<engine::GameObject> monster;
    engine::Ref<engine::GameObject> nameLabel, descriptionLabel, idLabel, stageLabel, typeLabel;
    engine::Ref<engine::GameObject> rarenessTag;
    engine::Ref<EvolutionScreenController> evolutionScreenController;

    void Load(const std::string& name);
    void okPressed();
};
