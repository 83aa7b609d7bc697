/*
 * Builds the world chart with its points, marker, go button and header, and runs the player's
 * moves over it. A tap on a point becomes a queue of one-hop moves; Update slides the marker
 * through one hop, and Arrive takes the next from the queue. The go button opens the point under
 * the marker, makes its neighbours reachable, spends one energy and loads the explore screen.
 * Which points are open lives in Core, so it outlasts this screen. The code indexes the points by
 * id, which holds only while all of them were found.
 */
#include "legacy/world/WorldScreenController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/net/Server.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace {

// Sizes the places and species tables and the loops over the points; the point numbers in kRoutes
// must stay below it.
constexpr int kPoints = 11;
// The chart's sorting order; its points, the marker and the go button sort just above it.
constexpr int kChartOrder = -10;
// How far above the point it stands on the marker's pin begins.
constexpr float kPinRise = 8.0f;

// Where the points of world 0 stand on the chart.
constexpr std::array<engine::Vector3, kPoints> kPointPlaces = {{{-560, -220, 0},
                                                                {-432, -112, 0},
                                                                {-304, -208, 0},
                                                                {-176, -64, 0},
                                                                {-256, 96, 0},
                                                                {-16, -128, 0},
                                                                {128, -32, 0},
                                                                {256, -160, 0},
                                                                {384, -48, 0},
                                                                {528, -176, 0},
                                                                {464, 128, 0}}};

// The chart's routes, in the order they are added: point, first and last destination, next point.
struct Route {
    int point, first, last, next;
};
// For each point the ranges cover all the other points. Point 3 sends 0 to 2 through 2, 5 to 10
// through 5, and 4 straight to 4. BatchRoutes also collects the next points as neighbours, here 2,
// 5 and 4, so a changed route changes which points GoPressed opens up.
constexpr std::array<Route, 20> kRoutes = {
    {{0, 1, 10, 1}, {1, 0, 0, 0},  {1, 2, 10, 2}, {2, 0, 1, 1},    {2, 3, 10, 3}, {3, 0, 2, 2},  {3, 5, 10, 5},
     {3, 4, 4, 4},  {4, 0, 10, 3}, {5, 0, 4, 3},  {5, 6, 10, 6},   {6, 0, 5, 5},  {6, 7, 10, 7}, {7, 0, 6, 6},
     {7, 8, 10, 8}, {8, 0, 7, 7},  {8, 9, 9, 9},  {8, 10, 10, 10}, {9, 0, 10, 8}, {10, 0, 9, 8}}};

// Indexed by point id. Point 0 has no species, so LoadWorld leaves its list unset.
const std::array<std::vector<std::string>, kPoints> kSpecies = {{{},
                                                                 {"BALLENA", "FRANCELSTUD"},
                                                                 {"MOLOTAIL", "MONEXUS"},
                                                                 {"MONOFUEGO", "VAPRAT"},
                                                                 {"BALLENA", "MONEXUS", "MONOFUEGO"},
                                                                 {"FRANCELSTUD", "MOLOTAIL"},
                                                                 {"FRANCELSTUD", "MONEXUS"},
                                                                 {"BALLENA", "VAPRAT"},
                                                                 {"VAPRAT", "MONOFUEGO"},
                                                                 {"FRANCELSTUD", "MOLOTAIL"},
                                                                 {"VAPRAT", "MONEXUS"}}};

// A null list holds nothing, so callers need no test of their own.
bool Holds(const std::vector<int>* points, int point) {
    return points && std::find(points->begin(), points->end(), point) != points->end();
}

// The button has no handler yet: Start sets it for the go button and LoadWorld for the points.
engine::GameObject& SpriteButtonAt(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                   const char* picture, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(LegacyWidgets::Picture(picture));
    renderer->SetSortingOrder(order);
    object->AddComponent<engine::TouchArea>();
    object->AddComponent<SpriteButton>();
    return *object;
}

