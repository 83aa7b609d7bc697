#include "menus/VelkShop.h"

#include "battle/BattleAudio.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "menus/MenuScreenFrame.h"
#include "overworld/VelkMap.h"

#include <string>

namespace {

constexpr int kSortingOrder = 35;
constexpr int kTitleLine = 3;

void Build(engine::GameObject& root) {
    MenuScreenFrame frame =
        MenuScreenFrame::Build(root, kSortingOrder, engine::Color::FromBytes(52, 40, 24, 250), kTitleLine);
    auto* shop = root.AddComponent<VelkShop>();
    frame.exit->onClick().AddListener(*shop, &VelkShop::ExitButtonPressed);
}

} // namespace

void VelkShop::Register() {
    engine::Templates::Register(kTemplate, Build);
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", Build);
}

void VelkShop::ExitButtonPressed() {
    BattleAudio::Sound("Back", 0);
    engine::Tweens::Kill("ITEM_CURSOR_MOVE");
    engine::Tweens::Kill("BUBBLE_FLOAT");
    if (VelkMap* map = VelkMap::instance.get()) {
        map->CloseShop();
    }
}
