// The map scene hosting the item screens (shop, storage box, backpack, prize boxes) with a live save to fill: units of
// the species table, coins, owned items, and the screens opened the way the map opens them. Every
// purchase report is kept.
#pragma once

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "menus/VelkHatchery.h"
#include "menus/VelkInventory.h"
#include "menus/VelkShop.h"
#include "menus/VelkWheel.h"
#include "tests/menus/MenuHostingWorld.h"

#include <map>
#include <string>
#include <vector>

class ItemScreensWorld : public MenuHostingWorld {
protected:
    using MenuHostingWorld::MenuHostingWorld;

    struct Report {
        std::string name;
        std::map<std::string, std::string> data;
    };

    void SetUp() override {
        MenuHostingWorld::SetUp();
        VelkShop::report = [this](const std::string& name, const std::map<std::string, std::string>& data) {
            reports.push_back({name, data});
        };
    }
    void TearDown() override {
        VelkShop::report = [](const std::string&, const std::map<std::string, std::string>&) {};
        VelkSaveData::ipad = false;
        MenuHostingWorld::TearDown();
    }

    VelkSaveData& save() { return *VelkSaveData::current; }
    // A unit of `species` at `level`, its stats from the species table.
    static std::shared_ptr<Unit> MakeUnit(const std::string& species, int level, int rebirths = 0) {
        return VelkSaveData::CreateUnit(species, level, rebirths);
    }

    // The shop opened by the map and slid in (category 0 shown).
    VelkShop& OpenShop() {
        map().OpenRegularShop();
        RunSeconds(3.2f);
        return *map().ShopContainer->GetComponent<VelkShop>();
    }
    // The storage box opened by the map, past its 1-second input gate.
    VelkHatchery& OpenStorage() {
        map().ShowHatcheryMenu();
        RunSeconds(1.1f);
        return *map().HatcheryContainer->GetComponent<VelkHatchery>();
    }
    // The prize boxes opened by the map; the loop has run the frame of the opening.
    VelkWheel& OpenWheel() {
        map().WheelButtonPressed();
        RunFrames(1);
        return *map().WheelContainer->GetComponent<VelkWheel>();
    }
    // The backpack opened by the map's button, past its opening.
    VelkInventory& OpenBackpack() {
        map().BackpackButtonPressed();
        RunSeconds(1.6f);
        return *map().InventoryContainer->GetComponent<VelkInventory>();
    }

    std::vector<Report> reports;
};
