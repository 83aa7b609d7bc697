/*
 * Drops each report: the body is empty and reads neither argument.
 */
#include "services/util/CustomEvents.h"

void CustomEvents::Report(const std::string& eventName, const Data* eventData) {}
