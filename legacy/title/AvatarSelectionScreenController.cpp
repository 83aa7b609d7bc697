/*
 * Builds a scene with a title and two buttons, and turns a press into a body name in Core followed
 * by a scene change. Register ties the scene name to Build, which creates the widgets and hands
 * their labels to the controller. Start then fills in the texts, and both button handlers end in
 * Pick.
 */
#include "legacy/title/AvatarSelectionScreenController.h"

#include "engine/core/SceneManager.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/title/IntroductionScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

engine::Ref<engine::WidgetLabel> Choice(const char* name, engine::Transform& parent, float x,
                                        AvatarSelectionScreenController& screen,
                                        void (AvatarSelectionScreenController::*method)()) {
    engine::WidgetButton& button = FrontScreens::CaptionedButton(name, parent, {x, -60, 0}, "");
    // The button is made with an empty caption; the label returned below lets Start write the text
    // later.
    button.onClick().AddListener(screen, method);
    return engine::Ref<engine::WidgetLabel>(LegacyWidgets::LabelOf(&button.gameObject()));
}

void Build() {
    engine::GameObject& root = FrontScreens::Root("AvatarSelection");
    auto* screen = root.AddComponent<AvatarSelectionScreenController>();
    screen->title = &LegacyWidgets::Label("Title", root.transform(), {0, 180, 0}, {1100, 80}, 48, 2);
    screen->maleLabel =
        Choice("MaleButton", root.transform(), -200, *screen, &AvatarSelectionScreenController::MalePressed);
    screen->femaleLabel =
        Choice("FemaleButton", root.transform(), 200, *screen, &AvatarSelectionScreenController::FemalePressed);
}

void Pick(const std::string& body) {
    // The choice is kept in Core's static state, so it outlasts this scene.
    Core::playerBodyName = body;
    engine::SceneManager::LoadScene(IntroductionScreenController::kScene);
}

} // namespace

void AvatarSelectionScreenController::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void AvatarSelectionScreenController::Start() {
    const engine::Ref<engine::WidgetLabel>* labels[] = {&title, &maleLabel, &femaleLabel};
    for (int line = 0; line < 3; ++line) {
        if (*labels[line]) {
            (*labels[line])->SetText(Core::getLine("GENDER", line));
        }
    }
}

void AvatarSelectionScreenController::MalePressed() {
    Pick(Core::defaultPlayerBodyName);
}

void AvatarSelectionScreenController::FemalePressed() {
    Pick(kFemaleBody);
}
