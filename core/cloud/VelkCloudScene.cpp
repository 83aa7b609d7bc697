/*
 * Builds the cloud-save screen as a tree of UI objects and wires it to a VelkCloud component.
 * Register only ties Build to the scene's name; Build then creates the store, the canvas with its
 * screen component, and one full-size background that holds the rest. As each part is made, a
 * reference to it is stored in the screen's public fields, and each button is bound to a VelkCloud
 * method. Parts that depend on the screen's state start hidden or disabled. Creation order
 * matters, since later siblings lie over earlier ones.
 */
#include "core/cloud/VelkCloudScene.h"

#include "core/cloud/VelkCloud.h"
#include "core/cloud/VelkCloudStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "platform/account/UIAccountAuthenticatorTemplate.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "services/text/GameStrings.h"

#include <string>
#include <tuple>

namespace {

using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

using engine::Color;
using engine::Vector2;

constexpr Vector2 kActionSize{340.0f, 110.0f};
constexpr Vector2 kAnswerSize{260.0f, 96.0f};
// Both button groups are centred on this row and so occupy the same place, which is why Build
// starts one shown and the other hidden.
constexpr float kButtonRowY = -120.0f;
constexpr float kComparisonY = 30.0f;
// Two columns of width 560 centred at -295 and 295 cover -575 to -15 and 15 to 575, which leaves a
// gap of 30 and fits their 1160-wide parent.
constexpr Vector2 kColumnSize{560.0f, 150.0f};
const Color kBackground = Color::FromBytes(24, 40, 66);
const Color kActionColor = Color::FromBytes(52, 98, 168);
const Color kYesColor = Color::FromBytes(46, 132, 78);
const Color kNoColor = Color::FromBytes(150, 52, 52);
const Color kColumnColor = Color::FromBytes(36, 58, 92);

// A button with its caption and a canvas group for its alpha, calling `action` of the screen.
engine::Button& ActionButton(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                             Color color, const std::string& caption, VelkCloud& screen, void (VelkCloud::*action)()) {
    engine::Image& face = Panel(name, parent, position, size, color);
    // One alpha on the group dims the face and its caption together. Every button gets a group,
    // and Build relies on that when it fetches the component without a null check.
    face.gameObject().AddComponent<engine::CanvasGroup>();
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->onClick().AddListener(screen, action);
    // The caption is a child of the face, so hiding or moving the button takes the text with it.
    Label("Label", face.transform(), {}, size, caption, 32);
    return *button;
}

// Makes an empty container without an image, so a whole set of buttons can be shown or hidden with
// one SetActive. Children are placed relative to its centre, so a y of 0 puts them on the button
// row.
engine::GameObject& Group(const std::string& name, engine::Transform& parent, bool shown) {
    engine::GameObject& group = Node(name, parent, {0.0f, kButtonRowY}, {900.0f, 140.0f}).gameObject();
    group.SetActive(shown);
    return group;
}

} // namespace

void VelkCloudScene::Register() {
    UIAccountAuthenticatorTemplate::Register();
    // Build is passed as a function, not called, so registering creates no scene objects.
    engine::SceneManager::RegisterScene(VelkCloud::kScene, Build);
}

