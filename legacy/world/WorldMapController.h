// The older family's world map: one world's picture with waypoints. The marker walks the routes towards a
// tapped waypoint and stops at a locked one; the chosen waypoint, when locked, offers to unlock it for gold.
// Enter loads the legacy field from an open waypoint that has a field map.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/screens/PLinkerHandler.h"
#include "legacy/world/WorldMapData.h"

#include <map>
#include <memory>
#include <vector>

class WorldMapController : public engine::Behaviour<WorldMapController>, public PLinkerHandler {
public:
    static constexpr const char* kScene = "WorldMap";
    // Units the marker moves on each axis per frame, at most.
    static constexpr int kStep = 10;

    enum class Status { Idle = 0, MovingPlayer = 1, ShowingUnlockWindow = 2, UsingPLinker = 3 };

    Status status = Status::Idle;
    engine::Ref<engine::GameObject> root, unlockBox, enterButton;
    engine::Ref<engine::WidgetSprite> player, bottom;
    engine::Ref<engine::WidgetLabel> unlockBoxLabel;
    std::shared_ptr<engine::Sprite> lockedSprite;
    int worldMapID = 0;
    int currentWaypointIndex = 0;
    WorldMapData::Waypoints* waypointsData = nullptr;
    std::map<int, engine::Ref<engine::WidgetSprite>> waypointObjects;
    std::vector<int> pathToTake;
    int movingPathIndex = 0;
    int chosenTargetWaypointIndex = -1;
    int waypointIndexForUnlocking = -1;
    engine::Ref<engine::GameObject> pLinkerMenu;

    void Start() override;
    void Update() override;

    void WaypointTapped(engine::WidgetSprite* widget);
    void EnterButtonPressed();
    void UnlockYesButtonPressed();
    void UnlockNoButtonPressed();
    void PLinkerButtonPressed();
    void PLinkerClose();
    // The device's cancel: the device goes and the map is usable again.
    void PLinkerClosed() override { PLinkerClose(); }
    std::vector<int> GetWaypointPath(int source, int target) const;
    // Nothing in the game calls this.
    bool DoesWaypointHaveUnlockedNeighbours(int index) const;
    void CheckButtonDisplay();

    static void Register();

private:
    WorldMapWaypoint* Waypoint(int id) const;
    void StepTowards(int next);
};
