// Map 234 loaded headless with the intro narration running on it, as the map leaves things just before the
// narration ends, for the scene after the narration.
#pragma once

#include "engine/core/Templates.h"
#include "events/cutscenes/IntroNarration.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "tests/overworld/MapEventsFixture.h"

class PresentDayFixture : public MapEventsFixture {
protected:
    void SetUp() override {
        MapEventsFixture::SetUp();
        // The intro's own map, which has no door at event 1.
        VelkSaveData::current->mapID = 234;
        OverworldTemplates::Register();
        LoadScene(VelkMap::kSceneName);
        RunFrames(2);
        map_ = VelkMap::instance.get();
        ASSERT_TRUE(map_);
        engine::GameObject* narration =
            engine::Templates::Instantiate(IntroNarration::kTemplate, &map_->mapUIRoot->transform());
        map_->introNarration = engine::Ref<IntroNarration>(narration->GetComponent<IntroNarration>());
        // As the load of map 234 leaves the camera.
        map_->cameraLocked = false;
        map_->mapZoomed = false;
        RunFrames(60);
        ASSERT_TRUE(IntroNarration::main);
    }

    VelkMap* map_ = nullptr;
};
