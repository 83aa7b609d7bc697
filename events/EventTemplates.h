// Registers the templates of the events folder: the map event, the trainer opening, the narration, the
// flashback display, the dream slideshow and the rocket-punch cut-in. The start-up registry calls it once.
#pragma once

class EventTemplates {
public:
    EventTemplates() = delete;
    static void Register();
};
