#include "menus/VelkZarnPad.h"

#include "engine/core/Templates.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "menus/MenuScreenFrame.h"
#include "overworld/VelkMap.h"

#include <string>

namespace {

constexpr int kSortingOrder = 35;
constexpr int kTitleLine = 1;
constexpr float kDarkAlpha = 0.8f;

void Build(engine::GameObject& root) {
    MenuScreenFrame frame = MenuScreenFrame::Build(root, kSortingOrder, engine::Color{0, 0, 0, 0}, kTitleLine);
    auto* pad = root.AddComponent<VelkZarnPad>();
    pad->darkLayer = engine::Ref<engine::Image>(frame.backdrop);
    frame.exit->onClick().AddListener(*pad, &VelkZarnPad::ExitButtonPressed);
}

} // namespace

void VelkZarnPad::Register() {
    engine::Templates::Register(kTemplate, Build);
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", Build);
}

void VelkZarnPad::Start() {
    if (darkLayer) {
        auto opening = engine::Tweens::NewSequence();
        opening->SetTarget(*this, &gameObject());
        opening->SetId("disposable_zarnpad");
        opening->Append(engine::ColorTweens::Alpha(*darkLayer, kDarkAlpha, 0.3f));
    }
}

void VelkZarnPad::ExitButtonPressed() {
    if (locked) {
        return;
    }
    locked = true;
    for (const char* id : kTweenIds) {
        engine::Tweens::Kill(id);
    }
    if (VelkMap* map = VelkMap::instance.get()) {
        map->CloseZarnPad(avatarChanged, petChanged);
    }
}
