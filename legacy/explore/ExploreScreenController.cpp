/*
 * Build makes the scene's objects in code and hands the controller references to them; Start then
 * links the buttons, picks the species list and fills the slots. While the floor is walked, Update
 * counts down to an encounter, puts both parties into Core and loads the battle scene. Core is how
 * this screen exchanges state with others: it supplies the point's species and the returning flag
 * and takes the parties. Opening the backpack switches the floor's touch and the top controls off
 * until the menu's close callback switches them on again.
 */
#include "legacy/explore/ExploreScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "core/model/Party.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/explore/ExploreBar.h"
#include "legacy/screens/MenuScreen.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/WorldScreenController.h"
#include "services/cache/MonsterData.h"

#include <algorithm>
#include <cctype>

namespace {

// Over the floor (10), under the scenery (100), the top bar and the buttons.
constexpr int kHintOrder = 50;

// The unsigned char parameter matters: toupper is undefined for negative values, which a plain
// char may hold for bytes outside ASCII.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The position is local to the parent. The sprite may be null, as for the floor, whose own
// component supplies the picture.
engine::SpriteRenderer& PictureAt(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                  std::shared_ptr<engine::Sprite> sprite, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return *renderer;
}

// Order 200 puts buttons over the scenery and slots (100) and the header (90). A button does
// nothing for this screen until Start sets its handler.
engine::GameObject& ButtonAt(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             const char* picture) {
    engine::GameObject& object = PictureAt(name, parent, at, LegacyWidgets::Picture(picture), 200).gameObject();
    object.AddComponent<engine::TouchArea>();
    object.AddComponent<SpriteButton>();
    return object;
}

std::vector<std::shared_ptr<engine::Sprite>> Pictures(const std::string& folder, int count) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // Picture names count from 1 and the vector from 0: "EXPLORE/FLOOR/" with 4 loads
    // "EXPLORE/FLOOR/1" to "EXPLORE/FLOOR/4", and index 0 holds picture 1.
    for (int n = 1; n <= count; ++n) {
        pictures.push_back(LegacyWidgets::Picture(folder + std::to_string(n)));
    }
    return pictures;
}

void Build() {
    engine::GameObject& root = FrontScreens::Root("ExploreScreen");
    engine::Transform& at = root.transform();
    auto* screen = root.AddComponent<ExploreScreenController>();
    screen->root = &root;
    // Created without a picture; ExploreFloor::Start shows the first frame through Refresh, so its
    // sprites have to be assigned here in Build.
    engine::SpriteRenderer& floor = PictureAt("Floor", at, {0, -120, 0}, nullptr, 10);
    floor.gameObject().AddComponent<engine::TouchArea>()->SetBox({}, {1334, 510});
    auto* walking = floor.gameObject().AddComponent<ExploreFloor>();
    walking->sprites = Pictures("EXPLORE/FLOOR/", 4);
    screen->floor = walking;
    // Its own panel sorts it over the floor's picture.
    engine::GameObject* hint = engine::GameObject::Create("HoldHint", &at);
    LegacyWidgets::Panel(*hint, LegacyWidgets::kScreenDepth).SetSortingOrder(kHintOrder);
    LegacyWidgets::Label("Label", hint->transform(), {0, -40, 0}, {900, 60}, 40, 1).SetText("HOLD THE FLOOR TO WALK");
    hint->SetActive(false);
    walking->hint = hint;
    engine::GameObject* bar = engine::GameObject::Create("Bar", &at);
    bar->transform().SetLocalPosition({0, 190, 0});
    auto* scenery = bar->AddComponent<ExploreBar>();
    scenery->sprites = Pictures("EXPLORE/SCENERY/", 3);
    // Without this link ExploreBar::Update returns at once and the scenery stands still.
    scenery->floor = walking;
    engine::GameObject* top = engine::GameObject::Create("TopBar", &at);
    top->transform().SetLocalPosition({0, 330, 0});
    PictureAt("Back", top->transform(), {}, LegacyWidgets::Picture("SHOP/HEADER"), 90);
    screen->topBar = top;
    engine::GameObject* slots = engine::GameObject::Create("Slots", &top->transform());
    slots->transform().SetLocalPosition({560, -10, 0});
    screen->slotsObject = slots;
    screen->slotSprite = LegacyWidgets::Picture("EXPLORE/SLOT");
    screen->questionSprite = LegacyWidgets::Picture("EXPLORE/QUESTION");
    // Right of the three coins the top bar's picture shows at its left end.
    screen->exitButton = &ButtonAt("ExitButton", at, {-420, 320, 0}, "EXIT");
    screen->backpackButton = &ButtonAt("BackpackButton", at, {520, -320, 0}, "BUTTON");
}

} // namespace

void ExploreScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

float ExploreScreenController::NextEncounterSeconds() {
    return engine::Random::Range(1.8f, 4.0f);
}

void ExploreScreenController::Start() {
    Core::ClearAllMonsterSprites();
    for (const auto* button : {&exitButton, &backpackButton}) {
        if (auto* sprite = *button ? (*button)->GetComponent<SpriteButton>() : nullptr) {
            sprite->handler = this;
        }
    }
    nextEncounter = NextEncounterSeconds();
    // The game is saved only on the way back from a battle. Clearing the flag keeps a later visit
    // from the map from saving again.
    if (Core::returningFromBattle) {
        Core::saveGame();
    }
    Core::returningFromBattle = false;
    // Opened without a point's list (the scene on its own), the screen is the first region.
    monstersHere = Core::monstersInCurrentPoint.empty()
                       ? WorldScreenController::SpeciesAt(WorldScreenController::kFirstRegion)
                       : Core::monstersInCurrentPoint;
    // Has to follow the choice of `monstersHere`, which it turns into slots.
    LoadExploreSlots();
}

