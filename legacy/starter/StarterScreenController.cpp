/*
 * Lets the player pick one of seven monsters in two steps, a row of buttons and then a details
 * box, and adds the chosen one to the live save. Build lays out both boxes with the second hidden;
 * Start fills the buttons with names and small idle animations. A button press swaps the boxes and
 * loads the details, whose picture Update animates while that box is up. SELECT creates the unit
 * and hands control back to whoever opened the screen, while BACK just swaps the boxes again.
 * Buttons and monsters are matched by index, so both lists must keep the same order.
 */
#include "legacy/starter/StarterScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "core/save/VelkSaveData.h"
#include "effects/monster/MonsterAnimation.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "legacy/battle/MonsterInfoBox.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/FieldScreenScene.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "overworld/VelkMap.h"

#include <algorithm>

namespace {

constexpr int kDepth = 400;
// Multiplies with the 0.4 that LoadInfo sets on the picture: 4 x 0.4 = 1.6, so a frame 100 pixels
// wide is shown 160 units wide.
constexpr float kInfoHolderScale = 4.0f;
constexpr engine::Color kCaptionColor{0.91f, 0.75f, 0.44f, 1.0f};
// Listed in button order, from left to right. Build makes exactly seven buttons, so a change in
// length needs a change to its loop too.
constexpr const char* kStarters[] = {"Vulazy", "Blizo", "Fethra", "Bevy", "Sprunk", "Velokitti", "Petril"};

// Brings a name to the form used for lookups and on the buttons: "Vulazy" becomes "VULAZY".
std::string Clean(std::string_view text) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(text));
}

// A label that was not set is skipped, so a layout may leave some out.
void Write(const engine::Ref<engine::WidgetLabel>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Sizes the widget to the frame's whole texture, so frames of different sizes keep their own
// proportions. A null frame is still passed on, but the old size stays.
void ShowFrame(engine::WidgetSprite& widget, const std::shared_ptr<engine::Sprite>& frame) {
    widget.SetSprite(frame);
    if (frame) {
        widget.SetSize(frame->GetTexture()->Width(), frame->GetTexture()->Height());
    }
}

engine::Ref<engine::WidgetLabel> InfoLabel(const std::string& name, engine::Transform& box, float x, float y,
                                           int size) {
    return engine::Ref<engine::WidgetLabel>(&LegacyWidgets::Label(name, box, {x, y, 0}, {520, 50}, size, 3));
}

// A value of the details box with its caption to its left.
engine::Ref<engine::WidgetLabel> StatLabel(const std::string& caption, engine::Transform& box, float x, float y) {
    // Caption and value meet around `x` with a gap of 20 units. For x = 100 the right-aligned
    // caption ends at 90 and the left-aligned value starts at 110. Just the value label is
    // returned, as the caption keeps its text.
    engine::WidgetLabel& label = LegacyWidgets::Label(caption + "Caption", box, {x - 110, y, 0}, {200, 50}, 26, 3,
                                                      engine::TextAnchor::MiddleRight);
    label.SetText(caption);
    label.SetColor(kCaptionColor);
    return engine::Ref<engine::WidgetLabel>(&LegacyWidgets::Label("Info" + caption, box, {x + 120, y, 0}, {220, 50}, 30,
                                                                  3, engine::TextAnchor::MiddleLeft));
}

// The name is used three ways: for the button object, for its label object and as the text the
// player sees.
engine::WidgetButton& BoxButton(const std::string& name, engine::Transform& box, float x, float y) {
    engine::WidgetButton& button =
        LegacyWidgets::Button(name, box, {x, y, 0}, {240, 90}, 2, LegacyWidgets::Picture("BUTTON"));
    LegacyWidgets::Label(name + "Label", button.gameObject().transform(), {0, 0, 0}, {220, 70}, 34, 3).SetText(name);
    return button;
}

// Creates the widgets and hands their references to the screen component; monster names and
// sprites come later, in Start.
void Build(engine::GameObject& root) {
    FieldScreenScene::InterfacePanel(root, kDepth);
    auto* screen = root.AddComponent<StarterScreenController>();
    engine::GameObject& first = *engine::GameObject::Create("FirstBox", &root.transform());
    LegacyWidgets::Sprite("Background", first.transform(), {0, 0, 0}, {1200, 620}, 0, LegacyWidgets::Picture("PROMPT"));
    LegacyWidgets::Label("Title", first.transform(), {0, 250, 0}, {1000, 70}, 44, 1).SetText("CHOOSE YOUR PARTNER");
    for (int i = 0; i < 7; ++i) {
        // Spreads the seven buttons evenly around the centre: -480, -320, -160, 0, 160, 320, 480.
        // At 150 wide each, they stand 10 units apart.
        const float x = -480.0f + 160.0f * i;
        engine::WidgetButton& button = LegacyWidgets::Button("Starter" + std::to_string(i + 1), first.transform(),
                                                             {x, 0, 0}, {150, 260}, 1, LegacyWidgets::Picture("SLOT"));
        // Start looks up "MONSTER" and "NAME" under each button, so these two names must match the
        // ones there.
        engine::GameObject& monster = *engine::GameObject::Create("MONSTER", &button.gameObject().transform());
        monster.AddComponent<engine::WidgetSprite>()->SetDepth(2);
        LegacyWidgets::Label("NAME", button.gameObject().transform(), {0, -105, 0}, {150, 40}, 22, 3)
            .SetColor(FieldScreenScene::kInkColor);
        // The position in this vector is the index by which SlotPressed finds the monster.
        screen->buttons.emplace_back(&button);
    }
    screen->firstBox = engine::Ref<engine::GameObject>(&first);

    engine::GameObject& second = *engine::GameObject::Create("SecondBox", &root.transform());
    engine::Transform& box = second.transform();
    LegacyWidgets::Sprite("Background", box, {0, 0, 0}, {1200, 620}, 0, LegacyWidgets::Picture("PROMPT"));
    // The screen scales the details picture to 0.4; the holder brings the content's small frames back up.
    engine::GameObject& holder = *engine::GameObject::Create("InfoSpriteHolder", &box);
    holder.transform().SetLocalPosition({-330, 0, 0});
    holder.transform().SetLocalScale({kInfoHolderScale, kInfoHolderScale, 1});
    auto& sprite = *engine::GameObject::Create("InfoSprite", &holder.transform())->AddComponent<engine::WidgetSprite>();
    sprite.SetDepth(2);
    screen->infoSprite = engine::Ref<engine::WidgetSprite>(&sprite);
    screen->infoNameLabel = InfoLabel("InfoName", box, 250, 240, 44);
    screen->infoTypeLabel = StatLabel("TYPE", box, 100, 180);
    screen->infoRarenessLabel = StatLabel("RARENESS", box, 430, 180);
    screen->infoHPLabel = StatLabel("HP", box, 100, 120);
    screen->infoMPLabel = StatLabel("MP", box, 430, 120);
    screen->infoATKLabel = StatLabel("ATK", box, 100, 70);
    screen->infoDEFLabel = StatLabel("DEF", box, 430, 70);
    screen->infoAGILabel = StatLabel("AGI", box, 100, 20);
    screen->infoDescriptionLabel = InfoLabel("InfoDescription", box, 250, -60, 26);
    // The description needs more room than the 520 by 50 that InfoLabel gives, and wrapping to use
    // the extra height.
    screen->infoDescriptionLabel->SetSize(620, 120);
    screen->infoDescriptionLabel->SetWrap(true);
    BoxButton("SELECT", box, 130, -220).onClick().AddListener(*screen, &StarterScreenController::SelectButtonPressed);
    BoxButton("BACK", box, 430, -220).onClick().AddListener(*screen, &StarterScreenController::BackButtonPressed);
    // The screen opens on the first box; SlotPressed ignores presses unless that box is active.
    second.SetActive(false);
    screen->secondBox = engine::Ref<engine::GameObject>(&second);
}

} // namespace

