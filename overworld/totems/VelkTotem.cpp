#include "overworld/totems/VelkTotem.h"

#include "effects/decorations/ElasticUI.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/totems/TotemNavigation.h"
#include "overworld/totems/TotemTravel.h"
#include "platform/Edition.h"
#include "platform/KeyCursor.h"
#include "platform/VelkSteam.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

constexpr float kUnlockSeconds = 1.9f;
constexpr float kFadeSeconds = 2.0f;
constexpr float kLeaveSeconds = 2.2f;
constexpr float kPopSpacing = 0.15f;
constexpr float kPopUpClosedSeconds = 0.6f;
constexpr const char* kCursorLocation = "totem";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void MoveX(engine::Sequence& timeline, float at, const engine::Ref<engine::RectTransform>& cloud, float by,
           float seconds) {
    if (cloud) {
        timeline.Insert(at, engine::TransformTweens::LocalMoveX(cloud->transform(), by, seconds)->SetRelative());
    }
}

} // namespace

std::shared_ptr<engine::Sequence> VelkTotem::Timeline() {
    auto timeline = engine::Tweens::NewSequence();
    timeline->SetTarget(*this, &gameObject());
    return timeline;
}

void VelkTotem::Start() {
    sceneLocked = true;
    auto opening = Timeline();
    opening->SetId(kOpeningTween);
    if (solidLayer) {
        opening->Insert(0.2f, engine::ColorTweens::Alpha(*solidLayer, 0, 1.3f));
    }
    MoveX(*opening, 1.5f, cloudLeft2, -1500, 2.5f);
    MoveX(*opening, 1.5f, cloudRight2, 1500, 2.5f);
    MoveX(*opening, 1.5f, cloudLeft1, -1500, 4.5f);
    MoveX(*opening, 1.5f, cloudRight1, 1500, 4.5f);
    opening->InsertCallback(kUnlockSeconds, [this] {
        sceneLocked = false;
        if (Edition::IsDesktop()) {
            steamIndex = 0;
            RefreshSteamCursor();
        }
    });

    for (int i = 0; i < static_cast<int>(totemButtons.size()); ++i) {
        engine::Image* image = totemButtons[static_cast<std::size_t>(i)].get();
        if (!image) {
            continue;
        }
        const bool unlocked = TotemTravel::IsUnlocked(i);
        auto* button = image->GetComponent<engine::Button>();
        if (button) {
            button->SetInteractable(unlocked);
            if (unlocked) {
                button->onClick().AddListener([this, i] { TotemPressed(i); });
            }
        }
        image->SetSprite(unlocked ? activeTotem : inactiveTotem);
        image->SetNativeSize();
        engine::Transform* textNode = image->transform().Find("Text");
        if (auto* text = textNode ? textNode->gameObject().GetComponent<engine::Text>() : nullptr) {
            text->SetText(unlocked ? GameStrings::Get("misc/totems", i + 1) : "????");
        }
    }
}

void VelkTotem::Update() {
    if (scrollContent) {
        const float x = scrollContent->transform().localPosition().x;
        SetActive(leftArrow, x < -15);
        SetActive(rightArrow, x > -615);
    }
    if (Edition::IsDesktop() && !sceneLocked && VelkSteam::IsCursor(kCursorLocation)) {
        UpdateSteamNavigation();
    }
}

void VelkTotem::UpdateSteamNavigation() {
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

std::vector<engine::Transform*> VelkTotem::PopUpParts() const {
    return {confirmTotem.get(), confirmBox.get(), confirmYes.get(), confirmNo.get()};
}

void VelkTotem::TotemPressed(int index) {
    if (sceneLocked) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 2);
    engine::Tweens::Kill(kPopTween);
    const Totems::TotemEntry* totem = Totems::Get(index);
    totemToUse = totem ? std::optional<Totems::TotemEntry>(*totem) : std::nullopt;
    if (Edition::IsDesktop()) {
        VelkSteam::ClearCursor();
        ConfirmYesPressed();
        return;
    }
    SetActive(confirmationScreen, true);
    float delay = 0;
    for (engine::Transform* part : PopUpParts()) {
        if (part) {
            part->SetLocalScale({0, 0, 0});
            if (auto* pop = part->gameObject().GetComponent<ElasticUI>()) {
                pop->PopOut(delay)->SetId(kPopTween);
            }
        }
        delay += kPopSpacing;
    }
}

void VelkTotem::PopPartsIn() {
    float delay = 0;
    for (engine::Transform* part : PopUpParts()) {
        if (part) {
            part->SetLocalScale({1, 1, 1});
            if (auto* pop = part->gameObject().GetComponent<ElasticUI>()) {
                pop->PopIn(delay)->SetId(kPopTween);
            }
        }
        delay += kPopSpacing;
    }
}

void VelkTotem::ConfirmYesPressed() {
    if (sceneLocked) {
        return;
    }
    MenuSounds::Play("Select", 2);
    sceneLocked = true;
    engine::Tweens::Kill(kPopTween);
    auto leaving = Timeline();
    if (Edition::IsDesktop()) {
        if (solidLayer) {
            leaving->Insert(0, engine::ColorTweens::Alpha(*solidLayer, 1, kFadeSeconds));
        }
    } else {
        PopPartsIn();
        leaving->InsertCallback(kPopUpClosedSeconds, [this] { SetActive(confirmationScreen, false); });
        if (solidLayer) {
            leaving->Insert(kPopUpClosedSeconds, engine::ColorTweens::Alpha(*solidLayer, 1, kFadeSeconds));
        }
    }
    leaving->InsertCallback(kLeaveSeconds, [this] {
        if (VelkMap::instance && totemToUse) {
            TotemTravel::Travel(*totemToUse);
        }
    });
}

void VelkTotem::ConfirmNoPressed() {
    if (sceneLocked) {
        return;
    }
    sceneLocked = true;
    totemToUse.reset();
    MenuSounds::Play("Back", 2);
    engine::Tweens::Kill(kPopTween);
    PopPartsIn();
    auto closing = Timeline();
    closing->InsertCallback(kPopUpClosedSeconds, [this] {
        SetActive(confirmationScreen, false);
        sceneLocked = false;
    });
}

void VelkTotem::BackButtonPressed() {
    if (sceneLocked || !VelkMap::instance) {
        return;
    }
    MenuSounds::Play("Back", 2);
    sceneLocked = true;
    KeyCursor::Clear();
    auto leaving = Timeline();
    if (solidLayer) {
        leaving->Insert(0, engine::ColorTweens::Alpha(*solidLayer, 1, kFadeSeconds));
    }
    leaving->InsertCallback(kLeaveSeconds, [] {
        if (VelkMap* map = VelkMap::instance.get()) {
            map->WarpTotemBackPressed();
        }
    });
}

void VelkTotem::OnDestroy() {
    engine::Tweens::Kill(kOpeningTween);
}
