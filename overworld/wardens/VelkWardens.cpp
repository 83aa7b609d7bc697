/*
 * Runs the wardens menu on top of WardenRules, which does the counting and claiming on the current
 * save. Start claims first and writes the labels afterwards, so a warden claimed on opening shows
 * the claimed line at once. Later frames only watch for the dismiss keys, which take the same way
 * out as the exit button.
 */
#include "overworld/wardens/VelkWardens.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/wardens/WardenRules.h"
#include "services/text/GameStrings.h"

namespace {

constexpr const char* kTexts = "wardens/menu";

std::string WithLineFeeds(std::string text) {
    // Each three-character mark shrinks to one line feed and the search resumes just behind it:
    // "a<n>b" is found at 1, becomes three characters long, and the next search starts at 2.
    for (std::size_t at = text.find("<n>"); at != std::string::npos; at = text.find("<n>", at + 1)) {
        text.replace(at, 3, 1, '\n');
    }
    return text;
}

} // namespace

void VelkWardens::Start() {
    if (infoLabel) {
        infoLabel->SetText(WithLineFeeds(GameStrings::Get(kTexts, 1)));
    }
    // Without a save nothing is claimed and the slot labels keep the text they have.
    if (VelkSaveData* save = VelkSaveData::current.get()) {
        for (const char* warden : kWardens) {
            WardenRules::ClaimWardenIfPossible(*save, warden);
        }
    }
    RefreshLabels();
}

void VelkWardens::Update() {
    if (VelkMap::DismissKeysPressed()) {
        ExitButtonPressed();
    }
}

std::array<std::pair<const char*, engine::RectTransform*>, 7> VelkWardens::Slots() const {
    return {{{"DARINE", darineSlot.get()},
             {"KROWR", krowrSlot.get()},
             {"TIKALA", tikalaSlot.get()},
             {"OGOON", ogoonSlot.get()},
             {"HEXIA", hexiaSlot.get()},
             {"TITAN", titanSlot.get()},
             {"ZIEGLER", zieglerSlot.get()}}};
}

void VelkWardens::RefreshLabels() {
    for (const auto& [warden, slot] : Slots()) {
        RefreshWardenSlot(warden, slot);
    }
}

void VelkWardens::RefreshWardenSlot(const std::string& wardenName, engine::RectTransform* rt) {
    // A missing slot, label node or text component ends in a null label, which skips this slot and
    // leaves the others working.
    engine::Transform* labelNode = rt ? rt->transform().Find("LABEL") : nullptr;
    engine::Text* label = labelNode ? labelNode->gameObject().GetComponent<engine::Text>() : nullptr;
    const VelkSaveData* save = VelkSaveData::current.get();
    if (!label || !save) {
        return;
    }
    if (WardenRules::IsWardenClaimed(*save, wardenName)) {
        label->SetText(GameStrings::Get(kTexts, 3));
    } else {
        // With 3 of 5 shadows beaten this reads "3 / 5".
        label->SetText(std::to_string(WardenRules::GetDefeatedShadowsForWarden(*save, wardenName)) + " / " +
                       std::to_string(WardenRules::GetTotalShadowsForWarden(wardenName)));
    }
}

void VelkWardens::ExitButtonPressed() {
    if (closingScene) {
        return;
    }
    MenuSounds::Play("Back", 0);
    if (VelkMap* map = VelkMap::instance.get()) {
        // The flag is set only once a map is there to close the menu; from then on further key or
        // button presses neither repeat the sound nor close again.
        closingScene = true;
        map->CloseWardensMenu();
    }
}
