#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"

VelkEvent* VelkMap::eventForID(int eventID) const {
    return events.Get(eventID);
}

std::vector<int> VelkMap::eventIDAtPosition(int x, int y) const {
    LogNotBuiltYet("eventIDAtPosition");
    return {};
}

std::vector<VelkEvent*> VelkMap::eventAtPosition(int x, int y) const {
    LogNotBuiltYet("eventAtPosition");
    return {};
}

std::vector<VelkEvent*> VelkMap::eventAtPosition(int x, int y, bool ignorePlayer) const {
    LogNotBuiltYet("eventAtPosition");
    return {};
}

void VelkMap::ExecuteEvent(int id) {
    LogNotBuiltYet("ExecuteEvent");
}

void VelkMap::CheckForAutoEvents() {
    LogNotBuiltYet("CheckForAutoEvents");
}

void VelkMap::UpdateCurrentEventExecution() {
    LogNotBuiltYet("UpdateCurrentEventExecution");
}

void VelkMap::CheckForEventPageRequirements() {
    LogNotBuiltYet("CheckForEventPageRequirements");
}

void VelkMap::CheckForActionableEventsInFrontOfPlayer() {
    LogNotBuiltYet("CheckForActionableEventsInFrontOfPlayer");
}

void VelkMap::ActionButtonPressed() {
    LogNotBuiltYet("ActionButtonPressed");
}

void VelkMap::UpdateEventDepths() {
    LogNotBuiltYet("UpdateEventDepths");
}

void VelkMap::CheckForGrassClipping(VelkEvent* ev) {
    LogNotBuiltYet("CheckForGrassClipping");
}

void VelkMap::KillEvent(int eventID, bool permanently) {
    LogNotBuiltYet("KillEvent");
}
