// The capture screen: after a successful throw it destroys the battle, marks the species seen and
// captured, shows the new unit and lets the player put it into the party or the storage box (swapping a
// member out when the party is full); a touch afterwards returns to the map. The component sits on the
// root of "Velk/ENGINE/VelkCapture" (tablets: "-IPAD").
#pragma once

#include "core/model/Unit.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

class VelkCapture : public engine::Component {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkCapture";
    static constexpr const char* kCursorGroup = "spawn_cursor";

    engine::Ref<engine::Image> monsterDisplay;
    engine::Ref<engine::Image> solidScreen;
    engine::Ref<engine::Text> blackWindowText;
    engine::Ref<engine::GameObject> blackWindow;
    engine::Ref<engine::Button> partyButton;
    engine::Ref<engine::Button> storageButton;
    engine::Ref<engine::GameObject> partyMenu;
    engine::Ref<engine::Button> partySwapYesButton;
    engine::Ref<engine::Button> partySwapNoButton;
    engine::Ref<engine::Button> partyExitButton;
    bool zarnlingStored = false;
    bool closing = false;
    std::shared_ptr<Unit> unit;
    std::vector<engine::Ref<engine::GameObject>> partySlots;
    engine::Ref<engine::GameObject> partySwapBox;
    engine::Ref<engine::GameObject> partyPromptBox;
    engine::Ref<engine::Text> partySwapBoxLabel;
    engine::Ref<engine::Text> partyPromptLabel;
    int steamPartySlotIndex = 0;
    int partyIndexPressed = -1;
    // Whether the screen uses the tablet layout's button sizes.
    bool tablet = false;

    void Awake() override;
    void Update() override;

    // Takes the captured unit, destroys the battle's object and opens the screen.
    void Load(std::shared_ptr<Unit> captured, engine::GameObject* battleScreen);

    void PartyButtonPressed();
    void StorageButtonPressed();
    void PartySlotPressed(int index);
    void PartySwapYesPressed();
    void PartySwapNoPressed();
    void PartyExitPressed();

private:
    // The choice buttons stop taking input and shrink away.
    void StopChoices();
    // The teleport flash over the unit's place.
    void Teleport(float scale);
    void Close();

    // The desktop edition's part (VelkCaptureNavigation.cpp): keys and a gamepad choose party or storage,
    // a slot to swap and the swap's answer with the desktop cursor. Each does nothing, or answers as a touch
    // screen does, in the phone and tablet editions.
    // The per-frame key step.
    void UpdateSteamControl();
    // The captured monster shows at two thirds on the desktop.
    void FitMonsterDisplay();
    // The cursor comes to the party button once `opening` has shown the choices.
    void KeysOnOpening(engine::Sequence& opening);
    void KeysOnPartyButton();
    void KeysOnFirstPartySlot();
    // Back from the swap question to the picked slot.
    void KeysBackOnSlot();
    void KeysOnSwapYes();
    void PlaceSlotCursor();
    // The storage's teleport flash: the desktop's finer frames, where present, at half the size.
    static float StorageTeleportScale();
};
