// The menu device's save box: on phones and tablets Yes saves at once, No closes and the cloud button
// saves and leaves for the cloud scene; on the desktop Save and Load each ask once more, and a confirmed
// load replaces the live game with the stored one and reloads the map. The online entry window saves and
// fades to a solid layer before the lobby loads. These are the only places where the device writes the
// save or leaves the map scene.
#include "core/cloud/VelkCloud.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/KeyCursor.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

namespace {

using ZarnPadMotion::Hide;
using ZarnPadMotion::SetText;

// These index lines in the kTexts table; the failure message comes from a table of its own, so its
// two constants belong together.
constexpr int kQuestionLine = 52;
constexpr int kSavedLine = 55;
constexpr int kConfirmLoadLine = 56;
constexpr int kConfirmSaveLine = 60;
constexpr const char* kFailureTexts = "pc-version/settings";
constexpr int kFailureLine = 16;
constexpr float kShrinkSeconds = 0.15f;
constexpr float kLobbyFadeSeconds = 1;
// Counted from the same start as the fade, which ends at 1 second, so the layer stays solid for
// 0.4 seconds before the scene changes.
constexpr float kLobbyAt = 1.4f;

// An unset element becomes null, which the loops and SetScale skip, so a layout may lack some
// buttons.
engine::Transform* TransformOf(const engine::Ref<engine::RectTransform>& element) {
    return element ? &element->transform() : nullptr;
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& element) {
    return element ? &element->transform() : nullptr;
}

void SetScale(engine::Transform* element, float scale) {
    if (element) {
        element->SetLocalScale({scale, scale, scale});
    }
}

// The delayed placement is cancelled as well as the cursor cleared; otherwise a press within the
// first half second would see the cursor come back over a closing box.
void DesktopCursorOff() {
    KeyCursor::CancelPlacement(VelkZarnPad::kSpawnCursorId);
    KeyCursor::Clear();
}

} // namespace

void VelkZarnPad::SaveButtonPressed() {
    // The lock is set once a scene change is under way, so the box cannot open over it.
    if (sceneLocked) {
        return;
    }
    MenuSounds::Play("OLD-SELECT", 0);
    KeyCursor::Clear();
    // The box opens afresh: an earlier save's closing timeline must not close it.
    engine::Tweens::Kill(kSaveStuffId);
    ZarnPadMotion::Show(saveBox);
    SetText(saveBoxLabel, GameStrings::Get(kTexts, kQuestionLine));
    ZarnPadMotion::Show(saveYes);
    ZarnPadMotion::Show(saveNo);
    ZarnPadMotion::Show(cloudButton, OffersCloud());
    // The confirm pair may still be showing from an earlier Save or Load, so the box returns to
    // its first question.
    Hide(dataYes);
    Hide(dataNo);
    if (saveWindow) {
        engine::Transform& window = saveWindow->transform();
        // Starts with no width and a tenth of its height, so it widens as a thin line in 0.15
        // seconds and then unfolds in the next 0.15.
        window.SetLocalScale({0, 0.1f, 1});
        auto open = engine::Tweens::NewSequence();
        open->SetTarget(window);
        open->Append(engine::TransformTweens::ScaleX(window, 1, 0.15f));
        open->Append(engine::TransformTweens::ScaleY(window, 1, 0.15f));
    }
    // The buttons start at 0.1, 0.2 and 0.3 seconds, each swelling to 1.1 and settling at 1 after
    // 0.4 seconds. The time advances for an absent button too, so the others keep their moments.
    float at = 0.1f;
    for (engine::Transform* button : {TransformOf(saveYes), TransformOf(saveNo), TransformOf(cloudButton)}) {
        if (button) {
            button->SetLocalScale({0, 0, 0});
            auto pop = engine::Tweens::NewSequence();
            pop->SetTarget(*button);
            pop->Insert(at, engine::TransformTweens::Scale(*button, 1.1f, 0.25f));
            pop->Insert(at + 0.25f, engine::TransformTweens::Scale(*button, 1, 0.15f));
        }
        at += 0.1f;
    }
    PlaceCursorLater(kSpawnCursorId, 0.5f, "zarnpad_data_save");
}

