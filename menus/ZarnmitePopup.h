// The Zarnmite counter (template "PREFABS/ZarnmitePopup", shown by VelkMap::ShowZarnmiteCounter): a
// panel that slides in from the right with the number of Zarnmites owned out of 41, slides back out
// after 4 s and removes itself 6 s after it started.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class ZarnmitePopup : public engine::Behaviour<ZarnmitePopup> {
public:
    static constexpr const char* kTemplate = "PREFABS/ZarnmitePopup";
    static constexpr int kTotal = 41;
    static constexpr float kSlide = 600;
    static constexpr float kLifetime = 6;

    engine::Ref<engine::Transform> box;
    engine::Ref<engine::Text> label;

    static void Register();
    void Start() override;
};
