// The map scene with the screens it hosts: the map's world (MapWorld) plus the music player, the menu
// screens, the store, the legacy shop and the map's own screens, on a plain 21 x 12 map (id 950) whose
// player stands at (10, 5). Timing helpers count frames of 1/60 s.
#pragma once

#include "platform/VelkSteam.h"
#include "tests/overworld/MapWorld.h"

#include <functional>
#include <string>

class MenuHostingWorld : public MapWorld {
protected:
    explicit MenuHostingWorld(int width = 1334, int height = 750) : MapWorld(width, height) {}

    static constexpr int kMap = 950;

    void SetUp() override;

    // Draws map 950 (with `events`) and starts a new game on it; the loop has run one frame.
    void StartOnPlainMap(const std::string& events = "{}", int x = 10, int y = 5);

    // Frames of 1/60 s in `seconds`, rounded.
    static int Frames(float seconds);
    void RunSeconds(float seconds) { RunFrames(Frames(seconds)); }
    // Frames run until `done` holds (at most `limitSeconds`); -1 when it never does.
    int FramesUntil(const std::function<bool()>& done, float limitSeconds = 10);

    // Whether the field loop ran in the next frame: the premium counter follows a new diamond count only
    // while the loop runs with the top menu shown.
    bool LoopRunsNextFrame();
    // Whether a sound effect of that name was played since the last `ForgetSounds`.
    bool SoundPlayed(const std::string& name) const;
    int TimesPlayed(const std::string& name) const;
    void ForgetSounds();
    // The group alpha of the screen's child "Canvas"; -1 without one.
    static float CanvasAlpha(const engine::Ref<engine::GameObject>& screen);
    bool MapShown() { return map().gameObject().activeSelf(); }
    // One key tapped in the next frame, then `seconds` more for what it starts.
    void TapKey(engine::Key key, float seconds = 0) {
        input().TapKey(frame() + 1, key);
        RunFrames(1);
        RunSeconds(seconds);
    }
    // Where the desktop cursor sits; "(none)" without one.
    static std::string CursorAt() { return VelkSteam::currentCursorLocation.value_or("(none)"); }
    bool TopMenuShown() { return map().topMenuCanvas && map().topMenuCanvas->activeSelf(); }

private:
    bool drawn_ = false;
    std::string drawnEvents_;
};