void VelkCloudScene::Build() {
    // Each build makes a store object, but VelkCloudStore::Start keeps the first one as the
    // singleton. Entering the scene again therefore doesn't replace a store that may still have a
    // request in flight.
    engine::GameObject::Create("VelkCloudStore")->AddComponent<VelkCloudStore>();

    engine::Canvas& canvas = engine::Canvas::Create("CloudCanvas");
    // A window wider than 16:9 fits the page's height, so the exit at the bottom stays on screen.
    canvas.gameObject().AddComponent<ChangeCanvasMatchingWhenSquareScreen>();
    // The screen component has to exist before the buttons, which take it as their listener's
    // target. Its references are filled in one by one below.
    auto* screen = canvas.gameObject().AddComponent<VelkCloud>();
    engine::Transform& back =
        Panel("Background", canvas.transform(), {}, engine::Canvas::kReferenceResolution, kBackground).transform();

    // Title and subtitle keep their text, so no reference to them is handed to the screen, unlike
    // the main label.
    Label("Title", back, {0.0f, 310.0f}, {1000.0f, 70.0f}, GameStrings::Get("ui/cloud", 1), 48);
    Label("Subtitle", back, {0.0f, 262.0f}, {1000.0f, 40.0f}, GameStrings::Get("ui/cloud", 2), 26);
    screen->mainLabel = engine::Ref<engine::Text>(
        &Label("MainLabel", back, {0.0f, 175.0f}, {1150.0f, 120.0f}, GameStrings::Get("android/cloud", 10), 28));

    // The two games of a question, the device's on the left.
    engine::GameObject& comparison =
        Node("Comparison", back, {0.0f, kComparisonY}, {1160.0f, kColumnSize.y}).gameObject();
    comparison.SetActive(false);
    screen->comparison = engine::Ref<engine::GameObject>(&comparison);
    // Each tuple carries the address of the screen field to fill, so one loop body builds both
    // columns and stores each text in its own field. The text area is the panel less 20 by 10,
    // which is 540 by 140, and starts empty.
    for (const auto& [name, x, column] : {std::tuple{"DeviceGame", -295.0f, &screen->deviceColumn},
                                          std::tuple{"OtherGame", 295.0f, &screen->otherColumn}}) {
        engine::Image& panel = Panel(name, comparison.transform(), {x, 0.0f}, kColumnSize, kColumnColor);
        *column = engine::Ref<engine::Text>(&Label("Text", panel.transform(), {}, kColumnSize - Vector2{20.0f, 10.0f},
                                                   std::string(), 26));
    }

    // The action buttons wait, dimmed, until the player has signed in.
    engine::GameObject& actions = Group("DownloadUploadButtons", back, true);
    screen->downloadUploadButtons = engine::Ref<engine::GameObject>(&actions);
    // With a width of 340 the buttons cover -370 to -30 and 30 to 370, inside the group's 900.
    engine::Button& upload =
        ActionButton("UploadButton", actions.transform(), {-200.0f, 0.0f}, kActionSize, kActionColor,
                     GameStrings::Get("ui/cloud", 3), *screen, &VelkCloud::UploadPressed);
    engine::Button& download =
        ActionButton("DownloadButton", actions.transform(), {200.0f, 0.0f}, kActionSize, kActionColor,
                     GameStrings::Get("ui/cloud", 4), *screen, &VelkCloud::DownloadPressed);
    screen->uploadButton = engine::Ref<engine::Button>(&upload);
    screen->downloadButton = engine::Ref<engine::Button>(&download);
    // The two settings are separate: SetInteractable stops the presses, while the alpha only
    // changes the look. Code that enables a button has to set both.
    for (engine::Button* button : {&upload, &download}) {
        button->SetInteractable(false);
        button->GetComponent<engine::CanvasGroup>()->SetAlpha(0.4f);
    }

    engine::GameObject& answers = Group("YesNoButtons", back, false);
    screen->yesNoButtons = engine::Ref<engine::GameObject>(&answers);
    // At a width of 260 the answers cover -300 to -40 and 40 to 300.
    engine::Button& yes = ActionButton("YesButton", answers.transform(), {-170.0f, 0.0f}, kAnswerSize, kYesColor,
                                       GameStrings::Get("ui/cloud", 11), *screen, &VelkCloud::OverwriteYes);
    engine::Button& no = ActionButton("NoButton", answers.transform(), {170.0f, 0.0f}, kAnswerSize, kNoColor,
                                      GameStrings::Get("ui/cloud", 12), *screen, &VelkCloud::OverwriteNo);
    screen->yesButton = engine::Ref<engine::RectTransform>(yes.GetComponent<engine::RectTransform>());
    screen->noButton = engine::Ref<engine::RectTransform>(no.GetComponent<engine::RectTransform>());

    // Below the action buttons, which come back beside it once a download is stored.
    engine::Button& ok = ActionButton("OKButton", back, {0.0f, kButtonRowY - 112.0f}, kAnswerSize, kYesColor,
                                      GameStrings::Get("ui/cloud", 13), *screen, &VelkCloud::OKPressed);
    ok.gameObject().SetActive(false);
    screen->okButton = engine::Ref<engine::GameObject>(&ok.gameObject());

    engine::Button& exit = ActionButton("ExitButton", back, {0.0f, -320.0f}, {260.0f, 70.0f}, kNoColor,
                                        GameStrings::Get("ui/cloud", 16), *screen, &VelkCloud::ExitButtonPressed);
    screen->exitButton = engine::Ref<engine::GameObject>(&exit.gameObject());

    // Last, so it lies over everything and takes every press while a request runs.
    engine::Image& blocker =
        Panel("Blocker", back, {}, engine::Canvas::kReferenceResolution, Color{0.0f, 0.0f, 0.0f, 0.35f});
    // Hidden at first, because an active blocker would keep the player from pressing even the exit
    // button.
    blocker.gameObject().SetActive(false);
    screen->blocker = engine::Ref<engine::GameObject>(&blocker.gameObject());
}
