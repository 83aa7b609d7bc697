// The headless engine with the content pack, the effect templates, a live music player on the recording
// audio device, and a canvas with a front and a behind panel for effects, as the battle lays them out.
#pragma once

#include "effects/EffectTemplates.h"
#include "effects/player/SkillAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"

#include <string>
#include <vector>

class EffectFixture : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::Audio::SetDevice(nullptr);
        engine::Audio::recorder().ClearCalls();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        EffectTemplates::Register();
        canvas_ = &engine::Canvas::Create("Canvas");
        behind_ = Panel("BottomEffects");
        front_ = Panel("TopEffects");
    }
    void TearDown() override {
        VelkCache::ClearFrameAnimationCache();
        HeadlessFixture::TearDown();
    }

    // An effect object in the front panel on the canvas back-end, its behind layer the bottom panel.
    SkillAnimation& CanvasEffect() {
        engine::GameObject* object = engine::Templates::Instantiate(SkillAnimation::kTemplate, front_);
        auto* effect = object->GetComponent<SkillAnimation>();
        effect->useCanvas = true;
        effect->behindTransform = behind_;
        return *effect;
    }
    // An effect object at the scene root on the widget or sprite-renderer back-end.
    SkillAnimation& Effect(bool widgets) {
        engine::GameObject* object = engine::Templates::Instantiate(SkillAnimation::kTemplate);
        auto* effect = object->GetComponent<SkillAnimation>();
        effect->useWidgets = widgets;
        return *effect;
    }

    // Clip names played so far, in order.
    static std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const engine::AudioCall& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
            clips.push_back(call.clip);
        }
        return clips;
    }

    engine::Transform* front_ = nullptr;
    engine::Transform* behind_ = nullptr;

private:
    engine::Transform* Panel(const std::string& name) {
        engine::GameObject* panel = engine::GameObject::Create(name, &canvas_->transform());
        panel->AddComponent<engine::RectTransform>();
        return &panel->transform();
    }

    engine::Canvas* canvas_ = nullptr;
};
