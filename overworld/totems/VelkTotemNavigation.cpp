// The totem screen's desktop edition: once the screen unlocks the cursor stands on the first totem, the
// direction keys follow the links the layout draws between the totems (bringing the chosen one into view),
// the action key presses the totem and cancel goes back; a totem so chosen travels without the pop-up.
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "overworld/totems/TotemNavigation.h"
#include "overworld/totems/VelkTotem.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

namespace {

constexpr const char* kCursorLocation = "totem";

} // namespace

void VelkTotem::KeysOnUnlock() {
    if (Edition::IsDesktop()) {
        steamIndex = 0;
        RefreshSteamCursor();
    }
}

bool VelkTotem::KeysConfirmAtOnce() {
    if (!Edition::IsDesktop()) {
        return false;
    }
    VelkSteam::ClearCursor();
    ConfirmYesPressed();
    return true;
}

void VelkTotem::UpdateSteamNavigation() {
    if (!Edition::IsDesktop() || sceneLocked || !VelkSteam::IsCursor(kCursorLocation)) {
        return;
    }
    const int count = static_cast<int>(totemButtons.size());
    engine::Ref<engine::Image> TotemNavigation::*link = nullptr;
    if (VelkSteam::JustPressedRight()) {
        link = &TotemNavigation::right;
    } else if (VelkSteam::JustPressedLeft()) {
        link = &TotemNavigation::left;
    } else if (VelkSteam::JustPressedUp()) {
        link = &TotemNavigation::up;
    } else if (VelkSteam::JustPressedDown()) {
        link = &TotemNavigation::down;
    }
    if (link) {
        const engine::Image* current =
            steamIndex >= 0 && steamIndex < count ? totemButtons[static_cast<std::size_t>(steamIndex)].get() : nullptr;
        const auto* navigation = current ? current->GetComponent<TotemNavigation>() : nullptr;
        int next = steamIndex < 0 ? 0 : steamIndex;
        if (navigation && (navigation->*link)) {
            for (int i = 0; i < count; ++i) {
                if (totemButtons[static_cast<std::size_t>(i)].get() == (navigation->*link).get()) {
                    next = i;
                }
            }
        }
        steamIndex = next >= count ? count - 1 : next;
        RefreshSteamCursor();
        return;
    }
    if (VelkSteam::PressedActionButton()) {
        if (steamIndex >= 0 && steamIndex < count) {
            engine::Image* image = totemButtons[static_cast<std::size_t>(steamIndex)].get();
            auto* button = image ? image->GetComponent<engine::Button>() : nullptr;
            if (button && button->isActiveAndEnabled() && button->interactable()) {
                button->Press();
            }
        }
        return;
    }
    if (VelkSteam::PressedCancelButton()) {
        BackButtonPressed();
    }
}

void VelkTotem::RefreshSteamCursor() {
    engine::Tweens::Kill(kCursorTween);
    if (steamIndex < 0 || steamIndex >= static_cast<int>(totemButtons.size()) ||
        !totemButtons[static_cast<std::size_t>(steamIndex)]) {
        return;
    }
    engine::Transform& target = totemButtons[static_cast<std::size_t>(steamIndex)]->transform();
    // The strip's scroll view holds the button four levels up: the selected totem is brought into view.
    if (engine::Transform* view = target.Ancestor(4)) {
        if (auto* scroll = view->gameObject().GetComponent<engine::ScrollRect>(); scroll && scroll->content()) {
            engine::Transform& content = scroll->content()->transform();
            content.SetLocalPosition({700 - target.localPosition().x, content.localPosition().y, 0});
        }
    }
    const engine::Ref<engine::Transform> followed(&target);
    auto cursor = Timeline();
    cursor->SetId(kCursorTween);
    cursor->InsertCallback(0, [followed] {
        if (followed) {
            VelkSteam::SetFollowingCursor(kCursorLocation, followed.get(), -80, 0, "yellow");
        }
    });
}
