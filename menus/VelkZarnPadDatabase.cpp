// The menu device's database page: a slot for every species the player has seen or captured, in
// catalogue order with its catalogue number; the first tap on a slot selects it, a second tap on the
// selected seen species opens its info page.
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/menus/MenuSounds.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <algorithm>

namespace {

using ZarnPadMotion::ChildOf;
using ZarnPadMotion::SetText;
using ZarnPadMotion::ShowElement;
using ZarnPadMotion::ShowSprite;

// Builds the catalogue slots once, on the first visit, then reacts to presses on them. Each slot's
// button passes two things to databaseSelectSlot: the slot's place among the slots built, which is
// its index into databaseSlotsCreated, and the species name. That method moves the cursor,
// compares the index with selectedDatabaseIndex and either records a new selection or has the info
// page filled. Species neither seen nor captured get no slot, so a slot index and a catalogue
// position are different numbers and must not be mixed.
constexpr int kEvolutionLine = 61;
constexpr const char* kNumberColour = "<color=#ffc000>";

} // namespace

// Pads to three digits: 7 gives 007, 42 gives 042, 1000 stays as it is. The length test comes
// before the subtraction because 3 minus a longer size would wrap round as an unsigned number. A
// negative number comes back unpadded.
std::string VelkZarnPad::CatalogueNumber(int number) {
    std::string digits = std::to_string(number);
    return number >= 0 && digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
}

void VelkZarnPad::EnterDatabaseSubMenu() {
    // BeginPage stands first in the condition so that it runs on every visit; only the building
    // below is skipped once it has been done.
    if (!BeginPage(databaseSubMenu.get(), headerTitleDatabase.get(), kPageId) || databaseLoadedOnce) {
        return;
    }
    BuildDatabaseSlots();
    // BuildDatabaseSlots has just set the selection to -1, so slot 0 counts as new and is merely
    // marked; the name plays no part. With no slots, the bounds check returns and the selection
    // stays -1.
    databaseSelectSlot(0, "");
    databaseLoadedOnce = true;
}

void VelkZarnPad::BuildDatabaseSlots() {
    steamDatabaseSlotsCachedButtons.clear();
    selectedDatabaseIndex = -1;
    // Ends any earlier bounce by its id, so that a rebuild doesn't leave two loops moving one
    // cursor.
    engine::Tweens::Kill(kDatabaseCursorId);
    if (databaseCursor) {
        engine::Transform& arrow = databaseCursor->transform();
        auto bounce = engine::Tweens::NewSequence();
        bounce->SetTarget(*databaseCursor)->SetId(kDatabaseCursorId)->SetLoops(-1);
        // The two relative moves of 20 cancel out, so each round of 1.4 seconds ends where it
        // began.
        bounce->Append(engine::TransformTweens::LocalMoveX(arrow, -20, 0.7f, true)->SetRelative());
        bounce->Append(engine::TransformTweens::LocalMoveX(arrow, 20, 0.7f, true)->SetRelative());
    }
    const VelkSaveData* save = VelkSaveData::current.get();
    const std::vector<std::string>& catalogue = VelkMonstersMetadata::GetMonsterList();
    SetText(databaseTotalCapturedLabel,
            std::to_string(save ? save->CountCapturedZarnling() : 0) + "/" + std::to_string(catalogue.size()));
    // Emptied before the early return, so that without a save databaseSelectSlot finds no slot to
    // act on.
    databaseSlotsCreated.clear();
    if (!save || !databaseSlotTemplate) {
        return;
    }
    engine::Transform* content = databaseSlotTemplate->transform().parent();
    int shown = 0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string& name = catalogue[i];
        const bool seen = save->HasSeenZarnling(name);
        // A species captured but not marked as seen still gets a slot, drawn by the else branch
        // with its name withheld.
        if (!seen && !save->HasCapturedZarnling(name)) {
            continue;
        }
        engine::GameObject* slot = engine::GameObject::Instantiate(*databaseSlotTemplate, content);
        slot->transform().SetLocalPosition({0, 0, 0});
        slot->transform().SetLocalScale({1, 1, 1});
        slot->SetActive(true);
        // The number counts the skipped species too, unlike shown. If only the first and fourth
        // species qualify, they read 001 and 004 while their slot indexes are 0 and 1.
        const std::string number = CatalogueNumber(static_cast<int>(i) + 1);
        auto* element = ChildOf<engine::Image>(*slot, "ElementIcon");
        auto* display = ChildOf<engine::Image>(*slot, "MonsterDisplay");
        auto* label = ChildOf<engine::Text>(*slot, "NameLabel");
        auto* captured = ChildOf<engine::Image>(*slot, "CapturedIcon");
        if (seen) {
            if (const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name)) {
                ShowElement(element, species->element);
            }
            ShowSprite(display, VelkCache::GetDatabaseFrameSprite(name), true);
            if (label) {
                label->SetText(kNumberColour + number + "</color> " + name);
            }
            // A captured species keeps the icon sprite its slot was cloned with; only the missing
            // case replaces it.
            if (captured && !save->HasCapturedZarnling(name)) {
                captured->SetSprite(databaseMissingIconSprite);
            }
        } else {
            ZarnPadMotion::Hide(engine::Ref<engine::Image>(element));
            if (display) {
                ShowSprite(display, databaseQuestionMarkSprite, false);
                display->transform().SetLocalScale({1, 1, 1});
                display->transform().SetLocalPosition(display->transform().localPosition() + engine::Vector3{0, 10, 0});
            }
            if (label) {
                label->SetFontSize(20);
                label->SetText(kNumberColour + number + "</color>   ???");
            }
            ZarnPadMotion::Hide(engine::Ref<engine::Image>(captured));
        }
        databaseSlotsCreated.emplace_back(slot);
        if (auto* button = slot->GetComponent<engine::Button>()) {
            button->onClick().RemoveAllListeners();
            // The value of shown equals this slot's position in databaseSlotsCreated, because both
            // grow by one per slot built. Skipping a species after the append would break that
            // match.
            button->onClick().AddListener(*this, &VelkZarnPad::databaseSelectSlot, shown, name);
            KeepSlotForKeys(*button);
        }
        ++shown;
    }
}

