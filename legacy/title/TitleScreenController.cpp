/*
 * Runs the title scene: a tap swaps the pulsing caption for a box about the stored game, with
 * buttons to load or delete it, or to begin a new one when none can be read. Build places the
 * widgets where they will rest, Start reads the save and lowers the boxes and buttons by one fixed
 * distance, and Update and the handlers move them by that same distance. saveDataExists, settled
 * in Start, decides which labels and buttons appear. VelkSaveData::current is set there too, for
 * the scenes that follow.
 */
#include "legacy/title/TitleScreenController.h"

#include "battle/BattleScreens.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "services/text/GameStrings.h"

#include <string>

using FrontScreens::MoveBy;
using FrontScreens::SetShown;

namespace {

constexpr float kUp = TitleScreenController::kMoveDistance;
constexpr float kDown = -TitleScreenController::kMoveDistance;
constexpr float kMove = TitleScreenController::kMoveSeconds;

void Build() {
    engine::GameObject& root = FrontScreens::Root("TitleScreen");
    engine::Transform& at = root.transform();
    auto* title = root.AddComponent<TitleScreenController>();
    title->sounds = FrontScreens::Sounds(root, {"TitleLogo", "OLD-CLICK", "OLD-ERROR", "OLD-SELECT"});

    engine::WidgetLabel& heading = LegacyWidgets::Label("Heading", at, {0, 230, 0}, {1200, 120}, 96, 2);
    heading.SetText("VELK");
    title->tapScreenLabel = &LegacyWidgets::Label("TapScreen", at, {0, -200, 0}, {900, 60}, 40, 2);
    title->tapScreenLabel->SetText("TAP THE SCREEN");

    engine::WidgetSprite& box =
        LegacyWidgets::Sprite("SaveDataBox", at, {0, 40, 0}, {760, 300}, 2, LegacyWidgets::Picture("PROMPT"));
    engine::Transform& inBox = box.transform();
    title->saveDataBox = &box.gameObject();
    title->noSaveDataLabel = &LegacyWidgets::Label("NoSaveData", inBox, {0, 0, 0}, {700, 60}, 36, 3);
    title->noSaveDataLabel->SetText("NO SAVE DATA");
    const auto line = [&](const char* name, float y, const char* text) {
        engine::WidgetLabel& label =
            LegacyWidgets::Label(name, inBox, {0, y, 0}, {680, 44}, 30, 3, engine::TextAnchor::MiddleLeft);
        label.SetText(text);
        return engine::Ref<engine::WidgetLabel>(&label);
    };
    title->nameLabel = line("Name", 100, "");
    title->playtimeLabel = line("Playtime", 50, "TIME  --:--");
    title->capturedLabel = line("Captured", 0, "CAPTURED  --");
    // The coins and diamonds are plain numbers: each at the right of its line, its caption (a child, shown and
    // hidden with it) at the left.
    const auto counted = [&](const char* name, float y, const char* caption) {
        engine::WidgetLabel& value =
            LegacyWidgets::Label(name, inBox, {0, y, 0}, {680, 44}, 30, 3, engine::TextAnchor::MiddleRight);
        LegacyWidgets::Label("Caption", value.transform(), {}, {680, 44}, 30, 3, engine::TextAnchor::MiddleLeft)
            .SetText(caption);
        return engine::Ref<engine::WidgetLabel>(&value);
    };
    title->coinsLabel = counted("Coins", -50, "COINS");
    title->diamondsLabel = counted("Diamonds", -100, "DIAMONDS");

    // LOAD and DELETE share the row at y -200 with NEW GAME; Update raises either the pair or the
    // single button, according to saveDataExists.
    title->loadButton = &FrontScreens::BoundButton("LoadButton", at, {170, -200, 0}, "LOAD", *title,
                                                   &TitleScreenController::LoadButtonPressed);
    title->deleteButton = &FrontScreens::BoundButton("DeleteButton", at, {-170, -200, 0}, "DELETE", *title,
                                                     &TitleScreenController::DeleteButtonPressed);
    title->newGameButton = &FrontScreens::BoundButton("NewGameButton", at, {0, -200, 0}, "NEW GAME", *title,
                                                      &TitleScreenController::NewGameButtonPressed);

    engine::WidgetSprite& deleteBox =
        LegacyWidgets::Sprite("DeleteBox", at, {0, 40, 0}, {760, 300}, 2, LegacyWidgets::Picture("NOTICE"));
    LegacyWidgets::Label("Question", deleteBox.transform(), {}, {700, 120}, 34, 3).SetText("DELETE THE SAVED GAME?");
    title->deleteBox = &deleteBox.gameObject();
    // NO takes the spot of DELETE at x -170 and YES that of LOAD at 170, so one pair has to go
    // down when the other comes up.
    title->refuseDeleteButton = &FrontScreens::BoundButton("RefuseDeleteButton", at, {-170, -200, 0}, "NO", *title,
                                                           &TitleScreenController::RefuseDeleteButtonPressed);
    title->acceptDeleteButton = &FrontScreens::BoundButton("AcceptDeleteButton", at, {170, -200, 0}, "YES", *title,
                                                           &TitleScreenController::AcceptDeleteButtonPressed);
    title->fader = &FrontScreens::Fader(at).gameObject();
}

std::string Number(int value) {
    return std::to_string(value);
}

} // namespace

void TitleScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void TitleScreenController::Awake() {
    engine::Time::SetTargetFrameRate(60);
    GameStrings::SetupLanguage("ENGLISH");
}

void TitleScreenController::Start() {
    SetShown(saveDataBox, false);
    if (tapScreenLabel) {
        // Fades to 0.3 and back in two seconds, over and over, until the first tap or OnDestroy
        // kills it.
        tapScreenLabelSequence = engine::Tweens::NewSequence();
        tapScreenLabelSequence->Append(engine::ColorTweens::Alpha(*tapScreenLabel, 0.3f, 1.0f));
        tapScreenLabelSequence->Append(engine::ColorTweens::Alpha(*tapScreenLabel, 1.0f, 1.0f));
        tapScreenLabelSequence->SetLoops(999999);
    }
    // A stored game that no longer reads counts as none: the box offers a new game.
    saveDataExists = VelkSaveData::CheckSaveDataExists();
    // The flag ends up telling whether the save could be read, not just whether one is present, so
    // where it is true `stored` is not null.
    std::shared_ptr<VelkSaveData> stored = saveDataExists ? VelkSaveData::RetrieveSavedData() : nullptr;
    saveDataExists = stored != nullptr;
    for (const auto* object : {&deleteBox, &refuseDeleteButton, &acceptDeleteButton, &newGameButton}) {
        SetShown(*object, false);
    }
    // All seven go down by the same amount, including those this run will not use, so each handler
    // can count on the same starting offset.
    for (const auto* object : {&deleteBox, &refuseDeleteButton, &acceptDeleteButton, &saveDataBox, &loadButton,
                               &deleteButton, &newGameButton}) {
        FrontScreens::PlaceBy(*object, 0, kDown);
    }
    FrontScreens::SetEnabled(refuseDeleteButton, false);
    FrontScreens::SetEnabled(acceptDeleteButton, false);
    const auto show = [](const engine::Ref<engine::WidgetLabel>& label, bool shown) {
        if (label) {
            label->gameObject().SetActive(shown);
        }
    };
    show(noSaveDataLabel, !saveDataExists);
    for (const auto* label : {&nameLabel, &playtimeLabel, &capturedLabel, &coinsLabel, &diamondsLabel}) {
        show(*label, saveDataExists);
    }
    // The box's buttons wait below the screen, hidden, until the tap brings them up.
    SetShown(loadButton, false);
    SetShown(deleteButton, false);
    if (!saveDataExists) {
        // Gives the new-game scene an object to write the name and avatar into; its confirmation
        // skips the saving when current is null.
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        return;
    }
    // LoadButtonPressed only changes the scene, so the loaded data must already be in current.
    VelkSaveData::current = stored;
    if (nameLabel) {
        nameLabel->SetText(stored->playerName);
    }
    if (coinsLabel) {
        coinsLabel->SetText(Number(stored->coins));
    }
    if (diamondsLabel) {
        diamondsLabel->SetText(Number(stored->diamonds));
    }
}

void TitleScreenController::Update() {
    // The flag is tested first, so once the tap has been taken the pointer is no longer asked
    // about and the box is not raised twice.
    if (!waitingForScreenTap || !BattleScreens::PointerReleased()) {
        return;
    }
    FrontScreens::Play(sounds, kTapSound);
    waitingForScreenTap = false;
    // The pulse and the fade-out below both drive the caption's alpha, so the pulse has to end
    // first.
    if (tapScreenLabelSequence) {
        tapScreenLabelSequence->Kill();
    }
    auto sequence = engine::Tweens::NewSequence();
    if (tapScreenLabel) {
        sequence->Insert(0, engine::ColorTweens::Alpha(*tapScreenLabel, 0.0f, kMove));
        sequence->Insert(0, engine::TransformTweens::Scale(tapScreenLabel->transform(), 1.5f, kMove));
    }
    SetShown(saveDataBox, true);
    MoveBy(*sequence, 0, saveDataBox, 0, kUp, kMove);
    SetShown(loadButton, saveDataExists);
    SetShown(deleteButton, saveDataExists);
    SetShown(newGameButton, !saveDataExists);
    if (saveDataExists) {
        // Only the buttons just shown are raised; the others keep their place below the screen.
        MoveBy(*sequence, 0.1f, deleteButton, 0, kUp, kMove);
        MoveBy(*sequence, 0.2f, loadButton, 0, kUp, kMove);
    } else {
        MoveBy(*sequence, 0.1f, newGameButton, 0, kUp, kMove);
    }
}

void TitleScreenController::OnDestroy() {
    if (tapScreenLabelSequence) {
        tapScreenLabelSequence->Kill();
    }
}

