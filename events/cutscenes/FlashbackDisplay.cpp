/*
 * Builds four hidden picture objects for a template and shows at most one of them at a time. The
 * builder passed in Register fills the flashbacks list, and Show works on that list alone.
 */
#include "events/cutscenes/FlashbackDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/FrameStepping.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {
constexpr int kFlashbacks = 4;
} // namespace

void FlashbackDisplay::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        // Created at the scene root: its pictures draw on the interface layer, over the map.
        auto* panel = root.AddComponent<engine::WidgetPanel>();
        panel->SetDepth(850);
        panel->SetLayer(1);
        auto* display = root.AddComponent<FlashbackDisplay>();
        for (int n = 1; n <= kFlashbacks; ++n) {
            engine::GameObject* entry = engine::GameObject::Create("Flashback " + std::to_string(n), &root.transform());
            auto* widget = entry->AddComponent<engine::WidgetSprite>();
            // A missing picture still gets an entry, so the indices of those after it do not
            // shift. Names count from 1 and the list from 0: Show(0) activates "Flashback 1".
            if (const auto sprite = VelkCache::GetPictureSprite("Flashbacks/" + std::to_string(n))) {
                FrameStepping::ShowAtNativeSize(*widget, sprite);
            }
            entry->SetActive(false);
            display->flashbacks.emplace_back(entry);
        }
    });
}

void FlashbackDisplay::Show(int index) {
    for (const auto& entry : flashbacks) {
        if (entry) {
            entry->SetActive(false);
        }
    }
    // The range is tested first, so the list is not read outside its bounds. An entry whose object
    // is gone counts as a bad index.
    if (index < 0 || index >= static_cast<int>(flashbacks.size()) || !flashbacks[index]) {
        engine::Log::Warning("[FlashbackDisplay] no flashback " + std::to_string(index));
        return;
    }
    flashbacks[index]->SetActive(true);
}
