/*
 * Turns the edition flag into the values the screens need, asking Edition::IsDesktop afresh on
 * each call. Pressed is the exception: it passes on the key states without looking at the edition.
 */
#include "battle/BattleNavigation.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

bool BattleNavigation::DesktopRules() {
    return Edition::IsDesktop();
}

bool BattleNavigation::ConfirmPressed() {
    return Edition::IsDesktop() && (VelkSteam::PressedActionButton() || VelkSteam::PressedCancelButton());
}

BattleNavigation::Presses BattleNavigation::Pressed() {
    return {VelkSteam::JustPressedRight(), VelkSteam::JustPressedLeft(), VelkSteam::PressedActionButton(),
            VelkSteam::PressedCancelButton()};
}

std::string BattleNavigation::AnimationFolder(const char* name) {
    // For "x" this gives "ANIMATIONS-hd/x" on the desktop, while SharpName puts the mark at the
    // end: "x-hd".
    return std::string(Edition::IsDesktop() ? "ANIMATIONS-hd/" : "ANIMATIONS/") + name;
}

std::string BattleNavigation::SharpName(const char* name) {
    return std::string(name) + (Edition::IsDesktop() ? "-hd" : "");
}

void BattleNavigation::FitMonsterPicture(engine::Image& picture) {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (auto* rect = picture.GetComponent<engine::RectTransform>()) {
        // Scales the current size, so it must run once per SetNativeSize: 300 becomes 198, and a
        // second call would make it about 131.
        rect->SetSizeDelta(rect->sizeDelta() * 0.66f);
    }
}
