/*
 * Runs the language screen from its buttons and, in the desktop edition, from keys. Both ways of
 * choosing end in LanguageButtonPressed, which sets the language and hands the index to
 * CursorOnLanguageButton. Start calls the latter directly, so opening the screen places the cursor
 * without a sound or a new setup. Once ExitButtonPressed sets leavingScene, cursor, buttons and
 * keys no longer react.
 */
#include "services/text/VelkLanguageSelector.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/util/ServiceHooks.h"

#include <algorithm>

namespace {

constexpr engine::Vector3 kCursorOnButton{-90.0f, 25.0f, 10.0f};
constexpr float kBounce = 20.0f;
constexpr float kBounceSeconds = 0.7f;
constexpr int kSelectChannel = 2;

} // namespace

bool VelkLanguageSelector::IsButtonIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < languages.size() &&
           static_cast<std::size_t>(index) < languageButtons.size();
}

void VelkLanguageSelector::Start() {
    GlobalTextLabelLocalizer::CheckForLocalizableObjects();
    // A language missing from the list puts the cursor on button 0; the language itself stays as
    // it is.
    const auto current = std::find(languages.begin(), languages.end(), GameStrings::currentLanguage);
    CursorOnLanguageButton(current == languages.end() ? 0 : static_cast<int>(current - languages.begin()));
}

void VelkLanguageSelector::CursorOnLanguageButton(int index) {
    if (leavingScene) {
        return;
    }
    if (!IsButtonIndex(index) || !cursor || !languageButtons[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("[VelkLanguageSelector] - no language button " + std::to_string(index));
        return;
    }
    // The old bounce must end first, or it would go on moving the cursor beside the new one.
    engine::Tweens::Kill(kCursorTween);
    engine::Transform& moved = *cursor;
    moved.SetParent(languageButtons[static_cast<std::size_t>(index)].get(), false);
    moved.gameObject().SetActive(true);
    moved.SetLocalPosition(kCursorOnButton);
    moved.SetLocalScale(engine::Vector3::One());
    // The two relative moves cancel out, from x -90 to -70 and back to -90, so endless loops do
    // not drift.
    engine::Tweens::NewSequence()
        ->Append(engine::TransformTweens::LocalMoveX(moved, kBounce, kBounceSeconds, true)->SetRelative())
        ->Append(engine::TransformTweens::LocalMoveX(moved, -kBounce, kBounceSeconds, true)->SetRelative())
        ->SetLoops(engine::Tween::kEndless)
        ->SetId(kCursorTween);
    // Lets the keys go on from the button last reached, also when it was pressed with the pointer.
    if (ServiceHooks::Ask(ServiceHooks::desktopEdition)) {
        steamSlotIndex = index;
    }
}

void VelkLanguageSelector::LanguageButtonPressed(int index) {
    if (leavingScene || !IsButtonIndex(index)) {
        return;
    }
    GameStrings::SetupLanguage(languages[static_cast<std::size_t>(index)]);
    CursorOnLanguageButton(index);
    if (MusicPlayer* player = MusicPlayer::instance.get()) {
        player->PlaySoundEffect("Select", kSelectChannel);
    }
}

void VelkLanguageSelector::Update() {
    // Counts down in both editions, hence ahead of the desktop check, and may run below zero.
    exitLockTimer -= engine::Time::deltaTime();
    if (!ServiceHooks::Ask(ServiceHooks::desktopEdition) || leavingScene) {
        return;
    }
    // The cursor stops at both ends rather than wrapping around.
    if (ServiceHooks::Ask(ServiceHooks::justPressedRight)) {
        // From the last of six, 5 becomes 6, fails the range test and is set back to 5 with no
        // language chosen; cancel is still looked at in that frame.
        ++steamSlotIndex;
        if (steamSlotIndex < static_cast<std::int32_t>(languages.size())) {
            LanguageButtonPressed(steamSlotIndex);
            return;
        }
        steamSlotIndex = static_cast<std::int32_t>(languages.size()) - 1;
    } else if (ServiceHooks::Ask(ServiceHooks::justPressedLeft)) {
        const std::int32_t moved = steamSlotIndex - 1;
        steamSlotIndex = std::max(moved, 0);
        if (moved >= 0) {
            LanguageButtonPressed(steamSlotIndex);
            return;
        }
    }
    if (ServiceHooks::Ask(ServiceHooks::pressedCancel)) {
        ExitButtonPressed();
    }
}

void VelkLanguageSelector::ExitButtonPressed() {
    if (leavingScene || exitLockTimer > 0.0f) {
        return;
    }
    leavingScene = true;
    engine::GameObject::Destroy(&gameObject());
}

// Without this a copied screen would move the original's cursor and put it on the original's
// buttons.
void VelkLanguageSelector::RemapAfterCopy(const engine::CloneMap& map) {
    map.Remap(cursor);
    for (auto& button : languageButtons) {
        map.Remap(button);
    }
}
