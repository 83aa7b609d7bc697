#include "menus/VelkWheel.h"

#include "battle/BattleAudio.h"
#include "engine/core/Templates.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MenuScreenFrame.h"
#include "overworld/VelkMap.h"

#include <string>

namespace {

constexpr int kSortingOrder = 35;
constexpr int kTitleLine = 4;

void Build(engine::GameObject& root) {
    MenuScreenFrame frame =
        MenuScreenFrame::Build(root, kSortingOrder, engine::Color::FromBytes(44, 24, 60, 255), kTitleLine);
    auto* wheel = root.AddComponent<VelkWheel>();
    frame.exit->onClick().AddListener(*wheel, &VelkWheel::ExitButtonPressed);
    wheel->exitButton = engine::Ref<engine::GameObject>(&frame.exit->gameObject());
    engine::Image& black =
        engine::UiBuilder::Panel("BlackLayer", frame.canvas->transform(), {}, {}, engine::Color::Black());
    black.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    black.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    black.SetRaycastTarget(false);
    wheel->blackLayer = engine::Ref<engine::Image>(&black);
}

} // namespace

void VelkWheel::Register() {
    engine::Templates::Register(kTemplate, Build);
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", Build);
}

void VelkWheel::Start() {
    if (blackLayer) {
        engine::ColorTweens::Alpha(*blackLayer, 0, 2.0f);
    }
    if (MusicPlayer* player = BattleAudio::Player()) {
        player->FadeInSpecialBGM(kMusic, 2.0f);
    }
}

void VelkWheel::ExitButtonPressed() {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (exitButton) {
        exitButton->SetActive(false);
    }
    auto leave = engine::Tweens::NewSequence();
    leave->SetTarget(*this, &gameObject());
    if (blackLayer) {
        leave->Append(engine::ColorTweens::Alpha(*blackLayer, 1, 0.4f));
    } else {
        leave->AppendInterval(0.4f);
    }
    leave->AppendCallback([] {
        if (VelkMap* map = VelkMap::instance.get()) {
            map->CloseWheel();
        }
    });
}
