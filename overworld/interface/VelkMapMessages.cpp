#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

void VelkMap::DisplayTextMessage(const std::string& name, const std::string& message, const std::string& face,
                                 const std::string& faceSide) {
    LogNotBuiltYet("DisplayTextMessage");
}

void VelkMap::DisplayChoices(const std::string& firstOption, const std::string& secondOption) {
    LogNotBuiltYet("DisplayChoices");
}

void VelkMap::ChoiceFirstPressed() {
    LogNotBuiltYet("ChoiceFirstPressed");
}

void VelkMap::ChoiceSecondPressed() {
    LogNotBuiltYet("ChoiceSecondPressed");
}

void VelkMap::ShowNarration(const std::string& input) {
    LogNotBuiltYet("ShowNarration");
}

void VelkMap::StopNarration() {
    LogNotBuiltYet("StopNarration");
}

void VelkMap::SkipNarrationButtonPressed() {
    LogNotBuiltYet("SkipNarrationButtonPressed");
}

void VelkMap::TerminateIntroNarrationSequence() {
    LogNotBuiltYet("TerminateIntroNarrationSequence");
}

void VelkMap::UpdateTextMessageTouch() {
    LogNotBuiltYet("UpdateTextMessageTouch");
}

void VelkMap::UpdateTextMessageWriting() {
    LogNotBuiltYet("UpdateTextMessageWriting");
}

void VelkMap::UpdateNarrationBox() {
    LogNotBuiltYet("UpdateNarrationBox");
}

void VelkMap::UpdateDialogueChoicesCursor() {
    LogNotBuiltYet("UpdateDialogueChoicesCursor");
}

bool VelkMap::IsMessageBoxShown() const {
    return messageBox && messageBox->activeSelf();
}
