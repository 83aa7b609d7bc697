// The older battle's party picker: six party slots with face, name, level, hit points, stamina and bars.
// It chooses the monster to switch in (freely, or because the active one fainted) or the monster on which
// a battle item is used, and reports every decision to the battle screen, which destroys it.
#pragma once

#include "core/model/InventoryEntry.h"
#include "core/model/Party.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "legacy/widgets/GeneralPromptBox.h"
#include "legacy/widgets/NewPartyConfirmationBox.h"
#include "legacy/widgets/SpriteButton.h"

#include <memory>
#include <vector>

class BattleScreenController;

class PartySelector : public engine::Behaviour<PartySelector>,
                      public SpriteButtonHandler,
                      public NewPartyConfirmationBoxHandler,
                      public GeneralPromptBoxHandler {
public:
    static constexpr const char* kTemplate = "PartySelector";
    static constexpr int MODE_FREE_SELECT_REPLACEMENT = 1;
    static constexpr int MODE_FORCE_SELECT_REPLACEMENT = 2;
    static constexpr int MODE_FREE_SELECT_ITEM = 3;
    static constexpr int kSlots = 6;

    const Party* party = nullptr;
    engine::Ref<BattleScreenController> battleScreenController;
    std::vector<engine::Ref<engine::GameObject>> slots;
    engine::Ref<engine::GameObject> backButton;
    std::shared_ptr<engine::Sprite> normalSlotSprite;
    std::shared_ptr<engine::Sprite> selectedSlotSprite;
    std::shared_ptr<engine::Sprite> emptySlotSprite;
    engine::Ref<engine::GameObject> cursor;
    int currentActivePlayerUnitIndex = -1;
    // An entry of the item catalogue, which lives for the process.
    InventoryEntry* itemBeingUsed = nullptr;
    std::vector<engine::Ref<engine::GameObject>> nameLabels;
    std::vector<engine::Ref<engine::GameObject>> levelLabels;
    std::vector<engine::Ref<engine::GameObject>> hpLabels;
    std::vector<engine::Ref<engine::GameObject>> mpLabels;
    engine::Ref<engine::GameObject> confirmationBox;
    int mode = MODE_FREE_SELECT_REPLACEMENT;
    // Frames until a confirmed replacement is reported.
    int delayTimer = 0;
    bool summoningMonster = false;
    int summoningMonsterIndex = 0;
    engine::Ref<engine::GameObject> generalPromptBox;

    void Load(const Party& shown, int selectMode);
    void SelectSlot(int index);
    void Disable() { SetTouches(false); }
    void Enable() { SetTouches(true); }

    void Start() override;
    void Update() override;
    void spriteButtonPressed(SpriteButton& button) override;
    void confirmationBoxClosed(NewPartyConfirmationBox& box, bool yes) override;
    void generalPromptBoxCancelled(GeneralPromptBox& box) override;

private:
    void FillSlot(int index);
    void SetTouches(bool enabled);
    engine::Transform* BattleRoot() const;
};
