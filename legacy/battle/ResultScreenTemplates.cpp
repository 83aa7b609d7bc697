/*
 * Builds the object trees of the capture, results and evolution screens in code. Each builder gets
 * an empty root, adds the pictures, labels and buttons, and in most cases a controller component
 * whose references it points at the new objects. Register ties the builders to their template
 * names and has to run before one of those names is instantiated. Some children are later looked
 * up by name, so object names and references are both part of the contract with the controllers.
 */
#include "legacy/battle/ResultScreenTemplates.h"

#include "effects/monster/MonsterAnimation.h"
#include "engine/core/Templates.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/battle/BattleTemplateParts.h"
#include "legacy/battle/CaptureDrive.h"
#include "legacy/battle/ChipSelector.h"
#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/MonsterInfoBox.h"
#include "legacy/battle/NewMonsterInfoBox.h"
#include "legacy/battle/PostBattle.h"
#include "legacy/battle/PostBattleCaptureScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <string>

namespace {

using namespace BattleTemplateParts;

// Sorting orders, where higher draws on top. Each screen puts its backdrop on the base order, its
// frames and buttons a few steps above, and its labels 40 or 60 higher, which leaves room between
// for sprites added while the screen runs.
constexpr int kResultsOrder = 800;
constexpr int kResultsLabelsOrder = 840;
constexpr int kScreenOrder = 700;
constexpr int kScreenLabelsOrder = 760;

// Returns the label's object, not the label: the controllers store object references and look the
// label up when they set its text.
engine::Ref<GameObject> LabelRef(const std::string& name, engine::Transform& parent, Vector3 at, Vector2 size, int font,
                                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return RefOf(Text(name, parent, at, size, font, alignment).gameObject());
}

// A dark full-screen picture under a screen's panels.
void Backdrop(GameObject& root, int order, engine::Color color) {
    engine::SpriteRenderer& back = Picture("Backdrop", root.transform(), {}, Picture("DARK"), order);
    // The scale follows the screen size, and the added 1 lets the picture reach past the edges. A
    // half width of 640 gives 1280 / 16 + 1 = 81.
    back.gameObject().transform().SetLocalScale({HalfWidth() * 2 / 16 + 1, kHalfHeight * 2 / 16 + 1, 1});
    back.SetColor(color);
    back.gameObject().AddComponent<engine::TouchArea>();
}

// Six labelled stat rows (HP, MP, Atk, Def, Agi) of the level-up panel: captions, old values, gains.
void StatRows(PostBattle& results, engine::Transform& labels) {
    // The three arrays share one row index, so their order has to agree. ATK comes before DEF
    // here, while PostBattle declares the Def labels before the Atk ones.
    const char* captions[] = {"HP", "MP", "ATK", "DEF", "AGI"};
    engine::Ref<GameObject>* olds[] = {&results.oldHPLabel, &results.oldMPLabel, &results.oldAtkLabel,
                                       &results.oldDefLabel, &results.oldAgiLabel};
    engine::Ref<GameObject>* gains[] = {&results.newHPLabel, &results.newMPLabel, &results.newAtkLabel,
                                        &results.newDefLabel, &results.newAgiLabel};
    for (int row = 0; row < 5; ++row) {
        // Rows go down from 90 in steps of 50, so the last one, AGI, sits at -110.
        const float y = 90.0f - 50.0f * static_cast<float>(row);
        Text(std::string("Caption") + captions[row], labels, {-270, y, 0}, {100, 40}, 28,
             engine::TextAnchor::MiddleLeft)
            .SetText(captions[row]);
        *olds[row] = LabelRef(std::string("Old") + captions[row], labels, {-200, y, 0}, {120, 40}, 28);
        *gains[row] = LabelRef(std::string("New") + captions[row], labels, {-60, y, 0}, {120, 40}, 28);
        // The gain is drawn in green to set it apart from the old value on its left.
        if (engine::WidgetLabel* gain = LegacyWidgets::LabelOf(gains[row]->get())) {
            gain->SetColor({0.4f, 1, 0.4f, 1});
        }
    }
}

void BuildPostBattle(GameObject& root) {
    Backdrop(root, kResultsOrder, {0.05f, 0.07f, 0.12f, 0.92f});
    Panel(root, kResultsLabelsOrder);
    auto* results = root.AddComponent<PostBattle>();
    results->levelUpTag = Picture("LEVELUP");
    // Parent of the name labels that PostBattle::Load creates. It is a sibling of the experience
    // screen, so it stays active when that screen is hidden.
    results->WidgetRoot = RefOf(Node("WidgetRoot", root.transform()));

    GameObject& experience = Node("ExperienceScreen", root.transform());
    results->experienceScreen = RefOf(experience);
    Text("Title", experience.transform(), {0, 300, 0}, {800, 70}, 52).SetText("VICTORY!");
    Text("ExpCaption", experience.transform(), {-300, 220, 0}, {300, 40}, 28, engine::TextAnchor::MiddleLeft)
        .SetText("EXPERIENCE");
    results->totalExperienceLabel = LabelRef("TotalExperience", experience.transform(), {-60, 220, 0}, {200, 40}, 30);
    Text("CoinsCaption", experience.transform(), {-300, 175, 0}, {300, 40}, 28, engine::TextAnchor::MiddleLeft)
        .SetText("COINS WON");
    results->coinsLabel = LabelRef("Coins", experience.transform(), {-60, 175, 0}, {200, 40}, 30);
    Text("TotalCoinsCaption", experience.transform(), {100, 175, 0}, {200, 40}, 28, engine::TextAnchor::MiddleLeft)
        .SetText("COINS");
    results->totalCoinsLabel = LabelRef("TotalCoins", experience.transform(), {300, 175, 0}, {220, 40}, 30);
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows: slot 4 has column 1 and row 1, which puts it at x -140, y
        // -160. Load adds 40 and 76 to this for the name label, which fits because both parents
        // are placed alike under the root.
        const Vector3 at{-420.0f + 280.0f * static_cast<float>(i % 3), 40.0f - 200.0f * static_cast<float>(i / 3), 0};
        GameObject& slot = Node("FaceSlot" + std::to_string(i), experience.transform(), at);
        Picture("Frame", slot.transform(), {60, 10, 0}, Picture("FACESLOT"), kResultsOrder + 1);
        // PostBattle finds "ExpBar" and "LevelLabel" by name under each slot, so these names must
        // not change. The point {0, 0.5} is the middle of the bar's left edge, so a change of its
        // x scale moves only the right end.
        Picture("ExpBar", slot.transform(), {-40, -40, 0},
                LegacyWidgets::SpriteAt("LEGACY/BATTLE/SLOT-EXPBar", {0, 0.5f}), kResultsOrder + 2);
        GameObject& level = Node("LevelLabel", slot.transform(), {150, -5, 0});
        Text("Text", level.transform(), {}, {80, 36}, 26);
        // The order of insertion is the link to the party: faceSlots[i] shows the unit at position
        // i, and units beyond the sixth would have no slot.
        results->faceSlots.push_back(RefOf(slot));
    }

