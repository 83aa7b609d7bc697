// A headless world with a new game and the events' templates, where tests build map events straight from
// definition text. The events see the live map when a test has one (a map scene, or the stand-in
// `RecordingEventMap`), otherwise none.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "events/EventMap.h"
#include "events/EventTemplates.h"
#include "events/VelkEvent.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"

#include <gtest/gtest.h>
#include <string>

class EventsFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        EventTemplates::Register();
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }

    static engine::Json Parse(const std::string& text) {
        auto parsed = engine::Json::Parse(text);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return parsed.value;
    }

    // An event of `id` from a definition, with its best page loaded, as the map creates it.
    VelkEvent* MakeEvent(int id, const std::string& definition) {
        const engine::Json data = Parse(definition);
        engine::GameObject* object = engine::Templates::Instantiate(VelkEvent::kTemplate);
        auto* ev = object->GetComponent<VelkEvent>();
        ev->Load(id, &data, Container(), EventMap::live.get());
        ev->LoadEventPage(ev->BestAvailableEventPage());
        return ev;
    }

    // A one-page event standing at (x, y) with the given body and script.
    VelkEvent* MakeEventWithScript(int id, const std::string& body, const std::string& commands) {
        return MakeEvent(id,
                         R"({"X": 3, "Y": 4, "NAME": "NPC", "PAGES": [{"BODY": ")" + body +
                             R"(", "TRIGGER": "ACTION", "VISIBLE": true, "DEFAULT-DIRECTION": "DOWN", "COMMANDS": )" +
                             commands + "}]}");
    }

    // Where new events are placed: a container of the test's own (made again after a scene load); a test on
    // a map scene places them in the map's.
    virtual engine::GameObject* Container() {
        if (!container_) {
            container_ = engine::Ref<engine::GameObject>(engine::GameObject::Create("Events"));
        }
        return container_.get();
    }

    engine::Ref<engine::GameObject> container_;
};
