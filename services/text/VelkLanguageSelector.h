// The language screen: six language buttons, a bouncing cursor on the current one, an exit button that
// works after a short lock, and left, right and cancel navigation in the desktop edition.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class VelkLanguageSelector : public engine::Behaviour<VelkLanguageSelector> {
public:
    // The cursor's bounce; other screens' navigation cursors share the id.
    static constexpr const char* kCursorTween = "CURSOR_MOVE";
    static constexpr float kExitLockSeconds = 1.5f;

    engine::Ref<engine::Transform> cursor;
    std::array<engine::Ref<engine::Transform>, 6> languageButtons;
    // Entry i belongs to button i.
    std::vector<std::string> languages = {"ENGLISH", "GERMAN", "FRENCH", "SPANISH", "CHINESE", "KOREAN"};
    std::int32_t steamSlotIndex = 0;
    float exitLockTimer = kExitLockSeconds;
    bool leavingScene = false;

    // Moves the cursor onto button `index` and starts its bounce.
    void CursorOnLanguageButton(int index);
    // Chooses language `index`: sets it up (stored, and reloaded when it changed), moves the cursor there
    // and plays the selection sound.
    void LanguageButtonPressed(int index);
    // Closes the screen once the exit lock has run out.
    void ExitButtonPressed();

    void Start() override;
    void Update() override;
    void RemapAfterCopy(const engine::CloneMap& map) override;

private:
    bool IsButtonIndex(int index) const;
};
