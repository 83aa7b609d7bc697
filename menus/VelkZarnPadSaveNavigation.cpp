// The save box's desktop edition: its first row saves and loads, each asking once more, and the cloud
// stays with the phone and tablet editions.
#include "engine/ui/Button.h"
#include "menus/VelkZarnPad.h"
#include "platform/Edition.h"
#include "services/text/GameStrings.h"
#include "services/text/LocalizedTextLabel.h"

#include <string>

bool VelkZarnPad::OffersCloud() {
    return !Edition::IsDesktop();
}

void VelkZarnPad::BindSaveRowForKeys(int saveLine, int loadLine) {
    if (!Edition::IsDesktop()) {
        return;
    }
    const std::pair<engine::RectTransform*, std::pair<void (VelkZarnPad::*)(), int>> rows[] = {
        {saveYes.get(), {&VelkZarnPad::SavePressed, saveLine}}, {saveNo.get(), {&VelkZarnPad::LoadPressed, loadLine}}};
    for (const auto& [face, binding] : rows) {
        auto* button = face->GetComponent<engine::Button>();
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(*this, binding.first);
        auto* label = face->transform().Find("Label")->gameObject().GetComponent<LocalizedTextLabel>();
        label->stringPath = std::string(kTexts) + "/" + std::to_string(binding.second);
        face->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->SetText(
            GameStrings::Get(kTexts, binding.second));
    }
}
