#include "menus/VelkInventory.h"

#include "battle/BattleAudio.h"
#include "battle/BattleBackpack.h"
#include "battle/VelkBattle.h"
#include "core/model/Inventory.h"
#include "core/model/ItemRules.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/VelkMap.h"
#include "services/text/GameStrings.h"

namespace {
using engine::Color;
using engine::Ref;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

// Item groups that can be used on a unit in battle: healing and curing.
bool UsableInBattle(const InventoryEntry& item) {
    return item.category() == 0 || item.category() == 1;
}

void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(30);
    auto* backpack = root.AddComponent<VelkInventory>();
    const float height = tablet ? 1000.0f : 750.0f;
    // The map fades the child "Canvas" in and out when it opens the backpack over itself.
    engine::GameObject& canvas = Node("Canvas", root.transform(), {}, {1334, height}).gameObject();
    canvas.AddComponent<engine::CanvasGroup>();
    engine::Transform& back =
        Panel("Background", canvas.transform(), {}, {1334, height}, Color::FromBytes(20, 30, 40, 240)).transform();
    Label("Title", back, {0, 300}, {900, 60}, GameStrings::Get("ui/battle", 2), 42);
    backpack->messageLabel = Ref<engine::Text>(&Label("Message", back, {0, 240}, {1100, 50}, "", 28));
    int row = 0;
    for (InventoryEntry& item : Inventory::items()) {
        if (!UsableInBattle(item)) {
            continue;
        }
        const engine::Vector2 at{row % 2 == 0 ? -300.0f : 300.0f, 170.0f - 60 * (row / 2)};
        engine::Image& face = Panel("Item" + item.id, back, at, {560, 52}, Color::FromBytes(50, 70, 100));
        auto* button = face.gameObject().AddComponent<engine::Button>();
        const std::string id = item.id;
        button->onClick().AddListener([backpack = Ref<VelkInventory>(backpack), id] {
            if (backpack) {
                backpack->UseItem(id);
            }
        });
        Label("Name", face.transform(), {-60, 0}, {420, 48}, item.name(), 24, Color::White(),
              engine::TextAnchor::MiddleLeft);
        Label("Amount", face.transform(), {220, 0}, {100, 48}, "", 24, Color::White(), engine::TextAnchor::MiddleRight);
        backpack->itemRows.push_back(Ref<engine::GameObject>(&face.gameObject()));
        ++row;
    }
    engine::Image& exit = Panel("ExitButton", back, {0, -320}, {260, 70}, Color::FromBytes(150, 52, 52));
    exit.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*backpack,
                                                                            &VelkInventory::ExitButtonPressed);
    Label("Label", exit.transform(), {}, {260, 70}, GameStrings::Get("ui/battle", 23), 28);
}
} // namespace

namespace {
// The backpack as the battle opens it over itself.
class InventoryForBattle : public BattleBackpack {
public:
    engine::GameObject* Open(VelkBattle& battle, engine::Transform& parent) override {
        const std::string path =
            std::string(VelkInventory::kTemplate) + (VelkSaveData::RunningIPad() ? VelkBattle::kTabletSuffix : "");
        engine::GameObject* backpack = engine::Templates::Instantiate(path, &parent);
        if (backpack) {
            if (auto* component = backpack->GetComponentInChildren<VelkInventory>(true)) {
                component->battleScene = engine::Ref<VelkBattle>(&battle);
            }
        }
        return backpack;
    }
};

InventoryForBattle inventoryForBattle;
} // namespace

void VelkInventory::Register() {
    BattleBackpack::Install(&inventoryForBattle);
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}

void VelkInventory::Start() {
    for (const auto& row : itemRows) {
        if (!row) {
            continue;
        }
        const InventoryEntry* item = Inventory::Get(row->name().substr(4));
        row->SetActive(item && item->amount() > 0);
        if (item) {
            if (engine::Transform* amount = row->transform().Find("Amount")) {
                amount->gameObject().GetComponent<engine::Text>()->SetText("x" + std::to_string(item->amount()));
            }
        }
    }
}

void VelkInventory::ExitButtonPressed() {
    if (used_) {
        return;
    }
    BattleAudio::Sound("Back", 0);
    if (battleScene) {
        battleScene->InventoryClosed(false);
    } else if (VelkMap* map = VelkMap::instance.get()) {
        map->CloseBackpack();
    }
}

void VelkInventory::UseItem(const std::string& id) {
    InventoryEntry* item = Inventory::Get(id);
    Unit* unit = battleScene ? battleScene->PlayerUnit() : nullptr;
    if (used_ || !item || item->amount() < 1 || !unit || !ItemRules::doesUnitNeedItem(*unit, *item)) {
        BattleAudio::Sound("OLD-ERROR", 0);
        return;
    }
    used_ = true;
    BattleAudio::Sound("Select", 0);
    ItemRules::applyItemOnUnit(*unit, *item);
    item->consume(1);
    if (messageLabel) {
        messageLabel->SetText(item->name());
    }
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject());
    close->InsertCallback(2.0f, [this] {
        if (battleScene) {
            battleScene->InventoryClosed(true);
        }
    });
}
