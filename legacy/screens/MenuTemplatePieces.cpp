/*
 * Building blocks from which the older menu screens are put together: panels, backdrops, captioned
 * buttons, the party column, the info panel, question frames and scrolling grids. Each function
 * creates objects under a given parent and returns a reference or stores pointers in the caller's
 * structure. Pop-up pieces get a panel of their own, so the small depths inside them start again
 * from 0, and they are returned hidden. Positions are centres, measured from the parent's centre.
 */
#include "legacy/screens/MenuTemplatePieces.h"

#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetScrollPanel.h"
#include "legacy/widgets/HandCursor.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace MenuTemplatePieces {

namespace {

using engine::TextAnchor;
using LegacyWidgets::Label;
using LegacyWidgets::Picture;

constexpr float kSlotWidth = 440.0f;
constexpr float kSlotHeight = 96.0f;
// 6 more than the slot's height, which is the gap between slots. With the top slot at 235 the
// sixth stands at -275, so the column runs from 283 down to -323.
constexpr float kSlotStep = 102.0f;
constexpr float kTopSlotY = 235.0f;
constexpr int kSlotDepth = 10;
// Free strip at the left of a scrolling grid, where the hand stands beside the first column.
constexpr float kHandRoom = 60.0f;
constexpr float kPictureHolderScale = 2.0f;

// Builds one party slot and appends it to the column. The child names must match
// MenuPartySlots::kShownChildren, by which a slot's parts are shown and hidden; renaming one here
// alone would break that.
void PartySlot(engine::Transform& parent, int index, float x, MenuPartySlots& slots) {
    const auto normal = Picture("MENU/PARTY-SLOT");
    engine::WidgetButton& button = LegacyWidgets::Button("PartySlot" + std::to_string(index), parent,
                                                         {x, kTopSlotY - kSlotStep * static_cast<float>(index), 0},
                                                         {kSlotWidth, kSlotHeight}, kSlotDepth, normal);
    button.SetSprites(normal, nullptr, nullptr, normal);
    engine::Transform& at = button.transform();
    const int depth = kSlotDepth + 2;
    Label("Name", at, {-60, 24, 0}, {250, 34}, 26, depth, TextAnchor::MiddleLeft);
    Label("Level", at, {170, 24, 0}, {80, 34}, 24, depth, TextAnchor::MiddleRight);
    Label("HP", at, {-60, -6, 0}, {200, 24}, 18, depth, TextAnchor::MiddleLeft);
    Label("MP", at, {100, -6, 0}, {160, 24}, 18, depth, TextAnchor::MiddleLeft);
    // Despite their names the overlays lie one depth behind the bars. They are 4 units larger both
    // ways, which leaves a rim of 2 around a full bar.
    LegacyWidgets::Sprite("HPBarOverlay", at, {-20, -28, 0}, {184, 14}, depth - 1, Picture("MENU/BAR-BACK"));
    LegacyWidgets::Sprite("MPBarOverlay", at, {150, -28, 0}, {124, 14}, depth - 1, Picture("MENU/BAR-BACK"));
    LegacyWidgets::Sprite("HPBar", at, {-20, -28, 0}, {180, 10}, depth, Picture("MENU/BAR-HP"));
    LegacyWidgets::Sprite("MPBar", at, {150, -28, 0}, {120, 10}, depth, Picture("MENU/BAR-MP"));
    LegacyWidgets::Sprite("EXPBar", at, {40, -41, 0}, {340, 5}, depth, Picture("MENU/BAR-EXP"));
    // The position in this list is the unit's index, so slots have to be built in order and into
    // an empty list.
    slots.slots.emplace_back(&button.gameObject());
}

} // namespace

engine::WidgetPanel& Panel(engine::GameObject& object, int depth, int layer) {
    engine::WidgetPanel& panel = LegacyWidgets::Panel(object, depth);
    panel.SetLayer(layer);
    return panel;
}

engine::GameObject& PanelChild(const std::string& name, engine::Transform& parent, engine::Vector3 at, int depth,
                               int layer) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    Panel(*object, depth, layer);
    return *object;
}