    GameObject& levelUp = Node("LevelUpScreen", root.transform());
    results->levelUpScreen = RefOf(levelUp);
    Picture("Frame", levelUp.transform(), {}, Picture("LEVELUP-PANEL"), kResultsOrder + 1);
    results->levelUpNameLabel = LabelRef("Name", levelUp.transform(), {-180, 200, 0}, {400, 50}, 36);
    Text("LevelCaption", levelUp.transform(), {-270, 150, 0}, {100, 40}, 26, engine::TextAnchor::MiddleLeft)
        .SetText("LV");
    results->levelUpOldLevelLabel = LabelRef("OldLevel", levelUp.transform(), {-200, 150, 0}, {120, 40}, 30);
    results->levelUpNewLevelLabel = LabelRef("NewLevel", levelUp.transform(), {-60, 150, 0}, {120, 40}, 30);
    StatRows(*results, levelUp.transform());
    // Filled but hidden until PostBattle shows it, on the first press after the experience count
    // if a unit has levelled.
    levelUp.SetActive(false);

    GameObject& skill = Node("SkillScreen", root.transform());
    results->skillScreen = RefOf(skill);
    Picture("Frame", skill.transform(), {}, Picture("SKILL-PANEL"), kResultsOrder + 1);
    Text("Title", skill.transform(), {0, 120, 0}, {600, 50}, 34).SetText("NEW SKILL LEARNED!");
    results->skillDescriptionLabel = LabelRef("Description", skill.transform(), {0, -80, 0}, {600, 120}, 24);
    skill.SetActive(false);

    // Sits on the root, so it stays usable while the three screens below it are switched. Its x is
    // taken from the right edge: a half width of 640 puts it at 510.
    results->nextButton =
        RefOf(Button("NextButton", root.transform(), {HalfWidth() - 130, -310, 0}, "NEXT", kResultsOrder + 5));
}

// Built without text; PostBattle::Load sets the unit's name, the depth and the font size on each
// copy.
void BuildNameLabel(GameObject& root) {
    Text("Text", root.transform(), {}, {220, 30}, 12);
}

