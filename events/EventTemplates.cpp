/*
 * Gathers the Register calls of the event and cut-scene classes, so start-up needs just one. A new
 * class of this kind must be added to the list to be registered with them.
 */
#include "events/EventTemplates.h"

#include "events/VelkEvent.h"
#include "events/cutscenes/FlashbackDisplay.h"
#include "events/cutscenes/IntroNarration.h"
#include "events/cutscenes/RocketPunchScene.h"
#include "events/cutscenes/UlzarsDream.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "events/volleyball/VolleyballScene.h"

void EventTemplates::Register() {
    VelkEvent::Register();
    VelkTrainerOpening::Register();
    IntroNarration::Register();
    FlashbackDisplay::Register();
    UlzarsDream::Register();
    RocketPunchScene::Register();
    VolleyballScene::Register();
}
