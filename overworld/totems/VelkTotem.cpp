/*
 * Drives the screen through timed sequences, with sceneLocked as the gate that the press handlers
 * check first. Start plays the opening and wires the unlocked totems; a press stores a copy of the
 * totem in totemToUse, and the yes handler fades out and travels with it later, while the no
 * handler clears it. The lock taken by yes or back is not released here, because the map takes
 * over from there.
 */
#include "overworld/totems/VelkTotem.h"

#include "effects/decorations/ElasticUI.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "overworld/totems/TotemTravel.h"
#include "platform/KeyCursor.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

constexpr float kUnlockSeconds = 1.9f;
constexpr float kFadeSeconds = 2.0f;
constexpr float kLeaveSeconds = 2.2f;
constexpr float kPopSpacing = 0.15f;
constexpr float kPopUpClosedSeconds = 0.6f;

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
    // Callbacks on these timelines capture this, so the timeline has to be bound to the screen and
    // end with it.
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
    // Input opens while the clouds still move: they start at 1.5 s, and the back pair ends at 4.0
    // s, the front pair at 6.0 s.
    opening->InsertCallback(kUnlockSeconds, [this] {
        sceneLocked = false;
        KeysOnUnlock();
    });

    // The button's position doubles as the totem id, while the names count from 1: totem 0 shows
    // string 1. The switches are read once here, so one turned on later does not change an open
    // screen.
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
        // Content x is 0 at the left end and 1334 - 1980 = -646 at the right end. At 0 the right
        // hint shows, at -300 both, at -646 the left one.
        const float x = scrollContent->transform().localPosition().x;
        SetActive(leftArrow, x < -15);
        SetActive(rightArrow, x > -615);
    }
    UpdateSteamNavigation();
}

std::vector<engine::Transform*> VelkTotem::PopUpParts() const {
    return {confirmTotem.get(), confirmBox.get(), confirmYes.get(), confirmNo.get()};
}

void VelkTotem::TotemPressed(int index) {
    if (sceneLocked) {
        return;
    }
    MenuSounds::Play("OLD-CURSOR", 2);
    // Stops pops still running from an earlier opening or closing, which would fight over the
    // scales set below.
    engine::Tweens::Kill(kPopTween);
    const Totems::TotemEntry* totem = Totems::Get(index);
    totemToUse = totem ? std::optional<Totems::TotemEntry>(*totem) : std::nullopt;
    // totemToUse must be set by now, as the desktop path goes straight into ConfirmYesPressed.
    if (KeysConfirmAtOnce()) {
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
        // The delay grows even for a missing part, so the others keep their times.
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
    // The pop-up closes before the fade (a key press travels without one).
    float fadeAt = 0;
    if (confirmationScreen && confirmationScreen->activeSelf()) {
        PopPartsIn();
        leaving->InsertCallback(kPopUpClosedSeconds, [this] { SetActive(confirmationScreen, false); });
        fadeAt = kPopUpClosedSeconds;
    }
    if (solidLayer) {
        leaving->Insert(fadeAt, engine::ColorTweens::Alpha(*solidLayer, 1, kFadeSeconds));
    }
    // totemToUse is read when this fires; the lock keeps the press handlers from changing it in
    // between.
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
    // Hiding and unlocking happen together, so the handlers ignore presses while the parts close.
    closing->InsertCallback(kPopUpClosedSeconds, [this] {
        SetActive(confirmationScreen, false);
        sceneLocked = false;
    });
}

void VelkTotem::BackButtonPressed() {
    // Without a map nothing could answer, so the press leaves before it locks the screen.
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
    // The fade ends at 2.0 s, 0.2 s before this. The map is looked up again, as it may have gone
    // meanwhile.
    leaving->InsertCallback(kLeaveSeconds, [] {
        if (VelkMap* map = VelkMap::instance.get()) {
            map->WarpTotemBackPressed();
        }
    });
}

void VelkTotem::OnDestroy() {
    // The opening's callback reaches into this screen, so it must not outlive it.
    engine::Tweens::Kill(kOpeningTween);
}
