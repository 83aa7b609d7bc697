/*
 * Carries out a script's rewards, checks and upkeep, for the most part on the current save.
 * Handlers that need the save fetch it through Save() and do nothing when there is none. FindItem
 * is the longest path: it plays a sound, gives the item, posts a notice and then shows an icon,
 * whereas Item gives without any display. The checks answer the script through global switches,
 * which they write whether the result is on or off. On desktop both item handlers swap some
 * rewards for golden traps.
 */
#include "events/script/StoryKeywords.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/config/Update2023.h"
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "events/EventMap.h"
#include "events/FoundItemDisplay.h"
#include "events/script/FindItemTable.h"
#include "events/script/KeywordCall.h"
#include "platform/Edition.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/util/CustomEvents.h"

#include <array>
#include <string_view>

namespace {

constexpr float kFoundNoticeSeconds = 3.0f;
constexpr float kIconScale = 0.5f;
// About 0.59, so gold and diamond icons show a little larger than the 0.5 of other items.
constexpr float kCurrencyIconScale = 1.0f / 1.7f;

// Borrowed from the owning pointer and null when no save is loaded. Callers must test it before
// use.
VelkSaveData* Save() {
    return VelkSaveData::current.get();
}

// Without a map the notice is dropped, but the reward that led to it stands.
void Notify(KeywordCall& call, const std::string& text) {
    if (EventMap* map = call.Map()) {
        map->ShowNotification(text, kFoundNoticeSeconds);
    }
}

} // namespace

void StoryKeywords::SaveGame(KeywordCall& call) {
    if (Save()) {
        Save()->PerformDataSave();
    }
}

// Lets go of resources that are no longer in use; ClearMemoryStrong instead empties the whole
// VelkCache.
void StoryKeywords::ClearMemory(KeywordCall& call) {
    engine::Resources::ReleaseUnused();
}

void StoryKeywords::ClearMemoryStrong(KeywordCall& call) {
    VelkCache::ClearAll();
}

// The amount is added to the balance, so a negative number asks for a lower total.
void StoryKeywords::GetGold(KeywordCall& call) {
    const auto amount = call.Int(1);
    if (amount && Save()) {
        Save()->SetGold(Save()->GetGold() + *amount);
    }
}

void StoryKeywords::RonSpecialReward(KeywordCall& call) {
    if (Save()) {
        Save()->SetDiamonds(Save()->GetDiamonds() + 300);
        Save()->SetGold(Save()->GetGold() + 1000);
    }
}

// Part 1 names the reward. Four names have their own counters and need no count, while others are
// looked up in the inventory and need the count in part 2.
void StoryKeywords::Item(KeywordCall& call) {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    std::string name = call.Text(1);
    // On desktop the four names all end as one golden trap, so the box and diamond branches below
    // run only on the other editions.
    if (Edition::IsDesktop() &&
        (name == "GOLDEN_ZARNTRAP" || name == "GOLDEN_ZARNBOX" || name == "SILVER_ZARNBOX" || name == "DIAMONDS_RON")) {
        name = "GOLDEN_ZARNTRAP";
    }
    if (name == "GOLDEN_ZARNTRAP") {
        save->SetGoldenTraps(save->GetGoldenTraps() + 1);
    } else if (name == "GOLDEN_ZARNBOX") {
        // A box from a script raises two counters, the total and the free ones; the silver box
        // does the same.
        save->SetGoldenBoxes(save->GetGoldenBoxes() + 1);
        save->SetFreeGoldenBoxes(save->GetFreeGoldenBoxes() + 1);
    } else if (name == "SILVER_ZARNBOX") {
        save->SetSilverBoxes(save->GetSilverBoxes() + 1);
        save->SetFreeSilverBoxes(save->GetFreeSilverBoxes() + 1);
    } else if (name == "DIAMONDS_RON") {
        save->SetDiamonds(save->GetDiamonds() + 100);
    } else if (call.size() >= 3) {
        InventoryEntry* entry = Inventory::Get(name);
        const auto count = call.Int(2);
        // The count is added to what the player has. An unknown item or a count that is not a
        // number gives nothing, and neither is logged.
        if (entry && count) {
            entry->setAmount(entry->amount() + *count);
        }
    }
}

