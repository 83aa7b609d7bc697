/*
 * Runs the healing centre as a sequence of phases held in flags: welcome, choice, then healing and
 * farewell, or farewell alone. Load fills the three lists before Start shows the first line.
 * Presses advance the current list, except while the choices are up, when the buttons decide
 * through Begin. After the farewell the view slides out, and the end of that closing restores the
 * map music and tells the field.
 */
#include "legacy/interiors/InteriorHealingController.h"

#include "core/model/Party.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/PrimaryPointer.h"
#include "legacy/state/Core.h"
#include "services/music/MusicPlayer.h"

void InteriorHealingController::Load(int interiorId) {
    id = interiorId;
    interiorData = view.Open(id);
    welcomeMessages = Interiors::List(interiorData, "WELCOME-MESSAGES");
    healingMessages = Interiors::List(interiorData, "HEALING-MESSAGES");
    farewellMessages = Interiors::List(interiorData, "FAREWELL-MESSAGES");
}

void InteriorHealingController::Start() {
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PauseMapBGM();
        MusicPlayer::instance->PlaySpecialBGM(kMusic);
    }
    view.SlideIn(400.0f);
    showCurrentMessage();
}

void InteriorHealingController::showCurrentMessage() {
    // The order of the tests decides which list wins when more than one flag is set, so a phase
    // has to clear its flag before the next one begins.
    const std::vector<std::string>* list = welcoming ? &welcomeMessages
                                           : healing ? &healingMessages
                                           : leaving ? &farewellMessages
                                                     : nullptr;
    if (!list) {
        return;
    }
    view.ShowMessage(messageIndex < static_cast<int>(list->size()) ? (*list)[messageIndex] : "");
    // The choices come up together with the last welcome line, without another press. With a
    // single welcome line that is already in Start, and an empty list gets there too, because 0 >=
    // -1.
    if (welcoming && messageIndex >= static_cast<int>(list->size()) - 1) {
        welcoming = false;
        ShowChoices(true);
    }
}

void InteriorHealingController::Update() {
    if (PrimaryPointer::Pressed() && !showingChoices) {
        const std::vector<std::string>& list = welcoming ? welcomeMessages
                                               : healing ? healingMessages
                                                         : farewellMessages;
        if (messageIndex < static_cast<int>(list.size()) - 1) {
            ++messageIndex;
            showCurrentMessage();
        } else if (leaving) {
            leaving = false;
            view.SlideOut(600.0f);
        } else if (healing) {
            healing = false;
            Begin(leaving);
        }
    }
    // True on one frame only, so the music is switched back and the field told a single time.
    if (view.StepClosing(engine::Time::deltaTime())) {
        if (MusicPlayer::instance) {
            MusicPlayer::instance->StopSpecialBGM();
            MusicPlayer::instance->ResumeMapBGM();
        }
        if (FieldScreenController::instance) {
            FieldScreenController::instance->InteriorFinished();
        }
    }
}

void InteriorHealingController::ShowChoices(bool shown) {
    showingChoices = shown;
    if (choiceBox) {
        choiceBox->SetActive(shown);
    }
}

// Takes the flag by reference so that one routine can start either phase. The index and flag are
// set before the line is shown, because showCurrentMessage reads both.
void InteriorHealingController::Begin(bool& phase) {
    ShowChoices(false);
    messageIndex = 0;
    phase = true;
    showCurrentMessage();
}

// The party is restored at the press, before the healing lines are read.
void InteriorHealingController::healPressed() {
    Core::playerParty.restoreAllUnits();
    Begin(healing);
}

void InteriorHealingController::hatcheryPressed() {
    ShowChoices(false);
    gameObject().SetActive(false);
    // The storage box calls the centre back when it closes.
    HatcheryScreenController::interiorWaitingForHatchery = engine::Ref<engine::Component>(this);
    if (engine::GameObject* hatchery = engine::Templates::Instantiate("HatcheryContainer")) {
        Core::PushContainer(hatchery);
    }
}

void InteriorHealingController::leavePressed() {
    Begin(leaving);
}

// Undoes hatcheryPressed: the centre comes back at the choice, with no phase flag set and the last
// welcome line still in the box.
void InteriorHealingController::returnedFromHatchery() {
    gameObject().SetActive(true);
    ShowChoices(true);
}
