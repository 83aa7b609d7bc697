// The menu device (template "Velk/ENGINE/VelkZarnPadContainer", tablets "-IPAD"). So far only its frame:
// it darkens the map it opens over (the map stays visible behind it) and its exit gives the map back
// (VelkMap::CloseZarnPad) with whether the worn avatar or pet changed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class VelkZarnPad : public engine::Behaviour<VelkZarnPad> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkZarnPadContainer";
    // Tween groups the screen kills when it leaves.
    static constexpr const char* kTweenIds[] = {"DATABASE_CURSOR_MOVE", "PARTY_CURSOR_MOVE", "SKILL_CURSOR_MOVE",
                                                "disposable_zarnpad"};

    engine::Ref<engine::Image> darkLayer;
    bool avatarChanged = false;
    bool petChanged = false;
    bool locked = false;

    void Start() override;
    void ExitButtonPressed();

    static void Register();
};
