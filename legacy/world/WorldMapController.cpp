/*
 * Builds the world map scene and runs it as a small state machine. Start ties the widgets made by
 * Build to the waypoint table by their names, so the two must agree on ids. A tap on a waypoint
 * turns into a list of hops; Update then walks the marker along it and ends at the target, at a
 * locked waypoint or where the route breaks off. The status gates the handlers, so a tap on the
 * chart is ignored while the marker moves or a window is open. Unlocks are written into the shared
 * table, not into this object.
 */
#include "legacy/world/WorldMapController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Where the waypoints of world 0 stand on its picture.
constexpr std::array<engine::Vector3, 7> kWaypointPlaces = {
    {{-520, -200, 0}, {-360, -120, 0}, {-160, -40, 0}, {-40, 160, 0}, {-300, 140, 0}, {160, -120, 0}, {420, -40, 0}}};

// The unlock question's box, and its YES and NO above it.
constexpr int kBoxDepth = 10;
// The question's label is drawn at 11, so the order from back to front is box, text, answers.
constexpr int kAnswerDepth = 12;

void Build() {
    engine::GameObject& root = FrontScreens::Root("WorldMap");
    engine::Transform& at = root.transform();
    auto* map = root.AddComponent<WorldMapController>();
    map->root = &root;
    engine::WidgetSprite& bottom = LegacyWidgets::Sprite("Bottom", at, {-667, -375, 0}, {}, 0, nullptr);
    bottom.SetPivot({0, 0});
    map->bottom = &bottom;
    map->lockedSprite = LegacyWidgets::Picture("WORLD/LOCK");
    for (std::size_t n = 0; n < kWaypointPlaces.size(); ++n) {
        engine::WidgetButton& waypoint = LegacyWidgets::Button(std::to_string(n), at, kWaypointPlaces[n], {64, 64}, 2,
                                                               LegacyWidgets::Picture("WORLD/POINT-UNLOCKED"));
        // The listener carries the waypoint's own widget, which WaypointTapped later looks up to
        // learn the id.
        waypoint.onClick().AddListener(*map, &WorldMapController::WaypointTapped,
                                       waypoint.gameObject().GetComponent<engine::WidgetSprite>());
    }
    engine::WidgetSprite& marker =
        LegacyWidgets::Sprite("Player", at, {}, {}, 5, LegacyWidgets::SpriteAt("LEGACY/WORLD/MARKER", {0.5f, 0.0f}));
    // The marker stands on its waypoint, so the waypoint's middle, where it is tapped, stays in sight.
    marker.SetPivot({0.5f, 0.0f});
    map->player = &marker;
    map->enterButton = &FrontScreens::BoundButton("EnterButton", at, {520, -300, 0}, "ENTER", *map,
                                                  &WorldMapController::EnterButtonPressed);
    FrontScreens::BoundButton("PLinkerButton", at, {-520, -300, 0}, "MENU", *map,
                              &WorldMapController::PLinkerButtonPressed);
    engine::WidgetSprite& box =
        LegacyWidgets::Sprite("UnlockBox", at, {0, 0, 0}, {760, 300}, kBoxDepth, LegacyWidgets::Picture("PROMPT"));
    map->unlockBox = &box.gameObject();
    map->unlockBoxLabel = &LegacyWidgets::Label("Label", box.transform(), {0, 50, 0}, {700, 120}, 34, 11);
    // The answers are drawn over the box, above the depths captioned buttons get elsewhere.
    const auto answer = [&](const char* name, float x, const char* caption, void (WorldMapController::*pressed)()) {
        FrontScreens::RaiseTo(FrontScreens::BoundButton(name, box.transform(), {x, -80, 0}, caption, *map, pressed),
                              kAnswerDepth);
    };
    answer("Yes", 170, "YES", &WorldMapController::UnlockYesButtonPressed);
    answer("No", -170, "NO", &WorldMapController::UnlockNoButtonPressed);
    // Hidden until Update stops the marker in front of a locked target.
    box.gameObject().SetActive(false);
}

// Drops the fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12. StepTowards compares
// positions this way, so a leftover of less than a unit does not keep the marker from arriving.
int Whole(float value) {
    return static_cast<int>(value);
}

} // namespace

void WorldMapController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

// The result points into the shared table, so a change made through it stays there after this
// screen is gone. It is null both for an unknown id and while there is no table.
WorldMapWaypoint* WorldMapController::Waypoint(int id) const {
    if (!waypointsData) {
        return nullptr;
    }
    const auto found = waypointsData->find(id);
    return found == waypointsData->end() ? nullptr : &found->second;
}