// A chip row of the picker: its button, caption, count and tip.
void ChipRow(GameObject& root, int chip, const char* name, const char* tip, engine::Ref<GameObject>& button,
             engine::Ref<GameObject>& amount) {
    // Chips 0, 1 and 2 land at y 170, 0 and -170, from top to bottom.
    const float y = 170.0f - 170.0f * static_cast<float>(chip);
    // The name goes into the object names, the caption and the picture name, so "GOLDEN" needs a
    // picture called "CHIP-GOLDEN". The button and amount arguments are the selector's own fields,
    // filled in place.
    button = RefOf(Button(std::string(name) + "ChipButton", root.transform(), {-300, y, 0}, std::string("CHIP-") + name,
                          kPickerOrder + 1));
    Text(std::string(name) + "Name", root.transform(), {-50, y + 30, 0}, {300, 44}, 32, engine::TextAnchor::MiddleLeft)
        .SetText(std::string(name) + " CHIP");
    Text(std::string(name) + "Tip", root.transform(), {-50, y - 25, 0}, {500, 40}, 20, engine::TextAnchor::MiddleLeft)
        .SetText(tip);
    amount = LabelRef(std::string(name) + "Amount", root.transform(), {330, y, 0}, {120, 50}, 34);
}

void BuildChipSelector(GameObject& root) {
    PickerBackdrop(root);
    auto* chips = root.AddComponent<ChipSelector>();
    ChipRow(root, 0, "REGULAR", "A plain chip: catches now and then.", chips->regularChipButton,
            chips->regularAmountLabel);
    ChipRow(root, 1, "SUPER", "A stronger chip: catches more often.", chips->superChipButton, chips->superAmountLabel);
    ChipRow(root, 2, "GOLDEN", "Never fails.", chips->goldenChipButton, chips->goldenAmountLabel);
    chips->backButton =
        RefOf(Button("BackButton", root.transform(), {HalfWidth() - 110, -320, 0}, "BACK", kPickerOrder + 1));
}

void BuildCaptureDrive(GameObject& root) {
    PickerBackdrop(root);
    auto* drive = root.AddComponent<CaptureDrive>();
    drive->monsterImage =
        RefOf(LegacyWidgets::Sprite("MonsterImage", root.transform(), {0, 90, 0}, {1, 1}, 3, nullptr).gameObject());
    Picture("BarFrame", root.transform(), {0, -120, 0}, Picture("CAPTURE-FRAME"), kPickerOrder + 1);
    engine::SpriteRenderer& bar =
        Picture("Bar", root.transform(), {-300, -120, 0},
                LegacyWidgets::SpriteAt("LEGACY/BATTLE/CAPTURE-BAR", {0, 0.5f}), kPickerOrder + 2);
    // Starts with no width. The bar is anchored at the middle of its left edge, so raising the x
    // scale makes it grow to the right from x -300.
    bar.gameObject().transform().SetLocalScale({0, 1, 1});
    drive->bar = RefOf(bar.gameObject());
    drive->label = LabelRef("Label", root.transform(), {0, -200, 0}, {600, 60}, 40);
}

// The species box of the capture and evolution screens, drawn from sorting order `order` up.
MonsterInfoBox& InfoBox(GameObject& box, int order) {
    Picture("Frame", box.transform(), {}, Picture("INFOBOX"), order + 1);
    // Keeps the labels 60 above the given order. The capture screen passes 700, which gives the
    // frame 701, the monster 702, the tag 703 and the labels 760; with 900 the whole set moves up
    // by 200.
    Panel(box, order + kScreenLabelsOrder - kScreenOrder);
    auto* info = box.AddComponent<MonsterInfoBox>();
    GameObject& monster = Node("Monster", box.transform(), {-230, 20, 0});
    auto* renderer = monster.AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(order + 2);
    // The animation draws through the sprite renderer made just above, while the evolution
    // screen's monsters draw through a widget sprite.
    monster.AddComponent<MonsterAnimation>()->spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
    info->monster = RefOf(monster);
    info->nameLabel = LabelRef("Name", box.transform(), {20, 190, 0}, {380, 50}, 38);
    const char* captions[] = {"NO.", "STAGE", "TYPE"};
    // Pointers to the fields let the loop assign them; the order has to match the captions above.
    engine::Ref<GameObject>* values[] = {&info->IDLabel2, &info->stageLabel2, &info->typeLabel2};
    for (int row = 0; row < 3; ++row) {
        const float y = 120.0f - 50.0f * static_cast<float>(row);
        Text(std::string("Caption") + captions[row], box.transform(), {0, y, 0}, {140, 40}, 26,
             engine::TextAnchor::MiddleLeft)
            .SetText(captions[row]);
        *values[row] = LabelRef(std::string("Value") + captions[row], box.transform(), {200, y, 0}, {220, 40}, 28);
    }
    info->descriptionLabel = LabelRef("Description", box.transform(), {100, -100, 0}, {520, 140}, 22);
    info->rarenessTag = RefOf(Picture("RarenessTag", box.transform(), {300, 190, 0}, nullptr, order + 3).gameObject());
    return *info;
}