// With tile set, the map first gets to record its state for the save. False covers both a missing
// save and one that could not be stored.
bool VelkZarnPad::WriteSave(bool tile) {
    if (tile && VelkMap::instance) {
        VelkMap::instance->SavingFromZarnPad();
    }
    return VelkSaveData::current && VelkSaveData::current->PerformDataSave().stored;
}

void VelkZarnPad::ShowSaveOutcome(bool saved) {
    if (saved) {
        MenuSounds::Play("SAVE", 1);
        SetText(saveBoxLabel, GameStrings::Get(kTexts, kSavedLine));
    } else {
        MenuSounds::Play("OLD-ERROR", 1);
        SetText(saveBoxLabel, GameStrings::Get(kFailureTexts, kFailureLine));
    }
}

// The first group shrinks at once and the second 0.15 seconds later; the window follows at
// windowAt and the box is hidden at hideAt. The id lets SaveButtonPressed stop this timeline when
// the box is opened again. The exit button returns only with showExit, for callers that hid it.
void VelkZarnPad::CloseSaveBoxLater(std::vector<engine::Transform*> first, std::vector<engine::Transform*> second,
                                    float windowAt, float hideAt, bool showExit) {
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject())->SetId(kSaveStuffId);
    for (const auto& [at, group] : {std::pair{0.0f, first}, std::pair{kShrinkSeconds, second}}) {
        for (engine::Transform* element : group) {
            if (element) {
                close->Insert(at, engine::TransformTweens::Scale(*element, 0, kShrinkSeconds));
            }
        }
    }
    if (saveWindow) {
        close->Insert(windowAt, engine::TransformTweens::Scale(saveWindow->transform(), 0, kShrinkSeconds));
    }
    const engine::Ref<VelkZarnPad> self(this);
    close->InsertCallback(hideAt, [self, showExit] {
        // The callback fires later, so it checks that the device still exists before touching its
        // elements.
        if (!self) {
            return;
        }
        Hide(self->saveBox);
        if (showExit) {
            ZarnPadMotion::Show(self->exitButton);
        }
        // A placement still waiting would move the cursor back into the hidden box after
        // SaveCursorHome.
        KeyCursor::CancelPlacement(kSpawnCursorId);
        self->SaveCursorHome();
    });
}

void VelkZarnPad::SaveYesPressed() {
    DesktopCursorOff();
    // The buttons shrink away at once while the window stays for 5 seconds, leaving the outcome
    // readable before the box is hidden at 5.5.
    CloseSaveBoxLater({TransformOf(saveYes)}, {TransformOf(saveNo), TransformOf(cloudButton)}, 5.0f, 5.5f, false);
    ShowSaveOutcome(WriteSave(true));
}

void VelkZarnPad::SaveNoPressed() {
    DesktopCursorOff();
    // The second group finishes at 0.15 + 0.15 = 0.3 seconds, which is when the window starts to
    // shrink.
    CloseSaveBoxLater({TransformOf(saveNo)}, {TransformOf(saveYes), TransformOf(cloudButton)}, 0.3f, 0.5f, false);
    MenuSounds::Play("Back", 0);
}

// Only asks the question; the writing waits for DataConfirmYes, which reads confirmToSave to tell
// a save from a load.
void VelkZarnPad::SavePressed() {
    MenuSounds::Play("OLD-CURSOR", 0);
    confirmToSave = true;
    SetText(saveBoxLabel, GameStrings::Get(kTexts, kConfirmSaveLine));
    for (const auto* shown : {&dataYes, &dataNo}) {
        ZarnPadMotion::Show(*shown);
        // An earlier close shrank these buttons to 0, so showing them alone would leave them
        // invisible.
        SetScale(TransformOf(*shown), 1);
    }
    Hide(saveYes);
    Hide(saveNo);
    Hide(cloudButton);
    // The opening may still have its cursor placement pending, and that would pull the cursor off
    // the confirm buttons.
    KeyCursor::CancelPlacement(kSpawnCursorId);
    PlaceCursor("zarnpad_data_save_yes", -115, 0);
}

