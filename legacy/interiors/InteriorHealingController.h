// The healing centre over the older field: its own music, a welcome, three choices (heal the party, open
// the storage box, leave), the healing and farewell lines, and the slide-out that tells the field.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "legacy/interiors/InteriorView.h"
#include "legacy/interiors/Interiors.h"
#include "legacy/screens/HatcheryScreenController.h"

#include <string>
#include <vector>

class InteriorHealingController : public engine::Behaviour<InteriorHealingController>, public HatcheryWaiter {
public:
    static constexpr const char* kTemplate = "InteriorHealingContainer";
    static constexpr const char* kMusic = "CENTER";

    int id = 0;
    Interiors::Entries interiorData;
    std::vector<std::string> welcomeMessages;
    std::vector<std::string> healingMessages;
    std::vector<std::string> farewellMessages;
    int messageIndex = 0;
    bool welcoming = true;
    bool healing = false;
    bool showingChoices = false;
    bool leaving = false;
    InteriorView view;
    engine::Ref<engine::GameObject> choiceBox;

    void Load(int interiorId);
    void Start() override;
    void Update() override;
    void showCurrentMessage();
    void healPressed();
    void hatcheryPressed();
    void leavePressed();
    void returnedFromHatchery() override;

private:
    void ShowChoices(bool shown);
    // Starts `list` (healing or farewell) at its first line.
    void Begin(bool& phase);
};
