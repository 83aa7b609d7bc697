// A headless game as the executable sets it up (service hooks, every template and scene, the whole content
// load), a scripted remote configuration whose earlier-run values a test chooses, and helpers to boot from
// the start-up scene, tap on canvas elements as a player would and read the stored game.
#pragma once

#include "core/save/VelkSaveData.h"
#include "engine/core/Ref.h"
#include "engine/log/LogCapture.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/ui/RectTransform.h"
#include "frontend/starter/VelkStarter.h"
#include "frontend/title/VelkTitle.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class FrontendFixture : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    void SetUp() override;
    void TearDown() override;

    // Remote values as the last run left them on the device (the start-up never waits for a fetch).
    static void RemoteValues(std::string_view document);
    // Runs the start-up scene until the title has started; the clock then stands at the title's 0 s.
    VelkTitle& BootToTitle();
    // Loads the title scene directly (as the credits or the cloud scene do) and lets it start.
    VelkTitle& LoadTitle();
    void RunSeconds(float seconds);
    // Taps the middle of `element` on screen in the next frame, and runs that frame and the release.
    void Tap(const engine::Component& element);
    template <class T> void Tap(const engine::Ref<T>& element) { Tap(*element); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& ref) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return Shown(ref.get());
        } else {
            return ref && Shown(&ref->gameObject());
        }
    }
    // Taps through the title to the no-data box, opens the new-game box, picks the gender and types the name.
    void FillNewGame(VelkTitle& title, bool male, const std::string& name);
    // Waits for the starters to show on the open starter screen, touches BLIZO and answers yes.
    void ChooseBlizo(VelkStarter& starter);
    // The game in play holds one unit, a level-6 BLIZO seen and captured, and the choice was reported once.
    void ExpectOnlyBlizoTaken() const;
    // A stored game made as a player's would be: name, body, pet, counters, play time, captures.
    static std::shared_ptr<VelkSaveData> StoreGame(const std::string& name, int playtime = 0);

    // The platform flags and the live game as a fresh process has them.
    void ResetGameFlags();

    engine::LogCapture log;
    engine::ScriptedRemoteConfig* remote = nullptr;
    // What the starter screen reported to the analytics hook.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> reports;

private:
    std::function<void(const std::string&, const std::map<std::string, std::string>&)> defaultReport_;
};