void VelkZarnPad::LoadPressed() {
    // Borrows the whole change of buttons from the save question, then overrides the flag, the
    // text and the cursor. The call must come first, since it sets all three for saving.
    SavePressed();
    confirmToSave = false;
    SetText(saveBoxLabel, GameStrings::Get(kTexts, kConfirmLoadLine));
    // A load is offered with No focused.
    PlaceCursor("zarnpad_data_load_no", -115, 0);
}

void VelkZarnPad::DataConfirmYes() {
    if (sceneLocked) {
        return;
    }
    DesktopCursorOff();
    if (confirmToSave) {
        // Hidden while the outcome shows; the closing timeline brings it back, as showExit is
        // true.
        Hide(exitButton);
        const bool saved = WriteSave(true);
        // A success closes the window after 2 seconds and the box at 2.2; a failure stays until
        // 4.5 and 4.7, giving more time to read it.
        const float d = saved ? 2.0f : 4.5f;
        CloseSaveBoxLater({TransformOf(dataYes)}, {TransformOf(dataNo)}, d, d + 0.2f, true);
        ShowSaveOutcome(saved);
        return;
    }
    if (VelkSaveData::CheckSaveDataExists()) {
        // The live save is replaced only once a stored one has been read; if there is none or
        // reading gives null, the game goes on unchanged and the error close below runs.
        if (std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData()) {
            ZarnPadMotion::Show(darkScreen);
            sceneLocked = true;
            MenuSounds::Play("SAVE", 0);
            // Swapped in before the scene loads, so the reloaded map finds the stored game as the
            // current one.
            VelkSaveData::current = std::move(stored);
            engine::SceneManager::LoadScene(VelkMap::SceneName());
            return;
        }
    }
    MenuSounds::Play("OLD-ERROR", 0);
    Hide(exitButton);
    CloseSaveBoxLater({TransformOf(dataNo)}, {TransformOf(dataYes)}, 0.3f, 0.5f, true);
}

void VelkZarnPad::DataConfirmNo() {
    if (sceneLocked) {
        return;
    }
    // Closes at once without a timeline, so the cursor's pending placement is cancelled here
    // instead.
    KeyCursor::CancelPlacement(kSpawnCursorId);
    SaveCursorHome();
    Hide(saveBox);
    MenuSounds::Play("Back", 0);
}

void VelkZarnPad::CloudButtonPressed() {
    if (sceneLocked) {
        return;
    }
    if (MusicPlayer::instance) {
        // Both the map's and the special track are paused before leaving, as either may be
        // playing.
        MusicPlayer::instance->PauseMapBGM();
        MusicPlayer::instance->PauseSpecialBGM();
    }
    MenuSounds::Play("SAVE", 0);
    WriteSave(true);
    sceneLocked = true;
    engine::SceneManager::LoadScene(VelkCloud::kScene);
}

void VelkZarnPad::MultiplayerButtonPressed() {
    if (sceneLocked) {
        return;
    }
    ZarnPadMotion::Show(multiplayerMenu);
    MenuSounds::Play("Open", 2);
}

void VelkZarnPad::EnterMultiplayerNo() {
    MenuSounds::Play("Back", 3);
    Hide(multiplayerMenu);
}

void VelkZarnPad::EnterMultiplayerYes() {
    // Locked from the first moment, so the save box and the cloud button do nothing during the 1.4
    // seconds before the lobby loads.
    sceneLocked = true;
    MenuSounds::Play("Select", 3);
    // The player's tile is not written first: the stored place stays the last save's.
    WriteSave(false);
    auto leave = engine::Tweens::NewSequence();
    leave->SetTarget(*this, &gameObject());
    // Without the layer only the fade is left out; the lobby still loads at the same moment.
    if (multiplayerSolidLayer) {
        multiplayerSolidLayer->gameObject().SetActive(true);
        leave->Insert(0, engine::ColorTweens::Alpha(*multiplayerSolidLayer, 1, kLobbyFadeSeconds));
    }
    leave->InsertCallback(kLobbyAt, [] {
        // The suffix picks a separate lobby scene for iPads.
        engine::SceneManager::LoadScene(std::string(kLobbyScene) + (VelkSaveData::RunningIPad() ? "-IPAD" : ""));
    });
}
