// The display profiles: per aspect ratio (width / height), the scales, positions and camera factors that
// the screens apply on that shape of display. The profile of the running display is the entry whose key
// lies nearest to the screen's ratio. The persistent watcher component marks every profile user for a
// refresh through a change code whenever the screen's size changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

#include <optional>
#include <utility>
#include <vector>

class ResolutionProfile : public engine::Behaviour<ResolutionProfile> {
public:
    // One profile. A scale of -1 and a position of (-1, -1) are "not set": the object stays as it is.
    struct Entry {
        float mapScale = -1;
        float rocketPunchScale = -1;
        float trainerOpeningBGScale = -1;
        float pictureScale = -1;
        float battleZarnpadScale = -1;
        float captureBackgroundScale = -1;
        engine::Vector2 cameraAdjustment{0, 0};
        engine::Vector2 actionButtonLocalPosition{-1, -1};
        engine::Vector2 tutorialArrowZarnbox{-1, -1};
        engine::Vector2 tutorialArrowPremiumShop{-1, -1};
        float finalBattleBackgroundScaleTarget = 0.5f;
        bool squareZarnPad = false;

        // A position other than (-1, -1) moves its object.
        static bool IsSet(engine::Vector2 position) { return position.x != -1 || position.y != -1; }
    };

    // Aspect key and profile, in table order (1.33 first, 2.22 last).
    static const std::vector<std::pair<double, Entry>>& entries();
    static inline std::optional<Entry> cachedProfile;
    // Changes after every screen-size change; components compare it with the code of their last refresh.
    static inline int UpdateCode = 0;
    static inline int _latestScreenWidth = -1;
    static inline int _latestScreenHeight = -1;

    // The key and profile nearest to a width / height ratio; the earlier entry wins a tie. None only for
    // an empty table.
    static const std::pair<double, Entry>* Nearest(double ratio);
    static std::optional<Entry> ComputeCurrentEntry();
    static bool GetProfile(Entry& out);
    // Recomputes the cached profile and draws a new change code.
    static void SetDirty();
    static bool NeedsRefresh(int currentUpdateCode) { return currentUpdateCode != UpdateCode; }
    // Widens the map camera's travel by the cached profile's factors (each only when above 0).
    static void RecalculateCameraMovement(float& moveX, float& moveY);
    // Phones and tablets: every run but the desktop edition.
    static bool IsMobilePlatform();
    // A tablet, or a screen narrower than 1.76.
    static bool IsSquare();
    static double AspectRatio();
    static double ComputeRatio() { return AspectRatio(); }
    // Nothing in the game calls this.
    static void PrintCurrentRatio();

    // The watcher: survives scene loads and refreshes on creation and whenever the screen size changes.
    void Awake() override;
    void Update() override;
};
