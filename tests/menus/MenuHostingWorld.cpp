/*
 * Puts the menu-hosting screens on top of the map world and gives tests ways to start, advance and
 * observe them. Setup registers the templates before the start helper may generate a music player,
 * then that helper draws or reuses the plain map, starts the game and clears the recorded sounds.
 * The sound queries read the shared audio recorder, so they count from that clearing on. Timing
 * helpers turn seconds into whole frames.
 */
#include "tests/menus/MenuHostingWorld.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/MenuTemplates.h"
#include "platform/premium/VelkPremium.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <cmath>

void MenuHostingWorld::SetUp() {
    MapWorld::SetUp();
    MusicPlayerTemplate::Register();
    MenuTemplates::Register();
    VelkPremium::Register();
    GameStrings::SetupLanguage("ENGLISH");
}

void MenuHostingWorld::StartOnPlainMap(const std::string& events, int x, int y) {
    // Compiling a map and indexing the roots again is the slow part: a test that starts over on the same
    // map skips it.
    if (!drawn_ || events != drawnEvents_) {
        DrawMap(kMap, Source21x12(std::vector<std::string>(12, std::string(21, ','))), events);
        drawn_ = true;
        drawnEvents_ = events;
    }
    if (!MusicPlayer::instance) {
        MusicPlayer::Generate();
    }
    StartOn(kMap, x, y);
    ForgetSounds();
}

int MenuHostingWorld::Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * 60.0f));
}

int MenuHostingWorld::FramesUntil(const std::function<bool()>& done, float limitSeconds) {
    // The condition is tested before each frame, so one that already holds returns 0 without
    // running anything. With the default 10 s it is tested at frames 0 to 600.
    for (int frames = 0; frames <= Frames(limitSeconds); ++frames) {
        if (done()) {
            return frames;
        }
        RunFrames(1);
    }
    return -1;
}

bool MenuHostingWorld::LoopRunsNextFrame() {
    VelkSaveData& save = *VelkSaveData::current;
    // The changed count makes a stale label differ from the expected text. Each call leaves 7 more
    // diamonds in the save.
    save.diamonds += 7;
    RunFrames(1);
    return map().premiumLabel && map().premiumLabel->text() == std::to_string(save.diamonds);
}

int MenuHostingWorld::TimesPlayed(const std::string& name) const {
    const auto calls = engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
        // Compares only the part after the last slash, so a clip "a/b/tap" counts for the name
        // "tap".
        const std::size_t slash = call.clip.rfind('/');
        return (slash == std::string::npos ? call.clip : call.clip.substr(slash + 1)) == name;
    }));
}

bool MenuHostingWorld::SoundPlayed(const std::string& name) const {
    return TimesPlayed(name) > 0;
}

void MenuHostingWorld::ForgetSounds() {
    engine::Audio::recorder().ClearCalls();
}

float MenuHostingWorld::CanvasAlpha(const engine::Ref<engine::GameObject>& screen) {
    engine::Transform* canvas = screen ? screen->transform().Find("Canvas") : nullptr;
    auto* group = canvas ? canvas->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha() : -1;
}