void Build() {
    engine::GameObject& root = FrontScreens::Root("WorldScreen");
    auto* screen = root.AddComponent<WorldScreenController>();
    screen->root = &root;
    // The chart and its pictures sort under the screen's widgets, so the menu device opened over them hides them.
    engine::GameObject* chart = engine::GameObject::Create("ChartPanel", &root.transform());
    LegacyWidgets::Panel(*chart, LegacyWidgets::kScreenDepth).SetSortingOrder(kChartOrder);
    LegacyWidgets::Sprite("Chart", chart->transform(), {}, {1334, 750}, 0, LegacyWidgets::Picture("WORLD/CHART"));
    for (int n = 0; n < kPoints; ++n) {
        engine::GameObject& point =
            SpriteButtonAt(std::to_string(n), root.transform(), kPointPlaces[n], "WORLD/POINT", kChartOrder + 1);
        // LoadWorld looks the object up by its number and accepts it only with this component.
        auto* button = point.AddComponent<WorldButton>();
        button->unlockedSprite = LegacyWidgets::Picture("WORLD/POINT-UNLOCKED");
        button->tentativeSprite = LegacyWidgets::Picture("WORLD/POINT-TENTATIVE");
    }
    engine::GameObject* marker = engine::GameObject::Create("Player", &root.transform());
    // The pin stands a little above its point's middle, where the point is tapped, so it never hides it.
    engine::GameObject* pin = engine::GameObject::Create("Pin", &marker->transform());
    pin->transform().SetLocalPosition({0, kPinRise, 0});
    auto* markerRenderer = pin->AddComponent<engine::SpriteRenderer>();
    markerRenderer->SetSprite(LegacyWidgets::SpriteAt("LEGACY/WORLD/MARKER", {0.5f, 0.0f}));
    markerRenderer->SetSortingOrder(kChartOrder + 3);
    screen->player = marker;
    screen->goButton = &SpriteButtonAt("GoButton", root.transform(), {540, -300, 0}, "WORLD/GO", kChartOrder + 4);
    engine::WidgetButton& device = LegacyWidgets::Button("PLinkerButton", root.transform(), {-590, -300, 0}, {110, 90},
                                                         4, LegacyWidgets::Picture("FIELD/DEVICE"));
    screen->pLinkerButton = &device.gameObject();
    screen->profileBox = &ProfileBox::Build(root.transform(), {0, 340, 0});
}

} // namespace

// The queue must not be empty, since front and pop_front are undefined then; ExecuteNextCommand
// tests the size first.
WorldScreenController::Commands::Entry WorldScreenController::Commands::next() {
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    return entry;
}

const std::vector<std::string>& WorldScreenController::SpeciesAt(int point) {
    // The function returns a reference, so the empty list for points out of range has to outlive
    // the call.
    static const std::vector<std::string> none;
    return point >= 0 && point < kPoints ? kSpecies[static_cast<std::size_t>(point)] : none;
}

void WorldScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void WorldScreenController::Start() {
    // On the screen stack, so the header's wheel and store open over the chart and give it back.
    Core::PushContainer(&gameObject());
    commands = Commands();
    mapID = Core::currentMapID;
    // GoPressed stored this point, so the marker stands again where the player left the chart.
    currentButtonIndex = Core::lastVisitedWorldPoint;
    // The lists are made at first use, so a new game's first visit has something to read and write.
    if (!Core::unlockedWorldMapPoints.contains(mapID) && !Core::tentativeWorldMapPoints.contains(mapID) && mapID == 0) {
        Core::CreateWorldMapData();
    }
    // operator[] adds an empty list when the world has none, so both pointers are set from here on
    // and GoPressed can write through them without a test.
    unlockedPoints = &Core::unlockedWorldMapPoints[mapID];
    tentativePoints = &Core::tentativeWorldMapPoints[mapID];
    if (goButton) {
        goButton->GetComponent<SpriteButton>()->handler = this;
        // Point 0 cannot be explored, so the go button is hidden there, as it is in Arrive.
        goButton->SetActive(currentButtonIndex != 0);
    }
    // This has to follow the two lists, which decide the points' pictures, and precede the placing
    // of the marker, which needs the filled buttons.
    LoadWorld(mapID);
    if (player && currentButtonIndex >= 0 && currentButtonIndex < static_cast<int>(buttons.size()) &&
        buttons[currentButtonIndex]) {
        // World positions are used here and local ones during a move; they agree because the
        // marker and the points share the same parent.
        player->transform().SetPosition(buttons[currentButtonIndex]->transform().position());
    }
    // The flag is cleared below, so a later visit that does not come from a battle does not save.
    if (Core::returningFromBattle) {
        Core::saveGame();
    }
    Core::returningFromBattle = false;
    Server::CheckPlayerProfile(this);
    // ResponseReceived takes one answer and then clears this, so further answers are ignored.
    askingForPlayerProfile = true;
    if (auto* button = pLinkerButton ? pLinkerButton->GetComponent<engine::WidgetButton>() : nullptr) {
        button->onClick().AddListener(*this, &WorldScreenController::PLinkerButtonPressed);
    }
}

void WorldScreenController::OnDestroy() {
    // The server keeps a plain pointer to its handler: an answer must never reach a screen that is gone.
    if (Server::serverHandler == this) {
        Server::ClearRequests();
    }
}

void WorldScreenController::LoadWorld(int id) {
    // A world other than 0 has just its point 0 looked up, and gets no routes or species.
    const int last = id == 0 ? kPoints - 1 : 0;
    for (int n = 0; n <= last; ++n) {
        engine::GameObject* object = engine::GameObject::Find(std::to_string(n));
        WorldButton* point = object ? object->GetComponent<WorldButton>() : nullptr;
        if (!point) {
            engine::Log::Error("[WorldScreen] the chart has no point " + std::to_string(n));
            // Skipping a point moves the later ones down in the list, so index and id no longer
            // match. The count test further down then leaves the routes out, and without routes no
            // tap starts a move.
            continue;
        }
        buttons.emplace_back(point);
        point->id = n;
        if (auto* button = object->GetComponent<SpriteButton>()) {
            button->handler = this;
        }
        // Point 0 keeps its plain picture, because Open counts it as open whatever the lists say.
        if (n != 0) {
            if (Holds(unlockedPoints, n)) {
                point->Unlock();
            }
            // Tested second, so a point found in both lists shows the tentative picture.
            if (Holds(tentativePoints, n)) {
                point->Tentative();
            }
        }
    }
    if (id != 0 || static_cast<int>(buttons.size()) != kPoints) {
        return;
    }
    // The routes index the buttons directly, which the count test above makes valid.
    for (const Route& route : kRoutes) {
        buttons[route.point]->BatchRoutes(route.first, route.last, route.next);
    }
    for (int n = 0; n < kPoints; ++n) {
        if (!kSpecies[n].empty()) {
            buttons[n]->velklingHere = kSpecies[n];
        }
    }
}

void WorldScreenController::spriteButtonPressed(SpriteButton& button) {
    // Taps during a move are dropped, so a new way cannot be queued behind one still being walked.
    if (movingPlayer) {
        return;
    }
    // The go button is known by its identity and the points by their component; a button that is
    // neither is ignored.
    if (goButton && &button.gameObject() == goButton.get()) {
        GoPressed();
    } else if (const auto* point = button.gameObject().GetComponent<WorldButton>()) {
        PointPressed(*point);
    }
}

// A tentative point may be walked to like an unlocked one; the difference matters only when
// GoPressed opens it.
bool WorldScreenController::Open(int point) const {
    return point == 0 || Holds(unlockedPoints, point) || Holds(tentativePoints, point);
}

