// The pop-up that thanks the player for the like reward (template "PREFABS/FacebookRewardScreen"), and the
// dark overlay shown while the social page opens (template "PREFABS/DarkBlock"). A tap on the pop-up's
// button removes it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class FacebookRewardScreen : public engine::Behaviour<FacebookRewardScreen> {
public:
    static constexpr const char* kTemplate = "PREFABS/FacebookRewardScreen";
    static constexpr const char* kDarkBlockTemplate = "PREFABS/DarkBlock";
    static constexpr const char* kText = "ui/title-social";

    engine::Ref<engine::GameObject> likeBox;

    // Shows the like box; the argument is not used.
    void Load(bool share);
    // Bound to the box's button: removes the box.
    void OkButtonPressed();

    static void Register();
};
