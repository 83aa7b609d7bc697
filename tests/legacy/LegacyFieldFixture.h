// The older field run headless: the content pack, the field's fixture maps and scripts
// (tests/data/legacy-field) and a folder for clips a test writes; the field's scenes and templates, the
// legacy state of a new game placed on a fixture map, and joystick pushes by scripted fingers.
#pragma once

#include "content/species/MonsterDatabase.h"
#include "core/save/GameSavedContainer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/tables/EncounterBlocks.h"
#include "legacy/tables/MapCheckpoints.h"
#include "legacy/tables/Switches.h"
#include "overworld/OverworldTemplates.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <filesystem>
#include <string>

template <class Base> class LegacyFieldWorld : public Base {
protected:
    using Base::Base;

    void SetUp() override {
        Base::SetUp();
        LegacyStateFixture::PrepareState();
        clips_ = this->dataFolder() / "clips";
        std::filesystem::create_directories(clips_);
        engine::Resources::SetRoots(
            {VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR, std::string(VELK_TEST_DATA_DIR) + "/legacy-field", clips_});
        OverworldTemplates::Register();
        LegacyTemplates::Register();
        GameSavedContainer::Register();
        EncounterBlocks::Load();
        MapCheckpoints::Load();
        engine::Audio::recorder().ClearCalls();
        Core::battleEnemyParty.reset();
        Core::battlePlayerParty.reset();
    }

    void TearDown() override {
        Base::TearDown();
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    }

    // Loads "FieldScreen" on `map` with the player on (x, y) and runs the frame its start-up takes; with
    // `settle`, also the 1.05 s of the camera's zoom, during which the joystick does not appear.
    FieldScreenController& StartField(const std::string& map, int x, int y, const std::string& facing = "DOWN",
                                      bool settle = true) {
        Core::currentMapName = map;
        Core::currentPlayerX = x;
        Core::currentPlayerY = y;
        Core::currentPlayerDirection = facing;
        this->LoadScene(FieldScreenController::kScene);
        this->RunFrames(settle ? 65 : 1);
        return *FieldScreenController::instance;
    }

    // The fixture grass map with only the tile below the player shaking, and the player stepped into it: the
    // encounter has been rolled when this returns.
    FieldScreenController& StepIntoShakingGrass() {
        FieldScreenController& field = StartField("004-FIXTURE", 3, 6);
        for (const auto& grass : field.grassTilesList) {
            grass->stopShaking();
        }
        field.GrassSpot(3, 5)->startShaking();
        Push(0, -80);
        this->RunFrames(14);
        Release();
        this->RunFrames(1);
        return field;
    }

    // The screen point of the field's interface point (x, y) on the 1334 x 750 screen.
    static engine::Vector2 Screen(float x, float y) { return {667.0f + x, 375.0f + y}; }

    // The pointer (touch 0) pressed on the joystick area on the next frame, then pushed by (dx, dy) pixels the frame
    // after, and held there; `Release` lifts it.
    void Push(float dx, float dy) {
        const int next = this->frame() + 1;
        this->input().PointerDown(next, Screen(-300, -100));
        this->input().PointerMove(next + 1, Screen(-300 + dx, -100 + dy));
    }
    void Release() { this->input().PointerUp(this->frame() + 1, Screen(-300, -100)); }

    std::filesystem::path clips_;
};

using LegacyFieldFixture = LegacyFieldWorld<HeadlessFixture>;