void WorldScreenController::PointPressed(const WorldButton& point) {
    const int key = point.id;
    if (key == currentButtonIndex) {
        return;
    }
    std::vector<int> way;
    int at = currentButtonIndex;
    // A route table that does not lead to the key would loop for ever: a way never has more hops than points.
    while (at != key && static_cast<int>(way.size()) < static_cast<int>(buttons.size())) {
        if (at < 0 || at >= static_cast<int>(buttons.size()) || !buttons[at]) {
            break;
        }
        const auto next = buttons[at]->routes.find(key);
        // The way ends before the first closed point, but the hops found so far are kept. From 0
        // towards 5, with 1 and 2 open and 3 closed, the marker walks 1, 2 and stops there.
        if (next == buttons[at]->routes.end() || !Open(next->second)) {
            break;
        }
        at = next->second;
        way.push_back(at);
    }
    if (way.empty()) {
        return;
    }
    for (int hop : way) {
        commands.push({"MOVE", hop});
    }
    // This starts just the first hop; Arrive starts each following one.
    ExecuteNextCommand();
}

void WorldScreenController::ExecuteNextCommand() {
    if (commands.size() == 0) {
        return;
    }
    const Commands::Entry command = commands.next();
    std::string type = command.type;
    // The comparison ignores case. The parameter is an unsigned char because toupper is undefined
    // for negative values, which a plain char may have.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    if (type != "MOVE") {
        return;
    }
    // Hidden during the move, so the player cannot enter a point the marker is only passing;
    // Arrive shows it again.
    FrontScreens::SetShown(goButton, false);
    const int id = command.id;
    if (id < 0 || id >= static_cast<int>(buttons.size()) || !buttons[id]) {
        return;
    }
    movingPlayer = true;
    movingPlayerDestination = buttons[id]->transform().localPosition();
    movingToButtonIndex = id;
}

void WorldScreenController::Update() {
    // Runs before the early return, so the server is served while the marker stands still too.
    Server::Update();
    if (!movingPlayer || !player) {
        return;
    }
    engine::Vector3 at = player->transform().localPosition();
    const engine::Vector3 to = movingPlayerDestination;
    // The exact comparison of floats works because a step ends on the target value itself. The
    // step that reaches the target does not arrive yet; the next frame does, here.
    if (at.x == to.x && at.y == to.y) {
        Arrive();
        return;
    }
    // Moves a coordinate by at most one step and cuts the last one short: with less than a step
    // left it returns the target, so the marker does not swing past it.
    const auto step = [](float value, float target) {
        if (value < target) {
            return std::min(value + kStep, target);
        }
        return value > target ? std::max(value - kStep, target) : value;
    };
    const float x = step(at.x, to.x);
    const bool movedX = x != at.x;
    at.x = x;
    const float y = step(at.y, to.y);
    const bool movedY = y != at.y;
    at.y = y;
    player->transform().SetLocalPosition(at);
    // A step that changed neither coordinate also ends the hop, so the screen cannot stay stuck in
    // a move.
    if (!movedX && !movedY) {
        Arrive();
    }
}

void WorldScreenController::Arrive() {
    movingPlayer = false;
    currentButtonIndex = movingToButtonIndex;
    // The button is shown before the next command runs, because that command hides it again when
    // another hop waits. In the other order it would be visible during the following hop.
    FrontScreens::SetShown(goButton, currentButtonIndex != 0);
    ExecuteNextCommand();
}

