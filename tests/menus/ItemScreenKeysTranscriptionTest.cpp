// The storage box's and the backpack's key tables held row by row against hand-made copies: each row
// brings the real screen into its state with keys, taps one key and writes what differs afterwards.
#include "core/model/Inventory.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkHatchery.h"
#include "menus/VelkInventory.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/TranscriptionFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Key;

// The key names allowed in a row's second cell. They are looked up with at(), which throws on an
// unknown name, so a misspelt row cannot pass unnoticed.
const std::map<std::string, Key> kKeys = {{"right", Key::RightArrow}, {"left", Key::LeftArrow},
                                          {"down", Key::DownArrow},   {"up", Key::UpArrow},
                                          {"action", Key::Return},    {"cancel", Key::Escape}};

// Named readings of a screen; a row's outcome lists those that changed, in order.
using Reading = std::vector<std::pair<std::string, std::string>>;

// Compares the readings by position, so both must come from the same open screen with the same
// entries in the same order. If slot goes from 1 to 2 and stored from 6 to 5, the text is "slot 2,
// stored 5"; only new values are written.
std::string Changes(const Reading& before, const Reading& after) {
    // A closed screen's reading has a single entry, so it is answered here, before the comparison
    // by position.
    if (after.front().second == "closed") {
        return "layer closed";
    }
    std::string text;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].second != before[i].second) {
            text += (text.empty() ? "" : ", ") + after[i].first + " " + after[i].second;
        }
    }
    return text.empty() ? "nothing" : text;
}

// A row goes through three steps: a state function fills the save, opens the screen and walks it
// into place; the function it returns reads the screen before and after one tap; Changes turns the
// two readings into the text held in the row. StorageState and BackpackState supply these steps
// for their screens, and CheckRows drives both and closes the screen between rows.
class ItemScreenKeysTranscriptionTest : public ItemScreensWorld {
protected:
    // The desktop edition is deselected before the base class cleans up, so the choice does not
    // stay on for tests that run afterwards.
    void TearDown() override {
        edition.Select(false);
        ItemScreensWorld::TearDown();
    }
    void StartOnDesktop() {
        // Selected first, so the map starts with the desktop edition already in force.
        edition.Select(true);
        StartOnPlainMap();
        MakeDesktopCursorHolder();
    }
    // Every row of `file`: `setUp` brings the screen into the row's state and returns how to read it;
    // the key of the row is tapped and the changes after `settle` seconds compared with the row's.
    void CheckRows(const char* file, float settle,
                   const std::function<std::function<Reading()>(const std::string& state)>& setUp) {
        for (const TranscriptionRow& row : ReadTranscription(file)) {
            // The cells are state, key and expected changes. A row of another length ends the
            // whole table, since the cells are used by index below.
            ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
            // The cursor's place is the desktop layer's, not the screen's: each row starts without one.
            VelkSteam::ClearCursor();
            const std::function<Reading()> read = setUp(row.cells[0]);
            // The keys that lead into the state may have made sounds too. Forgetting them after
            // the set-up and before the first reading leaves only what the tapped key plays.
            ForgetSounds();
            const Reading before = read();
            TapKey(kKeys.at(row.cells[1]), settle);
            // The row is rebuilt with the game's outcome as its third cell, so a mismatch prints
            // the state and the key along with both outcomes.
            const std::vector<std::string> game = {row.cells[0], row.cells[1], Changes(before, read())};
            EXPECT_EQ(game, row.cells) << "line " << row.line;
            // The tapped key may have closed the screen already, so only a container that still
            // exists is closed. The next row opens its own.
            if (map().HatcheryContainer) {
                map().CloseHatchery();
            }
            if (map().InventoryContainer) {
                map().CloseBackpack();
            }
            // Gives the closing time to run out before the next row opens a screen on the same
            // map.
            RunSeconds(1.6f);
        }
    }

    std::function<Reading()> StorageReading(VelkHatchery& box) {
        return [this, &box] {
            // The container is tested first: once it is gone, the box behind the reference must
            // not be read, and the || stops before closingScene.
            if (!map().HatcheryContainer || box.closingScene) {
                return Reading{{"layer", "closed"}};
            }
            std::string layer = "grid";
            for (const auto& [name, object] :
                 {std::pair{"info", &box.infoBox}, std::pair{"withdraw", &box.withdrawBox},
                  std::pair{"release", &box.releaseBox}, std::pair{"deposit", &box.depositBox},
                  std::pair{"picker", &box.partyBox}}) {
                // The first box shown gives the layer its name, so the order of the list matters:
                // the deposit question is named ahead of the picker it is opened from. With none
                // shown the layer stays "grid".
                if (ItemScreenUi::Shown(*object)) {
                    layer = name;
                    break;
                }
            }
            // The sound entry is empty unless the error sound was played, so after ForgetSounds a
            // refused key shows up as "sound OLD-ERROR".
            return Reading{{"layer", layer},
                           {"cursor", CursorAt()},
                           {"slot", std::to_string(box.selectedSlotIndex)},
                           {"pick", std::to_string(box.partySelectedSlotIndex)},
                           {"party", std::to_string(save().playerParty.units.size())},
                           {"stored", std::to_string(save().playerHatchery.size())},
                           {"sound", SoundPlayed("OLD-ERROR") ? "OLD-ERROR" : ""}};
        };
    }