engine::WidgetSprite& Backdrop(engine::Transform& parent, engine::Vector2 size, const char* picture) {
    // The picture name may be empty, for a plain area the caller tints, but not null.
    engine::WidgetSprite& back =
        LegacyWidgets::Sprite("Backdrop", parent, {}, size, 0, *picture ? Picture(picture) : nullptr);
    // Lets the backdrop take touches itself, so that they do not pass to whatever lies behind it.
    back.gameObject().AddComponent<engine::TouchArea>();
    return back;
}

engine::WidgetButton& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                    engine::Vector2 size, const char* picture, const std::string& caption,
                                    engine::WidgetLabel** label) {
    // Button and caption use fixed depths of 20 and 22, in front of a screen's backdrop and frame
    // pictures at 0 and 1.
    engine::WidgetButton& button = LegacyWidgets::Button(name, parent, at, size, 20, Picture(picture));
    engine::WidgetLabel& text =
        Label("Label", button.transform(), {}, {size.x - 10.0f, size.y - 8.0f}, 28, 22, TextAnchor::MiddleCenter);
    text.SetText(caption);
    if (label) {
        *label = &text;
    }
    return button;
}

engine::WidgetLabel& Field(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                           const std::string& caption, float valueWidth) {
    Label(name + "Caption", parent, at, {110, 34}, 24, 22, TextAnchor::MiddleLeft)
        .SetText("[A0C8F0]" + caption + "[-]");
    // Adding half the width keeps the value's left edge 120 from the given x, whatever its width:
    // for x -200 and width 300 the centre is 70 and the text starts at -80.
    return Label(name, parent, {at.x + 120.0f + valueWidth / 2.0f, at.y, 0}, {valueWidth, 34}, 26, 22,
                 TextAnchor::MiddleLeft);
}

void PartyColumn(engine::Transform& parent, float x, MenuPartySlots& slots) {
    for (int i = 0; i < 6; ++i) {
        PartySlot(parent, i, x, slots);
    }
    slots.normalSlotSprite = Picture("MENU/PARTY-SLOT");
    slots.selectedSlotSprite = Picture("MENU/PARTY-SLOT-SELECTED");
    slots.emptySlotSprite = Picture("MENU/PARTY-SLOT-EMPTY");
    // One hand serves the whole column, so it hangs on the parent and not on a slot. It stays
    // hidden until a slot is chosen.
    engine::WidgetSprite& hand = LegacyWidgets::Sprite("PartyHandCursor", parent, {}, {}, 30, Picture("HAND"));
    hand.gameObject().AddComponent<HandCursor>();
    hand.gameObject().SetActive(false);
    slots.partyHandCursor = &hand.gameObject();
}

