// The species box of the legacy capture screen: name, animated picture, description, registry number,
// stage, element and rareness tag. A species the older registry lacks shows its name, "???" for number,
// stage and element, and no tag.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class MonsterInfoBox : public engine::Behaviour<MonsterInfoBox> {
public:
    // Captions the template fills.
    engine::Ref<engine::GameObject> IDLabel;
    engine::Ref<engine::GameObject> rarenessLabel;
    engine::Ref<engine::GameObject> typeLabel;
    engine::Ref<engine::GameObject> stageLabel;
    // Written by Load.
    engine::Ref<engine::GameObject> nameLabel;
    engine::Ref<engine::GameObject> IDLabel2;
    engine::Ref<engine::GameObject> stageLabel2;
    engine::Ref<engine::GameObject> typeLabel2;
    engine::Ref<engine::GameObject> descriptionLabel;
    // Carries a sprite renderer.
    engine::Ref<engine::GameObject> rarenessTag;
    // Carries a MonsterAnimation.
    engine::Ref<engine::GameObject> monster;

    void Load(const std::string& name);
    // A registry number with at least three digits: 7 -> "007", 42 -> "042".
    static std::string PaddedNumber(int id);
};