    // The storage box in one of the copy's states.
    std::function<Reading()> StorageState(const std::string& state) {
        // Six units for withdraw-full, five for picker and deposit-box, two for the other states.
        // The party and the storage are refilled for every row, because the row before may have
        // moved units between them.
        const int party = state == "withdraw-full" ? 6 : (state == "picker" || state == "deposit-box") ? 5 : 2;
        save().playerParty.units.clear();
        for (int i = 0; i < party; ++i) {
            save().playerParty.units.push_back(MakeUnit("GNOB", 10 + i));
        }
        save().playerHatchery.clear();
        for (const char* species : {"PLATYFOO", "GNOB", "HOBYN", "MUSTINO", "IGNIA", "FROPIP"}) {
            save().playerHatchery.push_back(MakeUnit(species, 20));
        }
        VelkHatchery& box = OpenStorage();
        // The keys that lead from the selected slot to each state. "release-box", for example,
        // opens the slot's buttons with Return, goes down twice to release and confirms with
        // Return. An empty walk means that selecting the slot is enough, and an unknown state
        // throws at at().
        const std::map<std::string, std::vector<Key>> walks = {
            {"grid", {}},
            {"tile", {}},
            {"withdraw", {Key::Return}},
            {"withdraw-full", {Key::Return}},
            {"info", {Key::Return, Key::DownArrow}},
            {"release", {Key::Return, Key::DownArrow, Key::DownArrow}},
            {"withdraw-box", {Key::Return, Key::Return}},
            {"release-box", {Key::Return, Key::DownArrow, Key::DownArrow, Key::Return}},
            {"release-box-yes", {Key::Return, Key::DownArrow, Key::DownArrow, Key::Return, Key::RightArrow}},
            {"picker", {Key::Return, Key::RightArrow}},
            {"deposit-box", {Key::Return, Key::RightArrow, Key::Return}},
            {"info-page", {Key::Return, Key::DownArrow, Key::Return}},
        };
        // These three states start from the add tile; the others start from the second storage
        // slot. The same Return therefore leads to different buttons depending on where the walk
        // began.
        const bool onTile = state == "tile" || state == "picker" || state == "deposit-box";
        box.SlotPressed(onTile ? *box.addSlotObject : *box.hatcherySlots[1]);
        for (const Key key : walks.at(state)) {
            TapKey(key, 0.1f);
        }
        RunSeconds(0.4f);
        return StorageReading(box);
    }

    // The backpack in one of the copy's states.
    std::function<Reading()> BackpackState(const std::string& state) {
        std::shared_ptr<Unit> hurt = MakeUnit("GNOB", 10);
        // One hit point leaves the first unit something for a potion to heal.
        hurt->hp = 1;
        save().playerParty.units = {hurt, MakeUnit("HOBYN", 10)};
        for (const auto& [item, amount] :
             {std::pair{"POTION", 2}, std::pair{"ETHER", 1}, std::pair{"ANTI_BURN", 1}, std::pair{"CHARM", 1}}) {
            Inventory::Get(item)->setAmount(amount);
        }
        VelkInventory& backpack = OpenBackpack();
        const std::map<std::string, std::vector<Key>> walks = {
            {"list", {}},
            {"list-item-1", {Key::DownArrow}},
            {"use-yes", {Key::Return}},
            {"use-no", {Key::Return, Key::RightArrow}},
            {"apply", {Key::Return, Key::Return}},
        };
        // This state is reached through handlers instead of keys: the category is changed first,
        // since the slot index then refers to that category's list.
        if (state == "list-last") {
            backpack.CategoryPressed(4);
            backpack.SteamSelectItemSlot(0);
            RunSeconds(0.4f);
        }
        // "list-last" has no walk, so a missing state means no keys here, unlike in StorageState,
        // where it throws.
        for (const Key key : walks.contains(state) ? walks.at(state) : std::vector<Key>{}) {
            TapKey(key, 0.4f);
        }
        return [this, &backpack] {
            // As with the storage box, the container is checked before the reference is used.
            if (!map().InventoryContainer || backpack.closingScene) {
                return Reading{{"layer", "closed"}};
            }
            // The use question is looked at before the apply prompt, so it gives the name if both
            // are shown.
            const std::string layer = ItemScreenUi::Shown(backpack.useBox)     ? "use"
                                      : ItemScreenUi::Shown(backpack.applyBox) ? "apply"
                                                                               : "list";
            return Reading{{"layer", layer},
                           {"cursor", CursorAt()},
                           {"category", std::to_string(backpack.selectedCategoryIndex)},
                           {"item", std::to_string(backpack.steamItemSlotIndex)},
                           {"target", std::to_string(backpack.steamApplyOnZarnlingSlotIndex)},
                           {"potions", std::to_string(Inventory::amount("POTION"))}};
        };
    }
};

// Rows are read one second after the tap, twice as long as for the backpack.
TEST_F(ItemScreenKeysTranscriptionTest, TheStorageBoxKeysMatchTheCopy) {
    StartOnDesktop();
    CheckRows("storage-keys.tsv", 1.0f, [this](const std::string& state) { return StorageState(state); });
}

TEST_F(ItemScreenKeysTranscriptionTest, TheBackpackKeysMatchTheCopy) {
    StartOnDesktop();
    CheckRows("backpack-keys.tsv", 0.5f, [this](const std::string& state) { return BackpackState(state); });
}

} // namespace
