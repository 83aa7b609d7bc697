// The testers' overlay of developer builds: a button that opens a page of actions that move the current
// save to fixed points of the story, build strong or test parties, fill the storage box, grant currency,
// wipe the stored save, switch the save storage and try the platform sign-in. It shows only while the
// preference "debugger" is 1; otherwise it removes itself and takes the storage choice back to the newer
// save storage.
#pragma once

#ifdef VELK_DEVELOPER_BUILD

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class DebugOverlayButtons : public engine::Behaviour<DebugOverlayButtons> {
public:
    static constexpr const char* kTemplate = "DebugOverlayButtons";
    static constexpr const char* kDebuggerKey = "debugger";
    static constexpr const char* kLegacySaveKey = "force_legacy_save_system";

    engine::Ref<engine::RectTransform> page;
    engine::Ref<engine::GameObject> button;

    static void Register();
    // Decides whether the overlay stays (see above).
    void Awake() override;
    // Hands the sign-in test its answer.
    void Update() override;

    void Toggle();
    void SetLegacySystem();
    void SetNewSystem();
    void ResetToLegacySaveData();
    void DataEarlyGame();
    void DataIgnitia();
    void DataVentraTree();
    void DataVolleyball();
    void DataOmnicron();
    void DataZiegler();
    void SetUpStrongParty();
    void SetUpStrongRebornParty();
    void FillHatchery();
    void SetEvolutionTest();
    void ReceiveGoldAndDiamonds();
    void WipeOutPreferencesSave();
    void WipeOutWrittenSaveFile();
    void ForgetAndroidDataMigration();
    void GPSLoginOriginal();
    void GPSLoginNew();

private:
    struct SwitchRange {
        int first;
        int last;
    };
    static void MoveToStoryPoint(int mapID, int x, int y, std::initializer_list<SwitchRange> on);
};

#endif