void StarterScreenController::Register() {
    engine::Templates::Register(kTemplate, Build);
}

// Fills the name list, then goes through the buttons in order. Missing buttons are skipped, and a
// button beyond the list gets its listener but no monster.
void StarterScreenController::Start() {
    monsters.assign(std::begin(kStarters), std::end(kStarters));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::WidgetButton* button = buttons[i].get();
        if (!button) {
            continue;
        }
        // The button is passed along as the argument, since one handler serves the whole row and
        // has to know which was pressed.
        button->onClick().AddListener(*this, &StarterScreenController::SlotPressed, button);
        if (i >= monsters.size()) {
            continue;
        }
        const std::string name = Clean(monsters[i]);
        engine::Transform* monster = button->gameObject().transform().Find("MONSTER");
        // The row uses the data stored under "MINI/", as in "MINI/VULAZY", while the details box
        // loads the plain name.
        const auto data = Core::GetMonsterData("MINI/" + name);
        if (monster && data) {
            // The idle frames must be loaded before they are handed to the animation and before
            // the first one is read below.
            data->loadIdleSprites();
            auto* animation = monster->gameObject().AddComponent<MonsterAnimation>();
            auto* widget = monster->gameObject().GetComponent<engine::WidgetSprite>();
            animation->widgetSprite = engine::Ref<engine::WidgetSprite>(widget);
            animation->idleSprites = data->idleSprites;
            // Started after its widget and frames are set, as it has nothing to play or draw on
            // before that.
            animation->PerformIdleAnimation();
            if (widget && !data->idleSprites->empty()) {
                // Puts the first frame up at once, which also gives the widget its size.
                ShowFrame(*widget, data->idleSprites->front());
            }
            monster->SetLocalPosition({0, 0, 0});
            monster->SetLocalScale({1.2f, 1.2f, 1});
        }
        // Outside the sprite branch, so the name appears even when the monster's data is not
        // found.
        if (engine::Transform* label = button->gameObject().transform().Find("NAME")) {
            if (auto* text = label->gameObject().GetComponent<engine::WidgetLabel>()) {
                text->SetText(name);
            }
        }
    }
}

