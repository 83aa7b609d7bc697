// The expansion notice pop-up (template "ExpansionNotice"): four lines of the story's notice and an OK
// button that dismisses it through the map.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ExpansionNotice : public engine::Behaviour<ExpansionNotice> {
public:
    static constexpr const char* kTemplate = "ExpansionNotice";

    engine::Ref<engine::Text> message;

    static void Register();

    void OnEnable() override;
    void Update() override;
    void OKPressed();

private:
    bool filled_ = false;
};