MenuInfoPanel& InfoPanel(engine::Transform& parent, int layer, bool unitPanel) {
    engine::GameObject& root = PanelChild("InfoPanel", parent, {}, kInfoDepth, layer);
    engine::Transform& at = root.transform();
    Backdrop(at, {kWidth, 1000.0f}, "").SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    LegacyWidgets::Sprite("Frame", at, {}, {980, 600}, 1, Picture("MENU/INFO"));
    auto* panel = root.AddComponent<MenuInfoPanel>();
    // The picture keeps its own scale; its holder makes it big enough to read.
    engine::GameObject* holder = engine::GameObject::Create("PictureHolder", &at);
    holder->transform().SetLocalPosition({-270, -150, 0});
    holder->transform().SetLocalScale({kPictureHolderScale, kPictureHolderScale, 1.0f});
    engine::WidgetSprite& picture = LegacyWidgets::Sprite("Picture", holder->transform(), {}, {}, 5, nullptr);
    // Pictures stand on their lower edge, so tall and short ones share a ground line.
    picture.SetPivot({0.5f, 0.0f});
    panel->infoSprite = &picture;
    panel->infoNameLabel = &Label("Name", at, {180, 240, 0}, {560, 50}, 36, 22, TextAnchor::MiddleLeft);
    panel->infoTypeLabel = &Field("Type", at, {-60, 185, 0}, "TYPE", 140);
    panel->infoRarenessLabel = &Field("Rareness", at, {215, 185, 0}, "RANK", 160);
    panel->infoHPLabel = &Field("HPValue", at, {-60, 60, 0}, "HP");
    panel->infoMPLabel = &Field("MPValue", at, {-60, 20, 0}, "MP");
    panel->infoATKLabel = &Field("ATKValue", at, {-60, -20, 0}, "ATK");
    panel->infoDEFLabel = &Field("DEFValue", at, {-60, -60, 0}, "DEF");
    panel->infoAGILabel = &Field("AGIValue", at, {-60, -100, 0}, "AGI");
    // The two forms fill different fields. For a unit the description label stays unset; otherwise
    // the level, experience and skill fields do.
    if (unitPanel) {
        panel->infoLevelLabel = &Label("Level", at, {40, 130, 0}, {200, 36}, 28, 22, TextAnchor::MiddleLeft);
        panel->infoEXPLabel = &Label("EXP", at, {300, 130, 0}, {300, 36}, 24, 22, TextAnchor::MiddleLeft);
        LegacyWidgets::Sprite("EXPBarBack", at, {220, 100, 0}, {404, 14}, 21, Picture("MENU/BAR-BACK"));
        panel->infoExpBar = &LegacyWidgets::Sprite("EXPBar", at, {220, 100, 0}, {400, 10}, 22, Picture("MENU/BAR-EXP"));
        panel->infoEmptySkillSlotSprite = Picture("MENU/INFO-SKILL");
        panel->infoActiveSkillSlotSprite = Picture("MENU/INFO-SKILL-ACTIVE");
        // Four slots at x -10, 90, 190 and 290. The empty-slot picture must be set before this
        // loop uses it.
        for (int i = 0; i < 4; ++i) {
            panel->infoSkillSlots.emplace_back(&LegacyWidgets::Sprite(
                "SkillSlot" + std::to_string(i), at, {-10.0f + 100.0f * static_cast<float>(i), -200, 0}, {76, 76}, 10,
                panel->infoEmptySkillSlotSprite));
        }
    } else {
        engine::WidgetLabel& description =
            Label("Description", at, {190, -215, 0}, {560, 150}, 22, 22, TextAnchor::UpperLeft);
        description.SetWrap(true);
        panel->infoDescriptionLabel = &description;
    }
    panel->infoBackButton = &LegacyWidgets::Button("InfoBackButton", at, {440, 250, 0}, {90, 70}, 20, Picture("EXIT"));
    root.SetActive(false);
    return *panel;
}

// The yes and no labels of the result are left unset, as no buttons are made here.
Question QuestionFrame(const std::string& name, engine::Transform& parent, int layer, int depth) {
    Question box;
    box.root = &PanelChild(name, parent, {}, depth, layer);
    engine::Transform& at = box.root->transform();
    Backdrop(at, {kWidth, 1000.0f}, "").SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    LegacyWidgets::Sprite("Box", at, {}, {820, 300}, 1, Picture("MENU/QUESTION-BOX"));
    box.label = &Label("Label", at, {0, 50, 0}, {760, 150}, 28, 2);
    box.label->SetWrap(true);
    box.root->SetActive(false);
    return box;
}

engine::GameObject& ScrollingGrid(engine::Transform& parent, engine::Vector3 at, engine::Vector2 size, int layer,
                                  int depth, engine::Vector2 cellSize, int perLine, engine::GameObject** panelOut) {
    engine::GameObject& panel = PanelChild("ScrollPanel", parent, at, depth, layer);
    // PanelChild has just added this component, so it is there to be found.
    auto* clip = panel.GetComponent<engine::WidgetPanel>();
    // The second pair softens the clipped edge: rows fade over 10 units at the top and bottom,
    // with no fade at the sides.
    clip->SetClipRegion({}, size, {0.0f, 10.0f});
    clip->SetClipping(engine::PanelClipping::SoftClip);
    panel.AddComponent<engine::WidgetScrollPanel>()->SetMovement(engine::ScrollMovement::Vertical);
    // The grid's origin is the centre of its first cell. For the database, 1240 x 560 with cells
    // of 190 x 180, that is -620 + 60 + 95 = -465 and 280 - 90 = 190.
    engine::GameObject* grid = engine::GameObject::Create("Grid", &panel.transform());
    // Room on the left for the hand beside the first column.
    grid->transform().SetLocalPosition(
        {-size.x / 2.0f + kHandRoom + cellSize.x / 2.0f, size.y / 2.0f - cellSize.y / 2.0f, 0.0f});
    auto* layout = grid->AddComponent<engine::WidgetGrid>();
    layout->SetCellSize(cellSize.x, cellSize.y);
    layout->SetMaxPerLine(perLine);
    if (panelOut) {
        *panelOut = &panel;
    }
    return *grid;
}

} // namespace MenuTemplatePieces