// Goes from the row to the details box. Hiding the first box also closes the guard at the top, so
// a second press in the same moment cannot change the choice.
void StarterScreenController::SlotPressed(engine::WidgetButton* button) {
    if (!firstBox || !firstBox->activeSelf()) {
        return;
    }
    const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.get() == button; });
    const std::size_t index = static_cast<std::size_t>(found - buttons.begin());
    // A button that is not in the list gives an index equal to the button count. With seven
    // buttons and seven monsters that is 7, which this test turns away.
    if (index >= monsters.size()) {
        return;
    }
    firstBox->SetActive(false);
    selectedMonsterName = Clean(monsters[index]);
    if (secondBox) {
        secondBox->SetActive(true);
    }
    if (const MonsterDatabaseEntry* entry = MonsterDatabase::get(selectedMonsterName)) {
        LoadInfo(*entry, entry->id);
    }
}

// Fills the details box from the database entry; `index` serves just for the number in front of
// the name. The upper-case name is also the key for the description line and for the sprite data.
void StarterScreenController::LoadInfo(const MonsterDatabaseEntry& entry, int index) {
    const std::string name = engine::Utf8::ToUpper(entry.name);
    Write(infoNameLabel, MonsterInfoBox::PaddedNumber(index) + " " + name);
    Write(infoTypeLabel, engine::Utf8::ToUpper(entry.element));
    Write(infoRarenessLabel, RarenessTags::name(entry.rareness));
    Write(infoHPLabel, std::to_string(entry.hp));
    Write(infoMPLabel, std::to_string(entry.mp));
    Write(infoATKLabel, std::to_string(entry.attack));
    Write(infoDEFLabel, std::to_string(entry.defense));
    // Speed goes through the float formatter, unlike the whole-number stats above.
    Write(infoAGILabel, engine::NumberText::FormatFloat(entry.speed));
    Write(infoDescriptionLabel, Core::getLine(name, 0));
    // Replaces the data of the monster viewed before. If nothing is found, the pointer is empty
    // and Update stops animating.
    loadedMonsterData = Core::GetMonsterData(name);
    if (loadedMonsterData) {
        loadedMonsterData->loadIdleSprites();
        if (infoSprite && !loadedMonsterData->idleSprites->empty()) {
            ShowFrame(*infoSprite, loadedMonsterData->idleSprites->front());
            // Set with each load, after the frame has given the widget its full texture size.
            infoSprite->transform().SetLocalScale({0.4f, 0.4f, 1});
        }
    }
    // The picture now shows frame 0, so the count and the timer start again from there.
    animIndex = 0;
    animTimer = 0;
}

// Steps the details picture through its idle frames while the second box is open. The guard also
// rules out an empty frame list, which would make the modulo below divide by zero.
void StarterScreenController::Update() {
    if (!secondBox || !secondBox->activeSelf() || !loadedMonsterData || !infoSprite ||
        loadedMonsterData->idleSprites->empty()) {
        return;
    }
    animTimer += engine::Time::deltaTime();
    if (animTimer >= kFrameSeconds) {
        // Wraps at the end: with four frames the index runs 0, 1, 2, 3 and back to 0. The timer
        // restarts from zero, so one update moves at most one frame, however long it took.
        animIndex = (animIndex + 1) % static_cast<int>(loadedMonsterData->idleSprites->size());
        animTimer = 0;
        ShowFrame(*infoSprite, (*loadedMonsterData->idleSprites)[static_cast<std::size_t>(animIndex)]);
    }
}

// Takes the name that SlotPressed stored and does nothing while there is none. The unit goes into
// the save before the screen is handed back, because the resumed script may depend on it.
void StarterScreenController::SelectButtonPressed() {
    if (selectedMonsterName.empty()) {
        return;
    }
    if (VelkSaveData::current) {
        // An empty result is not passed on, so the save receives nothing in that case.
        if (auto unit = VelkSaveData::CreateUnit(selectedMonsterName, 7)) {
            VelkSaveData::current->ReceiveUnit(unit);
        }
    }
    // Done before the hand-back below, which ends this screen's part.
    Core::ClearAllMonsterSprites();
    // The field that opened the screen closes it and resumes its script; without one the live map does.
    if (controller) {
        controller->StarterFinished();
    } else if (engine::GameObject* holder = engine::GameObject::Find("MapContainer")) {
        if (auto* map = holder->GetComponent<VelkMap>()) {
            map->CloseStarterSelectionMenu();
        }
    }
}

// Swaps the boxes back, which lets SlotPressed accept presses again. The stored name stays, but
// SELECT is hidden with the second box, and the next choice overwrites it.
void StarterScreenController::BackButtonPressed() {
    if (secondBox) {
        secondBox->SetActive(false);
    }
    if (firstBox) {
        firstBox->SetActive(true);
    }
}
