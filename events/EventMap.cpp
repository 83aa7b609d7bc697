/*
 * Gives the shared static map reference its one definition for the program.
 */
#include "events/EventMap.h"

engine::Ref<EventMap> EventMap::live;