void VelkZarnPad::databaseSelectSlot(int index, std::string monsterName) {
    if (index < 0 || index >= static_cast<int>(databaseSlotsCreated.size()) || !databaseSlotsCreated[index]) {
        return;
    }
    engine::GameObject& slot = *databaseSlotsCreated[static_cast<std::size_t>(index)];
    if (databaseCursor) {
        databaseCursor->transform().SetParent(&slot.transform(), false);
        databaseCursor->transform().SetLocalPosition({0, -62, 0});
        databaseCursor->transform().SetLocalScale({1, 1, 1});
        databaseCursor->SetActive(true);
    }
    // Called ahead of the test rather than inside it, because on desktop it also scrolls the slot
    // into view, which a first selection needs as well.
    const bool confirmed = DatabaseSlotConfirmed(slot);
    MenuSounds::Play("OLD-CURSOR", 0);
    const VelkSaveData* save = VelkSaveData::current.get();
    // With -1 stored, a press on slot 3 only stores 3; the next press finds 3 equal and goes on if
    // the species was seen. NavigateDatabase stores the new index before it presses the slot, so
    // for the keys it is the confirmed flag that keeps a mere direction from opening the page.
    if (index != selectedDatabaseIndex || !save || !save->HasSeenZarnling(monsterName) || !confirmed) {
        selectedDatabaseIndex = index;
        return;
    }
    ShowDatabaseInfo(index, monsterName);
}

void VelkZarnPad::ShowDatabaseInfo(int index, const std::string& name) {
    // A species without metadata leaves the info page closed, since this check comes before
    // anything is shown.
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    if (!species) {
        return;
    }
    const std::vector<std::string>& catalogue = VelkMonstersMetadata::GetMonsterList();
    const auto found = std::find(catalogue.begin(), catalogue.end(), name);
    // Looks the species up again because index counts slots, not catalogue entries; it serves only
    // as a fallback for a name not in the list.
    const int position = found == catalogue.end() ? index : static_cast<int>(found - catalogue.begin());
    const std::string upperName = engine::Utf8::ToUpper(name);
    ZarnPadMotion::Show(databaseInfoPage);
    SetText(databaseInfoNameLabel, CatalogueNumber(position + 1) + " " + upperName);
    SetText(databaseInfoElementLabel, engine::Utf8::ToUpper(species->element));
    SetText(databaseInfoRarenessLabel, GameStrings::Get("misc/rareness", species->rareness));
    SetText(databaseInfoHPLabel, engine::NumberText::FormatFloat(species->hpGrowth));
    // The same figure for every species; the other stats on this page are the species' growth
    // values, not those of a captured unit.
    SetText(databaseInfoSTALabel, "100");
    SetText(databaseInfoATKLabel, engine::NumberText::FormatFloat(species->atkGrowth));
    SetText(databaseInfoDEFLabel, engine::NumberText::FormatFloat(species->defGrowth));
    SetText(databaseInfoSPDLabel, engine::NumberText::FormatFloat(species->speedGrowth));
    ShowSprite(databaseInfoMonsterDisplay.get(), VelkCache::GetDatabaseFrameSprite(name), true);
    if (databaseInfoCapturedIcon) {
        databaseInfoCapturedIcon->SetSprite(
            VelkSaveData::current->HasCapturedZarnling(name) ? databaseCapturedIconSprite : databaseMissingIconSprite);
    }
    ShowElement(databaseInfoElementIcon.get(), species->element);
    // Both a target name and a level above 0 are needed; otherwise the note isn't filled in.
    const bool evolves = !species->evolutionName.empty() && species->evolutionLevel > 0;
    ZarnPadMotion::Show(databaseInfoEvolutionBox, evolves);
    if (evolves) {
        std::string note = GameStrings::Get(kTexts, kEvolutionLine);
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"XXX1", upperName},
                                         {"XXX2", std::to_string(species->evolutionLevel)}}) {
            // Replaces the first occurrence of each marker and leaves the text alone if the marker
            // is absent, as replace would throw on npos.
            if (const std::size_t at = note.find(key); at != std::string::npos) {
                note.replace(at, key.size(), value);
            }
        }
        SetText(databaseInfoEvolutionLabel, note);
    }
}
