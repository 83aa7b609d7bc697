// The backpack. Only its battle mode exists so far: opened by the battle with `battleScene` set, it lists
// the items that can be used on a party unit in battle, applies one and reports back to the battle
// (`InventoryClosed(true)` 2 s after an item was applied, `InventoryClosed(false)` from its exit button).
// Opened from the map, its exit gives the map back (VelkMap::CloseBackpack). The component sits on the
// root of "Velk/ENGINE/VelkInventory" (tablets: "-IPAD"), whose child "Canvas" carries the group alpha.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class VelkBattle;

class VelkInventory : public engine::Component {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkInventory";

    // The battle the backpack was opened over; none when opened from the map.
    engine::Ref<VelkBattle> battleScene;
    // One row per usable item, bound by the template.
    std::vector<engine::Ref<engine::GameObject>> itemRows;
    engine::Ref<engine::Text> messageLabel;

    void Start() override;

    void ExitButtonPressed();
    // Applies item `id` to the unit on stage and closes 2 s later; refused items change nothing.
    void UseItem(const std::string& id);

    // Registers the template and its tablet twin.
    static void Register();

private:
    bool used_ = false;
};