void ExploreScreenController::LoadExploreSlots() {
    if (!slotsObject) {
        return;
    }
    const int n = static_cast<int>(monstersHere.size());
    for (int j = 0; j < n; ++j) {
        // Slots grow leftwards from the right end, so the list is read backwards to put its first
        // species leftmost. With three species, j = 0 shows entry 2 at x = 0 and j = 2 shows entry
        // 0 at -2 * kSlotSpacing.
        const std::string& species = monstersHere[n - 1 - j];
        engine::SpriteRenderer& slot =
            PictureAt("Slot", slotsObject->transform(), {-kSlotSpacing * static_cast<float>(j), 0, 0}, slotSprite, 100);
        // A species without pictures shows as unknown: the question mark over an empty slot.
        const std::shared_ptr<MonsterData> data = Core::GetMonsterData(species);
        std::shared_ptr<engine::Sprite> picture;
        if (data) {
            data->loadFirstIdleSprite();
            // The list may still be empty after loading, and front() on an empty list is
            // undefined.
            picture = data->idleSprites->empty() ? nullptr : data->idleSprites->front();
        }
        engine::SpriteRenderer& face = PictureAt("Monster", slot.transform(), {0, -35, 0}, picture, 120);
        face.transform().SetLocalScale({0.2f, 0.2f, 1});
        // The name is put in upper case before the search, so the entries of the seen list must be
        // upper case to match. A species without data counts as unseen even if it is listed.
        const bool seen = data && std::find(Core::seenVelkling.begin(), Core::seenVelkling.end(), Upper(species)) !=
                                      Core::seenVelkling.end();
        if (!seen) {
            // An unseen species keeps its outline as a grey silhouette, with the question mark
            // (150) drawn over the face (120).
            face.SetSilhouette(true);
            face.SetColor(engine::Color(0.65f, 0.65f, 0.65f, 1));
            PictureAt("Question", slot.transform(), {}, questionSprite, 150);
        }
    }
}

void ExploreScreenController::Update() {
    // Only walking time counts: standing still pauses the countdown without resetting it.
    if (!floor || !floor->moving) {
        return;
    }
    nextEncounter -= engine::Time::deltaTime();
    if (nextEncounter > 0) {
        return;
    }
    // Restarted before the early returns below; otherwise a failed encounter would be tried again
    // on every walking frame.
    nextEncounter = NextEncounterSeconds();
    // Only species the older registry knows can be met: a unit needs its registry entry.
    std::vector<std::string> known;
    std::copy_if(monstersHere.begin(), monstersHere.end(), std::back_inserter(known),
                 [](const std::string& name) { return MonsterDatabase::get(name) != nullptr; });
    if (known.empty()) {
        return;
    }
    // Repeated names stay in the list and raise a species' chance: listed twice among three
    // entries, it is drawn two times in three on average. The empty test above keeps this index
    // valid.
    const std::string& species = known[engine::Random::Range(0, static_cast<int>(known.size()))];
    std::shared_ptr<Unit> unit = Core::createUnit(species, kEnemyLevel);
    if (!unit) {
        return;
    }
    // Both parties must be in Core before the battle scene is requested. The enemy side is a new
    // party holding just this one unit.
    Core::battlePlayerParty = std::make_shared<Party>(Core::playerParty);
    Core::battleEnemyParty = std::make_shared<Party>();
    Core::battleEnemyParty->units.push_back(std::move(unit));
    engine::SceneManager::LoadScene("BattleScreen");
}

void ExploreScreenController::spriteButtonPressed(SpriteButton& button) {
    // Buttons are told apart by their object, not by name. The test on `backpackMenu` below stops
    // a second press from opening another menu over the first.
    if (exitButton && &button.gameObject() == exitButton.get()) {
        engine::SceneManager::LoadScene("WorldScreen");
    } else if (backpackButton && &button.gameObject() == backpackButton.get() && !backpackMenu) {
        // Checked before the screen is disabled, so a missing template leaves it usable.
        if (!engine::Templates::Exists("BackpackMenu")) {
            return;
        }
        DisableExplore();
        backpackMenu = engine::Templates::Instantiate("BackpackMenu", root ? &root->transform() : nullptr);
        if (MenuScreen* backpack = backpackMenu ? MenuScreen::On(*backpackMenu) : nullptr) {
            // The callback holds a Ref and tests it, so closing the menu after this controller has
            // gone does nothing instead of using a dead `this`.
            engine::Ref<ExploreScreenController> self(this);
            backpack->closeDelegate = [self] {
                if (self) {
                    self->BackpackMenuClosed();
                }
            };
        }
    }
}

void ExploreScreenController::BackpackMenuClosed() {
    if (backpackMenu) {
        engine::GameObject::Destroy(backpackMenu.get());
    }
    // Clearing the reference is what lets the backpack button open the menu again.
    backpackMenu = nullptr;
    EnableExplore();
}

// Works on the floor's touch area, not on its picture, so the floor stays visible behind the menu.
// The slots are children of the top bar and are shown or hidden with it. The backpack button is
// left alone.
void ExploreScreenController::SetExploreEnabled(bool enabled) {
    if (auto* area = floor ? floor->gameObject().GetComponent<engine::TouchArea>() : nullptr) {
        area->SetEnabled(enabled);
    }
    FrontScreens::SetShown(exitButton, enabled);
    FrontScreens::SetShown(topBar, enabled);
}

void ExploreScreenController::DisableExplore() {
    SetExploreEnabled(false);
}

void ExploreScreenController::EnableExplore() {
    SetExploreEnabled(true);
}