void TitleScreenController::LoadButtonPressed() {
    // Both buttons are shut off at once, so a second press doesn't queue another transition or
    // open the delete box in the two seconds before the load.
    FrontScreens::SetEnabled(deleteButton, false);
    FrontScreens::SetEnabled(loadButton, false);
    auto sequence = engine::Tweens::NewSequence();
    FrontScreens::ScaleTo(*sequence, 0, saveDataBox, 0, 0.2f);
    FrontScreens::ScaleTo(*sequence, 0.05f, deleteButton, 0, 0.2f);
    FrontScreens::ScaleTo(*sequence, 0.1f, loadButton, 0, 0.2f);
    FrontScreens::FadeOut(*sequence, 0.25f, fader, 1.5f);
    sequence->InsertCallback(2.0f, [] { engine::SceneManager::LoadScene("VelkMapScene"); });
}

void TitleScreenController::DeleteButtonPressed() {
    SetShown(deleteBox, true);
    SetShown(refuseDeleteButton, true);
    SetShown(acceptDeleteButton, true);
    FrontScreens::SetEnabled(refuseDeleteButton, true);
    // Locked again on each opening, and drawn at half alpha, until the callback at 3 s; NO can be
    // used at once.
    FrontScreens::SetEnabled(acceptDeleteButton, false);
    FrontScreens::SetAlpha(acceptDeleteButton, 0.5f);
    auto sequence = engine::Tweens::NewSequence();
    MoveBy(*sequence, 0, deleteButton, 0, kDown, kMove);
    MoveBy(*sequence, 0.1f, loadButton, 0, kDown, kMove);
    MoveBy(*sequence, 0.2f, saveDataBox, 0, kDown, kMove);
    MoveBy(*sequence, 0.3f, deleteBox, 0, kUp, kMove);
    MoveBy(*sequence, 0.4f, refuseDeleteButton, 0, kUp, kMove);
    MoveBy(*sequence, 0.5f, acceptDeleteButton, 0, kUp, kMove);
    // The box may be refused and opened again within 3 s: only the latest opening unlocks the accept button.
    const int opening = ++deleteBoxOpenings_;
    // The callback holds a Ref and tests it, since the component may be gone after 3 s. Opening,
    // refusing and opening again makes the count 2: the first callback, carrying 1, does nothing,
    // and the second unlocks the button 3 s after its own opening.
    engine::Ref<TitleScreenController> self(this);
    sequence->InsertCallback(3.0f, [self, opening] {
        if (self && self->deleteBoxOpenings_ == opening) {
            FrontScreens::SetEnabled(self->acceptDeleteButton, true);
            FrontScreens::SetAlpha(self->acceptDeleteButton, 1.0f);
        }
    });
}

// Shuts both answers before they slide away, in the reverse of the order they came in. The
// sequence is returned so that the caller can add steps on the same clock: the moves here start at
// 0, 0.1 and 0.2 s, and RefuseDeleteButtonPressed carries on at 0.3.
std::shared_ptr<engine::Sequence> TitleScreenController::CloseDeleteBox() {
    FrontScreens::SetEnabled(refuseDeleteButton, false);
    FrontScreens::SetEnabled(acceptDeleteButton, false);
    auto sequence = engine::Tweens::NewSequence();
    MoveBy(*sequence, 0, acceptDeleteButton, 0, kDown, kMove);
    MoveBy(*sequence, 0.1f, refuseDeleteButton, 0, kDown, kMove);
    MoveBy(*sequence, 0.2f, deleteBox, 0, kDown, kMove);
    return sequence;
}

void TitleScreenController::RefuseDeleteButtonPressed() {
    auto sequence = CloseDeleteBox();
    // These undo the three lowering moves of DeleteButtonPressed, so the box and its buttons stand
    // as they did after the tap and DELETE may be pressed again.
    MoveBy(*sequence, 0.3f, saveDataBox, 0, kUp, kMove);
    MoveBy(*sequence, 0.4f, deleteButton, 0, kUp, kMove);
    MoveBy(*sequence, 0.5f, loadButton, 0, kUp, kMove);
}

void TitleScreenController::AcceptDeleteButtonPressed() {
    auto sequence = CloseDeleteBox();
    FrontScreens::FadeOut(*sequence, 0.25f, fader, 4.0f);
    // Nothing is erased until this callback at 4 s; leaving the game before that keeps the save.
    // Deleting comes before the load, so that the new Start finds no save and offers a new game.
    sequence->InsertCallback(4.0f, [] {
        VelkSaveData::DeleteSaveData();
        VelkSaveData::current.reset();
        engine::SceneManager::LoadScene(kScene);
    });
}

void TitleScreenController::NewGameButtonPressed() {
    // Shut off so that one press starts one transition. Nothing is written here: the Genesis scene
    // fills the empty VelkSaveData that Start put in current.
    FrontScreens::SetEnabled(newGameButton, false);
    auto sequence = engine::Tweens::NewSequence();
    FrontScreens::ScaleTo(*sequence, 0, saveDataBox, 0, 0.2f);
    FrontScreens::ScaleTo(*sequence, 0.1f, newGameButton, 0, 0.2f);
    FrontScreens::FadeOut(*sequence, 0.25f, fader, 3.0f);
    sequence->InsertCallback(3.0f, [] { engine::SceneManager::LoadScene("Genesis"); });
}