void WorldScreenController::GoPressed() {
    // Remembered for the next visit, when Start puts the marker here.
    Core::lastVisitedWorldPoint = currentButtonIndex;
    std::erase(*tentativePoints, currentButtonIndex);
    // Only the first opening of a point spreads to its neighbours. Opening 3 when 2 is already
    // unlocked adds 5 and 4 as tentative; going to 3 again adds nothing.
    if (!Holds(unlockedPoints, currentButtonIndex)) {
        unlockedPoints->push_back(currentButtonIndex);
        if (currentButtonIndex >= 0 && currentButtonIndex < static_cast<int>(buttons.size()) &&
            buttons[currentButtonIndex]) {
            for (int neighbour : buttons[currentButtonIndex]->neighbors) {
                if (!Holds(unlockedPoints, neighbour) && !Holds(tentativePoints, neighbour)) {
                    tentativePoints->push_back(neighbour);
                }
            }
        }
    }
    Server::ClearRequests();
    // Without energy the point stays opened and remembered, and only the exploring is refused.
    if (Core::GetEnergy() <= 0) {
        return;
    }
    const WorldButton* point = currentButtonIndex >= 0 && currentButtonIndex < static_cast<int>(buttons.size())
                                   ? buttons[currentButtonIndex].get()
                                   : nullptr;
    // The species are handed to Core before the scene changes, because the point that holds them
    // belongs to this one. A point without a list gives an empty one.
    Core::monstersInCurrentPoint = point && point->velklingHere ? *point->velklingHere : std::vector<std::string>{};
    Core::SetEnergy(Core::GetEnergy() - 1);
    engine::SceneManager::LoadScene("ExploreScreen");
}

void WorldScreenController::ResponseReceived(const std::vector<std::string>& lines) {
    if (!askingForPlayerProfile) {
        return;
    }
    // Cleared before the checks, so an answer that turns out unusable also counts as the one
    // awaited.
    askingForPlayerProfile = false;
    // The expected lines are FOUND, the name, then diamonds, golden eggs and silver eggs; lines
    // after the fifth are ignored.
    if (lines.size() < 5 || lines[0] != "FOUND") {
        return;
    }
    // Counts that are not whole numbers make the whole answer one to ignore.
    const std::optional<int> diamonds = WholeNumber(lines[2]), golden = WholeNumber(lines[3]),
                             silver = WholeNumber(lines[4]);
    if (!diamonds || !golden || !silver) {
        engine::Log::Warning("[WorldScreen] profile answer with counts that are not whole numbers; ignored");
        return;
    }
    // Nothing is stored until all three counts have been read, so a bad answer cannot leave half a
    // profile behind.
    Core::playerName = lines[1];
    Core::SetDiamonds(*diamonds);
    Core::SetGoldenEggs(*golden);
    Core::SetSilverEggs(*silver);
    if (profileBox) {
        profileBox->Refresh();
    }
}

void WorldScreenController::SetWorldmapEnabled(bool enabled) {
    // The points and the go button lose only their touch and stay visible, while the header strip
    // and the device button are hidden altogether.
    for (const auto& point : buttons) {
        if (auto* area = point ? point->gameObject().GetComponent<engine::TouchArea>() : nullptr) {
            area->SetEnabled(enabled);
        }
    }
    if (profileBox) {
        profileBox->gameObject().SetActive(enabled);
    }
    if (auto* area = goButton ? goButton->GetComponent<engine::TouchArea>() : nullptr) {
        area->SetEnabled(enabled);
    }
    FrontScreens::SetShown(pLinkerButton, enabled);
}

void WorldScreenController::DisableWorldmap() {
    SetWorldmapEnabled(false);
}

void WorldScreenController::EnableWorldmap() {
    SetWorldmapEnabled(true);
}

void WorldScreenController::PLinkerButtonPressed() {
    if (pLinkerMenu) {
        return;
    }
    // The chart is switched off before the device opens, so its points cannot be tapped behind it.
    DisableWorldmap();
    pLinkerMenu = engine::Templates::Instantiate("PLinkerMenu", root ? &root->transform() : nullptr);
    if (!pLinkerMenu) {
        // Without the device there is nothing to close it: the chart stays usable.
        EnableWorldmap();
    } else if (auto* device = pLinkerMenu->GetComponent<PLinkerController>()) {
        device->handler = this;
    }
}

// The reference is dropped at once so that the button can open a new device, and the chart is
// switched on again even if the device was already gone.
void WorldScreenController::ClosePLinker() {
    if (pLinkerMenu) {
        engine::GameObject::Destroy(pLinkerMenu.get());
    }
    pLinkerMenu = nullptr;
    EnableWorldmap();
}
