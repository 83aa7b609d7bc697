// The flashback pictures a story script shows one at a time (template "PREFABS/FlashbackDisplay"); the
// map creates it on first use, shows one entry and destroys it on a kill or a map transfer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

class FlashbackDisplay : public engine::Behaviour<FlashbackDisplay> {
public:
    static constexpr const char* kTemplate = "PREFABS/FlashbackDisplay";

    // The picture objects, indexed from 0.
    std::vector<engine::Ref<engine::GameObject>> flashbacks;

    static void Register();

    // Hides every entry and shows the one at `index`; an index outside the list only hides them, with a
    // log line.
    void Show(int index);
};
