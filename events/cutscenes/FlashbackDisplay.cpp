#include "events/cutscenes/FlashbackDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"

#include <string>

void FlashbackDisplay::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { root.AddComponent<FlashbackDisplay>(); });
}

void FlashbackDisplay::Show(int index) {
    for (const auto& entry : flashbacks) {
        if (entry) {
            entry->SetActive(false);
        }
    }
    if (index < 0 || index >= static_cast<int>(flashbacks.size()) || !flashbacks[index]) {
        engine::Log::Warning("[FlashbackDisplay] no flashback " + std::to_string(index));
        return;
    }
    flashbacks[index]->SetActive(true);
}
