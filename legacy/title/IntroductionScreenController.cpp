/*
 * Plays the introduction as a chain of states kept in three flags, with Update taking one branch
 * per frame: typing a line, waiting for a tap, fading to black, and a pause before the field
 * loads. The label itself records the progress, since the length of its text tells how much of
 * expectedLine has been typed. One timer serves both the typing and the pause.
 */
#include "legacy/title/IntroductionScreenController.h"

#include "battle/BattleScreens.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTweens.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

// Where the UTF-8 character that starts at `from` ends, so a line typed in any language never shows half
// a character.
std::size_t NextCharacterEnd(const std::string& text, std::size_t from) {
    // For "é", bytes C3 A9, a start at 0 gives 2: A9 has the top bits 10 and is stepped over.
    std::size_t end = from + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end;
}

void Build() {
    engine::GameObject& root = FrontScreens::Root("IntroductionScreen");
    auto* intro = root.AddComponent<IntroductionScreenController>();
    engine::WidgetLabel& label = LegacyWidgets::Label("Label", root.transform(), {0, 0, 0}, {1100, 300}, 36, 2);
    label.SetWrap(true);
    intro->label = &label;
    engine::WidgetSprite& black = FrontScreens::Fader(root.transform());
    // Fader returns the sprite hidden, and Update only changes its alpha.
    black.gameObject().SetActive(true);
    intro->black = &black;
}

} // namespace

void IntroductionScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void IntroductionScreenController::Start() {
    if (label) {
        label->SetText("");
    }
    expectedLine = Core::getLine(kTable, textIndex);
}

void IntroductionScreenController::Update() {
    timer += engine::Time::deltaTime();
    // readyForNext stays true once the last line is tapped away, so the two fade states have to be
    // tested before it.
    if (waitingAfterFade) {
        if (timer >= kWaitAfterFade) {
            waitingAfterFade = false;
            engine::SceneManager::LoadScene("FieldScreen");
        }
    } else if (fadingToWorld) {
        // The pause is counted from alpha 0.9, so the timer starts over here.
        if (!black || black->color().a >= kBlackEnough) {
            timer = 0;
            fadingToWorld = false;
            waitingAfterFade = true;
        }
    } else if (readyForNext) {
        if (!BattleScreens::PointerReleased()) {
            return;
        }
        ++textIndex;
        if (label) {
            label->SetText("");
        }
        if (textIndex > kLastLine) {
            fadingToWorld = true;
            if (black) {
                engine::ColorTweens::Alpha(*black, 1.0f, kFadeSeconds);
            }
        } else {
            expectedLine = Core::getLine(kTable, textIndex);
            readyForNext = false;
        }
    } else if (timer >= kTypingSeconds) {
        timer = 0;
        if (!label) {
            return;
        }
        const std::string& shown = label->text();
        if (shown.size() < expectedLine.size()) {
            label->SetText(expectedLine.substr(0, NextCharacterEnd(expectedLine, shown.size())));
        }
        if (label->text().size() >= expectedLine.size()) {
            readyForNext = true;
        }
    }
}