void WorldMapController::Start() {
    Core::PushContainer(&gameObject());
    if (bottom) {
        auto picture = Core::SpriteFromBytesResource("WORLDS/" + std::to_string(worldMapID) + "/BOTTOM", {0, 0});
        // The size is read before the sprite is moved away; a missing picture gives a size of
        // zero.
        const engine::Vector2 size = picture ? picture->Size() : engine::Vector2{};
        bottom->SetSprite(std::move(picture));
        bottom->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    status = Status::Idle;
    // The table is made at first use; a world without one shows an empty chart.
    if (!WorldMapData::GetWaypoints(worldMapID) && worldMapID == 0) {
        // Load puts the table back to its starting values, so it runs only when there is none; a
        // second run would lock the bought waypoints again.
        WorldMapData::Load();
    }
    waypointsData = WorldMapData::GetWaypoints(worldMapID);
    // The conditional yields a temporary copy of the table. Reading from it is fine here, but a
    // change made to a waypoint inside this loop would not reach the shared table.
    for (auto& [id, waypoint] : waypointsData ? *waypointsData : WorldMapData::Waypoints{}) {
        engine::GameObject* object = engine::GameObject::Find(std::to_string(id));
        auto* widget = object ? object->GetComponent<engine::WidgetSprite>() : nullptr;
        if (!widget) {
            continue;
        }
        waypointObjects[id] = widget;
        if (!waypoint.unlocked) {
            // The lock is a child of the waypoint, one depth above it, and UnlockYesButtonPressed
            // finds it again by this name.
            LegacyWidgets::Sprite("LOCK", object->transform(), {}, {}, widget->depth() + 1, lockedSprite);
        }
    }
    // The contains test comes first because operator[] would add an empty entry for an unknown id,
    // and CheckButtonDisplay derives the last waypoint from the number of entries.
    if (player && waypointObjects.contains(currentWaypointIndex) && waypointObjects[currentWaypointIndex]) {
        player->transform().SetLocalPosition(waypointObjects[currentWaypointIndex]->transform().localPosition());
    }
}

void WorldMapController::CheckButtonDisplay() {
    const WorldMapWaypoint* current = Waypoint(currentWaypointIndex);
    // This takes the ids to run from 0 without gaps: seven widgets make 6 the last. Both ends, 0
    // and 6, have no field map in the table, so Enter is hidden there.
    const int last = static_cast<int>(waypointObjects.size()) - 1;
    FrontScreens::SetShown(enterButton, status == Status::Idle && currentWaypointIndex != 0 &&
                                            currentWaypointIndex != last && current && current->unlocked);
}

void WorldMapController::Update() {
    CheckButtonDisplay();
    if (status != Status::MovingPlayer) {
        return;
    }
    // An empty path, from a tap on a waypoint no route leads to, ends here on the next frame.
    if (movingPathIndex < 0 || movingPathIndex >= static_cast<int>(pathToTake.size())) {
        status = Status::Idle;
        return;
    }
    const int next = pathToTake[movingPathIndex];
    const WorldMapWaypoint* waypoint = Waypoint(next);
    if (waypoint && waypoint->unlocked) {
        StepTowards(next);
        return;
    }
    status = Status::Idle;
    // A locked waypoint on the way just stops the marker; the question is asked only for the one
    // that was tapped. From 1, with 2 locked, a tap on 4 gives the path 2, 4 and halts silently at
    // 1, while a tap on 2 asks for its 20 gold.
    if (waypoint && next == chosenTargetWaypointIndex) {
        FrontScreens::SetShown(unlockBox, true);
        if (unlockBoxLabel) {
            unlockBoxLabel->SetText(
                Core::getLine("WORLDMAP", 0, {"[FFFF00]" + std::to_string(waypoint->coinPrice) + "[-]"}));
        }
        status = Status::ShowingUnlockWindow;
        // The marker stays in front of the locked waypoint. Answering yes does not resume the
        // walk, so the player taps again to go there.
        waypointIndexForUnlocking = next;
    }
}

void WorldMapController::StepTowards(int next) {
    const auto target = waypointObjects.find(next);
    if (!player || target == waypointObjects.end() || !target->second) {
        status = Status::Idle;
        return;
    }
    const engine::Vector3 to = target->second->transform().localPosition();
    engine::Vector3 at = player->transform().localPosition();
    // Each axis is limited on its own, so the marker moves diagonally first and then straight.
    // From (-520, -200) to (-360, -120) it needs 8 frames on both axes and 8 more on x alone; the
    // frame after that counts as the arrival.
    const int dx = std::clamp(Whole(to.x) - Whole(at.x), -kStep, kStep);
    const int dy = std::clamp(Whole(to.y) - Whole(at.y), -kStep, kStep);
    if (dx != 0 || dy != 0) {
        at.x += static_cast<float>(dx);
        at.y += static_cast<float>(dy);
        player->transform().SetLocalPosition(at);
        return;
    }
    // The index changes only on arrival, so a walk that stops early leaves it at the last waypoint
    // reached, where the next path begins.
    currentWaypointIndex = next;
    ++movingPathIndex;
    if (movingPathIndex >= static_cast<int>(pathToTake.size())) {
        status = Status::Idle;
    }
}

void WorldMapController::WaypointTapped(engine::WidgetSprite* widget) {
    if (status != Status::Idle) {
        return;
    }
    const auto found = std::find_if(waypointObjects.begin(), waypointObjects.end(),
                                    [widget](const auto& entry) { return entry.second.get() == widget; });
    if (found == waypointObjects.end() || found->first == currentWaypointIndex) {
        return;
    }
    chosenTargetWaypointIndex = found->first;
    // The path leaves out the start and includes the target: from 0 to 4 it is 1, 2, 4.
    pathToTake = GetWaypointPath(currentWaypointIndex, found->first);
    movingPathIndex = 0;
    status = Status::MovingPlayer;
}

std::vector<int> WorldMapController::GetWaypointPath(int source, int target) const {
    std::vector<int> path;
    // A table whose routes do not lead to the target would loop for ever: no path is longer than the world.
    const std::size_t limit = waypointsData ? waypointsData->size() : 0;
    while (source != target && path.size() < limit) {
        const WorldMapWaypoint* at = Waypoint(source);
        const auto next = at ? at->routes.find(target) : std::map<int, int>::const_iterator{};
        // The null test must come first: the default iterator made for a missing waypoint may not
        // be compared with a real one. A break returns the hops found so far, and the marker walks
        // those.
        if (!at || next == at->routes.end()) {
            break;
        }
        source = next->second;
        path.push_back(source);
    }
    return path;
}

bool WorldMapController::DoesWaypointHaveUnlockedNeighbours(int index) const {
    const WorldMapWaypoint* waypoint = Waypoint(index);
    return waypoint && std::any_of(waypoint->neighbours.begin(), waypoint->neighbours.end(), [this](int neighbour) {
               const WorldMapWaypoint* other = Waypoint(neighbour);
               return other && other->unlocked;
           });
}

void WorldMapController::UnlockYesButtonPressed() {
    WorldMapWaypoint* waypoint = Waypoint(waypointIndexForUnlocking);
    if (status != Status::ShowingUnlockWindow || waypointIndexForUnlocking < 0 || !waypoint) {
        return;
    }
    // Gold equal to the price is enough and leaves 0.
    if (Core::GetGold() < waypoint->coinPrice) {
        // The question stays open and says why nothing was unlocked.
        if (unlockBoxLabel) {
            unlockBoxLabel->SetText(
                Core::getLine("WORLDMAP", 1, {"[FFFF00]" + std::to_string(Core::GetGold()) + "[-]"}));
        }
        // The status is unchanged, so No still closes the box and Yes can be tried again.
        return;
    }
    Core::SetGold(Core::GetGold() - waypoint->coinPrice);
    status = Status::Idle;
    FrontScreens::SetShown(unlockBox, false);
    waypoint->unlocked = true;
    const auto widget = waypointObjects.find(waypointIndexForUnlocking);
    if (widget != waypointObjects.end() && widget->second) {
        if (engine::Transform* lock = widget->second->transform().Find("LOCK")) {
            engine::GameObject::Destroy(&lock->gameObject());
        }
    }
}

void WorldMapController::UnlockNoButtonPressed() {
    if (status == Status::ShowingUnlockWindow) {
        status = Status::Idle;
        FrontScreens::SetShown(unlockBox, false);
    }
}

void WorldMapController::EnterButtonPressed() {
    const WorldMapWaypoint* current = Waypoint(currentWaypointIndex);
    // A waypoint can be open and still have no field behind it, as 0 and 6 do, so the node is
    // tested as well.
    if (status != Status::Idle || !current || !current->unlocked || !current->mapNode) {
        return;
    }
    Core::currentMapID = worldMapID;
    // The stack that Start pushed this screen onto is emptied before the scene changes.
    Core::ClearContainers();
    engine::SceneManager::LoadScene("FieldScreen");
}

void WorldMapController::PLinkerButtonPressed() {
    if (status != Status::Idle || pLinkerMenu) {
        return;
    }
    pLinkerMenu = engine::Templates::Instantiate("PLinkerMenu", root ? &root->transform() : nullptr);
    // Without the device there is nothing to close it: the map stays usable.
    if (pLinkerMenu) {
        status = Status::UsingPLinker;
        // The controller reports its closing to the handler, which leads to PLinkerClosed and back
        // to Idle.
        if (auto* device = pLinkerMenu->GetComponent<PLinkerController>()) {
            device->handler = this;
        }
    }
}

void WorldMapController::PLinkerClose() {
    // Without an open device the status is left alone, so a stray call cannot interrupt a walk or
    // an open question.
    if (pLinkerMenu) {
        engine::GameObject::Destroy(pLinkerMenu.get());
        pLinkerMenu = nullptr;
        status = Status::Idle;
    }
}
