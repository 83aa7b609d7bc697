// Events built from definition text, as on `EventsFixture`, placed in the live map's events container when a
// test has loaded the map scene.
#pragma once

#include "overworld/VelkMap.h"
#include "tests/events/EventsFixture.h"

class MapEventsFixture : public EventsFixture {
protected:
    engine::GameObject* Container() override {
        if (VelkMap::instance && VelkMap::instance->eventsContainer) {
            return VelkMap::instance->eventsContainer.get();
        }
        return EventsFixture::Container();
    }
};