// Part 1 is the item, part 2 the number of the notice's text line, and part 3 an amount or a
// pickup id for the items that need one. Paths that return early show no icon.
void StoryKeywords::FindItem(KeywordCall& call) {
    // Played before any test, so the sound is heard even when the call then gives nothing.
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("OFFICIAL_NOTIFICATION", 1);
    }
    VelkSaveData* save = Save();
    if (call.size() < 3 || !save) {
        return;
    }
    std::string item = call.Text(1);
    const std::string notice = "npcs-second/000>" + call.Text(2);
    // Must come before the branches: on desktop a diamond pickup turns into one golden trap, which
    // needs no part 3 and never looks at the diamond table.
    if (Edition::IsDesktop() && item == "DIAMONDS") {
        item = "ZARNTRAP-GOLDEN";
    }
    std::string icon = item;
    float scale = kIconScale;
    if (item == "DIAMONDS" || item == "COINS" || item == "ZARNTRAP-GOLDEN-MULTIPLE") {
        if (call.size() < 4) {
            call.Log("needs the amount or the pickup id of " + item);
            return;
        }
        if (item == "DIAMONDS") {
            // An id outside the table still shows the pickup, but gives nothing.
            std::int64_t id = 0;
            // Text that is not a number counts as an id outside the table and gives 0.
            const int diamonds = engine::NumberText::ParseLong(call.Text(3), id) ? FindItemTable::DiamondsFor(id) : 0;
            if (diamonds == 0) {
                call.Log("pickup " + call.Text(3) + " is not in the diamond table");
            }
            save->SetDiamonds(save->GetDiamonds() + diamonds);
            Notify(call, notice);
            scale = kCurrencyIconScale;
        } else {
            const auto amount = call.Int(3);
            if (!amount) {
                return;
            }
            if (item == "COINS") {
                save->SetGold(save->GetGold() + *amount);
                Notify(call, notice);
                scale = kCurrencyIconScale;
            } else {
                engine::Log::Info("BEFORE: " + std::to_string(save->GetGoldenTraps()));
                save->SetGoldenTraps(save->GetGoldenTraps() + *amount);
                engine::Log::Info("AFTER: " + std::to_string(save->GetGoldenTraps()));
                // The icon is named after the single trap, not after the item name the script
                // used.
                icon = "ZARNTRAP-GOLDEN";
            }
        }
    } else if (item == "ZARNTRAP-GOLDEN") {
        save->SetGoldenTraps(save->GetGoldenTraps() + 1);
        Notify(call, Edition::IsDesktop() ? "pc-version/find-trap>1" : notice);
    } else {
        InventoryEntry* entry = Inventory::Get(item);
        if (!entry) {
            call.Log("finds no item " + item);
            return;
        }
        entry->setAmount(entry->amount() + 1);
        static constexpr std::array<std::string_view, 5> kSpecial = {"CHARM", "SKATES", "REPEL", "EXP-SHARE",
                                                                     "EXP-SHARE-WEAK"};
        // Starts as the script's own notice and is replaced only on desktop, for the five items in
        // the list.
        std::string text = notice;
        for (std::size_t i = 0; i < kSpecial.size(); ++i) {
            if (Edition::IsDesktop() && item == kSpecial[i]) {
                text = "pc-version/find-special-items>" + std::to_string(2 * i + 1);
            }
        }
        Notify(call, text);
        // Taken from the entry found, not from the script's spelling of the name.
        icon = engine::Utf8::ToUpper(entry->id);
    }
    FoundItemDisplay::Show(call.ev, icon, scale, call.Map());
}

void StoryKeywords::RandomizeSwitch(KeywordCall& call) {
    const auto id = call.Int(1);
    const auto percent = call.Int(2);
    if (!id || !percent || !Save()) {
        return;
    }
    // On when the draw from 0 to 99 is at most the percent: in percent + 1 cases of 100, 99 and up always.
    const int draw = engine::Random::Range(0, 100);
    // Written in both cases, so a failed draw also turns off a switch that was on. A negative
    // percent never turns it on.
    Save()->SetGlobalSwitch(*id, draw <= *percent);
}

void StoryKeywords::CheckAllZarnmite(KeywordCall& call) {
    if (Save()) {
        const InventoryEntry* zarnmite = Inventory::Get("ZARNMITE");
        // On from 41 upwards; exactly 40, or no such entry, turns it off.
        Save()->SetGlobalSwitch(292, zarnmite && zarnmite->amount() > 40);
    }
}

// Answers two questions for the script: switch 224 tells whether the whole party is reborn, and
// switch 225 whether some unit has reached level 50. The second counts units that are already
// reborn too, and is off for an empty party.
void StoryKeywords::PerformRebirthCheck(KeywordCall& call) {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    bool anyAtFifty = false;
    for (const auto& unit : save->playerParty.units) {
        anyAtFifty = anyAtFifty || unit->level >= 50;
    }
    save->SetGlobalSwitch(224, save->IsEntirePartyReborn(1));
    save->SetGlobalSwitch(225, anyAtFifty);
}

void StoryKeywords::PerformPartyRebirth(KeywordCall& call) {
    VelkSaveData* save = Save();
    if (!save) {
        return;
    }
    // Taken by reference, because a reborn unit replaces the old one in the same party slot.
    for (auto& unit : save->playerParty.units) {
        // Units already reborn, or below level 50, stay as they are: level 49 is skipped, level 50
        // goes on.
        if (unit->rebirths != 0 || unit->level < 50) {
            continue;
        }
        const std::string first = VelkMonstersMetadata::GetTier1Name(unit->name);
        // A unit with no first-tier name is kept. For the others only that name reaches
        // CreateUnit; nothing else is carried over from the old unit here.
        if (!first.empty()) {
            unit = VelkSaveData::CreateUnit(engine::Utf8::ToUpper(first), 5, 1);
        }
    }
}

// Buffers and status effects are removed before the units are restored, so the restore works on
// units without them.
void StoryKeywords::HealParty(KeywordCall& call) {
    if (Save()) {
        Save()->playerParty.RemoveBuffers();
        Save()->playerParty.RemoveStatusEffects();
        Save()->playerParty.restoreAllUnits();
    }
}

void StoryKeywords::IncreaseDifficulty(KeywordCall& call) {
    const auto amount = call.Int(1);
    if (amount && Save()) {
        // Adds up over repeated calls; a negative amount lowers it.
        Save()->expansionDifficulty += *amount;
        engine::Log::Info("Difficulty increased to " + std::to_string(Save()->expansionDifficulty));
    }
}

void StoryKeywords::UpdateRemoteSettings(KeywordCall& call) {
    Update2023::ForceUpdate();
}

void StoryKeywords::CustomEvent(KeywordCall& call) {
    CustomEvents::Report("VELK_EVENT", CustomEvents::Data{{"NAME", call.Text(1)}});
}

// Does nothing on a map without a radar overlay, as does HideRadar.
void StoryKeywords::ShowRadar(KeywordCall& call) {
    if (EventMap* map = call.Map(); map && map->radarOverlay) {
        map->radarOverlay->SetActive(true);
    }
}

void StoryKeywords::HideRadar(KeywordCall& call) {
    if (EventMap* map = call.Map(); map && map->radarOverlay) {
        map->radarOverlay->SetActive(false);
    }
}
