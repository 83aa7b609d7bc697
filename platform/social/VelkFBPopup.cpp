/*
 * Builds a pop-up in code and handles its one button. Register hands Build to the template
 * registry under kTemplate; Build then assembles canvas, box, text and button on the root it is
 * given. A press of the button runs ExitButtonPressed, which stores the seen flag and destroys
 * that root.
 */
#include "platform/social/VelkFBPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

namespace {

constexpr int kSortingOrder = 90;

void Build(engine::GameObject& root) {
    using engine::Color;
    using engine::UiBuilder::Label;
    using engine::UiBuilder::Panel;
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* popup = root.AddComponent<VelkFBPopup>();
    engine::Transform& canvas = root.transform();
    Panel("Dark", canvas, {}, {1400, 1100}, Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::Image& box = Panel("Box", canvas, {}, {660, 340}, Color::FromBytes(30, 60, 120));
    Label("Message", box.transform(), {0, 50}, {600, 180}, GameStrings::Get(VelkFBPopup::kText, 1), 30);
    engine::Image& close = Panel("ExitButton", box.transform(), {0, -110}, {220, 70}, Color::FromBytes(150, 52, 52));
    // The listener is the component on the root, not one on the button, so that
    // ExitButtonPressed's gameObject() is the whole pop-up.
    close.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*popup, &VelkFBPopup::ExitButtonPressed);
    Label("Label", close.transform(), {}, {220, 70}, GameStrings::Get(VelkFBPopup::kText, 2), 28);
}

} // namespace

void VelkFBPopup::ExitButtonPressed() {
    // Without a music player the pop-up closes silently; the flag and the removal do not depend on
    // it.
    if (MusicPlayer* player = MusicPlayer::instance.get()) {
        player->PlaySoundEffect("Back", 0);
    }
    engine::Preferences::SetInt(kSeenPreference, 1);
    engine::GameObject::Destroy(&gameObject());
}

void VelkFBPopup::Register() {
    engine::Templates::Register(kTemplate, Build);
}
