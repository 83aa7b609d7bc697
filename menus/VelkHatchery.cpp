#include "menus/VelkHatchery.h"

#include "battle/BattleAudio.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "menus/MenuScreenFrame.h"
#include "overworld/VelkMap.h"

#include <string>

namespace {

constexpr int kSortingOrder = 35;
constexpr int kTitleLine = 2;

void Build(engine::GameObject& root) {
    MenuScreenFrame frame =
        MenuScreenFrame::Build(root, kSortingOrder, engine::Color::FromBytes(24, 44, 52, 250), kTitleLine);
    auto* box = root.AddComponent<VelkHatchery>();
    frame.exit->onClick().AddListener(*box, &VelkHatchery::BackButtonPressed);
}

} // namespace

void VelkHatchery::Register() {
    engine::Templates::Register(kTemplate, Build);
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", Build);
}

void VelkHatchery::BackButtonPressed() {
    if (closing) {
        return;
    }
    BattleAudio::Sound("Back", 0);
    engine::Tweens::Kill("CURSOR_MOVE");
    engine::Tweens::Kill("PARTY_CURSOR_MOVE");
    closing = true;
    if (VelkMap* map = VelkMap::instance.get()) {
        map->CloseHatchery();
    }
}