void BuildCaptureContainer(GameObject& root) {
    ScreenCamera("CaptureCamera", root);
    Backdrop(root, kScreenOrder, {0.05f, 0.1f, 0.08f, 1});
    Panel(root, kScreenLabelsOrder);
    auto* screen = root.AddComponent<PostBattleCaptureScreenController>();
    Text("Title", root.transform(), {0, 300, 0}, {800, 70}, 48).SetText("CAPTURED!");
    screen->captureBox = RefOf(Node("CaptureBox", root.transform()));
    // Adds the MonsterInfoBox that the screen's Start looks for on captureBox; without it, Start
    // would skip loading the species.
    InfoBox(*screen->captureBox, kScreenOrder);
    screen->backButton =
        RefOf(Button("BackButton", root.transform(), {HalfWidth() - 110, -320, 0}, "BACK", kScreenOrder + 5));
}

void BuildEvolutionContainer(GameObject& root) {
    ScreenCamera("EvolutionCamera", root);
    Backdrop(root, kScreenOrder, {0.02f, 0.02f, 0.06f, 1});
    auto* evolution = root.AddComponent<EvolutionScreenController>();
    GameObject& widgets = Node("Root", root.transform());
    Panel(widgets, kScreenLabelsOrder);
    evolution->root = RefOf(widgets);
    // Both monsters are built alike and at the same spot. The loop runs over pointers to the two
    // fields, so comparing the address picks the object name, and the assignment at the end fills
    // the right field.
    for (auto* side : {&evolution->oldMonster, &evolution->newMonster}) {
        engine::WidgetSprite& picture =
            LegacyWidgets::Sprite(side == &evolution->oldMonster ? "OldMonster" : "NewMonster", widgets.transform(),
                                  {0, 0, 0}, {320, 320}, 50, nullptr);
        picture.gameObject().AddComponent<MonsterAnimation>()->widgetSprite =
            engine::Ref<engine::WidgetSprite>(&picture);
        *side = RefOf(picture.gameObject());
    }
    for (int i = 1; i <= 3; ++i) {
        evolution->lineSprites.push_back(Picture("EVOLUTION/STREAK" + std::to_string(i)));
    }
    evolution->whiteBallSprite = Picture("EVOLUTION/SPARK");
    GameObject& white = Node("White", root.transform());
    // At 810 the flash is above the monsters' panel at 760. It is two units wider than the screen
    // and stays inactive until it is needed.
    Panel(white, kScreenLabelsOrder + 50);
    LegacyWidgets::Sprite("Flash", white.transform(), {}, {HalfWidth() * 2 + 2, 752}, 1, Picture("EVOLUTION/WHITE"));
    white.SetActive(false);
    evolution->white = RefOf(white);
}

void BuildNewMonsterInfoBox(GameObject& root) {
    // Above the evolution screen's pictures, which stay up while it is open.
    MonsterInfoBox& info = InfoBox(root, kScreenOrder + 200);
    // Copies the references that InfoBox has just filled, so both components on this root work on
    // the same objects. InfoBox therefore has to run first.
    auto* box = root.AddComponent<NewMonsterInfoBox>();
    box->monster = info.monster;
    box->nameLabel = info.nameLabel;
    box->descriptionLabel = info.descriptionLabel;
    box->idLabel = info.IDLabel2;
    box->stageLabel = info.stageLabel2;
    box->typeLabel = info.typeLabel2;
    box->rarenessTag = info.rarenessTag;
    engine::WidgetButton& ok = LegacyWidgets::Button("OK", root.transform(), {0, -260, 0}, {200, 80}, 5, Picture("OK"));
    ok.onClick().AddListener(*box, &NewMonsterInfoBox::okPressed);
}

} // namespace

// Only hands over the builder functions; no screen is built here. The names come from the
// constants of the classes themselves, such as PostBattle::kNameLabelTemplate, which Load uses
// again to instantiate its labels.
void ResultScreenTemplates::Register() {
    engine::Templates::Register(PostBattle::kTemplate, BuildPostBattle);
    engine::Templates::Register(PostBattle::kNameLabelTemplate, BuildNameLabel);
    engine::Templates::Register(ChipSelector::kTemplate, BuildChipSelector);
    engine::Templates::Register(CaptureDrive::kTemplate, BuildCaptureDrive);
    engine::Templates::Register(PostBattleCaptureScreenController::kTemplate, BuildCaptureContainer);
    engine::Templates::Register(EvolutionScreenController::kTemplate, BuildEvolutionContainer);
    engine::Templates::Register(NewMonsterInfoBox::kTemplate, BuildNewMonsterInfoBox);
}
