/*
 * Builds the title scene in code: Register hands Build to the scene manager, and Build creates the
 * controller, its two music sources and two canvases. Helper functions each lay out one part of
 * the screen and write what they made into the controller's fields, which is how VelkTitle reaches
 * the objects it drives. Buttons are bound to VelkTitle methods as they are created. The order of
 * the build calls sets the layering, since a part built later lies above the earlier ones:
 * landscape, logo and tap overlay, boxes, then the corner and side buttons.
 */
#include "frontend/title/VelkTitleScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "frontend/FrontendUi.h"
#include "frontend/title/TitleNavigation.h"
#include "frontend/title/VelkTitle.h"
#include "platform/display/Letterbox.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;
using FrontendUi::CaptionButton;
using FrontendUi::Picture;
using FrontendUi::RectOf;
using FrontendUi::TextLine;
using FrontendUi::Window;

// Text table of the title's captions; the number passed beside it picks the line, so reordering
// the table changes captions here.
constexpr const char* kText = "ui/title";
constexpr const char* kSocialText = "ui/title-social";
// Covers the tablet's taller canvas (1334 x 1000) as well as the phone's.
constexpr Vector2 kFullScreen{1334.0f, 1100.0f};
constexpr Vector2 kButtonSize{230.0f, 74.0f};

// Returns the same button it was given, so a call can be nested straight into RectOf or Ref.
engine::Button& Bind(engine::Button& button, VelkTitle& title, void (VelkTitle::*method)()) {
    button.onClick().AddListener(title, method);
    return button;
}

// A captioned button from the title's text table, already bound. The default size suits the box
// buttons; the corner entries and the gender cards pass their own.
engine::Button& TitleButton(const std::string& name, Transform& parent, Vector2 position, Color color, int line,
                            VelkTitle& title, void (VelkTitle::*method)(), Vector2 size = kButtonSize) {
    return Bind(CaptionButton(name, parent, position, size, color, kText, line), title, method);
}

// The layers are added from back to front: sky, mountains, woods, trees, cliff. They are wider
// than the 1334 view, so they can shift sideways without baring an edge: the 2000 wide sky has
// (2000 - 1334) / 2 = 333 units to spare on each side.
void BuildLandscape(VelkTitle& title, Transform& canvas) {
    engine::Image& viewport = Panel("Viewport", canvas, {}, kFullScreen, Color::FromBytes(12, 18, 44));
    viewport.SetRaycastTarget(false);
    // Cuts off whatever reaches past the view. The cliff needs it even at rest: 760 wide around x
    // 400 it ends at 780, while the view ends at 667.
    viewport.gameObject().AddComponent<engine::RectMask>();
    title.viewportImage = Ref<engine::Image>(&viewport);
    Transform& view = viewport.transform();

    title.sky = &RectOf(Picture("Sky", view, {0, 40}, {2000, 1180}, "Title/SKY"));
    title.mountains = &RectOf(Picture("Mountains", view, {0, -70}, {2000, 520}, "Title/MOUNTAINS"));
    title.woods = &RectOf(Picture("Woods", view, {0, -300}, {1900, 420}, "Title/WOODS"));
    title.trees = &RectOf(Picture("Trees", view, {0, -120}, {1800, 1000}, "Title/TREES"));
    engine::Image& cliff = Picture("Cliff", view, {400, -330}, {760, 520}, "Title/CLIFF");
    // The light and the creature are children of the cliff, so moving the cliff carries both along
    // and their positions count from its centre.
    title.cliff = &RectOf(cliff);

    // The creature's fiery aura flickers behind it.
    engine::Image& light = Picture("LightDisplay", cliff.transform(), {-10, 300}, {320, 320}, "Title/LIGHT");
    title.lightDisplay = Ref<engine::Image>(&light);
    // Made after the light and so drawn in front of it. It starts as a plain white panel; the
    // picture of the creature has to be set on it later.
    engine::Image& creature = Panel("FonaDisplay", cliff.transform(), {-20, 300}, {240, 240}, Color::White());
    creature.SetRaycastTarget(false);
    title.fonaDisplay = Ref<engine::Image>(&creature);
}

void BuildLogoAndPrompt(VelkTitle& title, Transform& canvas) {
    engine::Image& logo = Picture("Logo", canvas, {-300, 180}, {640, 240}, "Title/LOGO");
    title.logo = &RectOf(logo);
    // The halo that opens around the logo with its flash; it goes with the logo.
    engine::Image& halo = Picture("LogoXContainer", logo.transform(), {}, {0, 0}, "Title/LOGO-X");
    // The halo starts at size 0 x 0 and so shows nothing until it is given a size.
    title.logoXContainer = &RectOf(halo);

    engine::Image& prompt = Panel("TapButton", canvas, {0, -300}, {520, 64}, Color{0.0f, 0.0f, 0.0f, 0.45f});
    // The prompt only looks like a button: it has no Button component, and the overlay made below
    // takes the tap.
    prompt.SetRaycastTarget(false);
    // One alpha for the panel and its label together, so the prompt can fade as a whole.
    prompt.gameObject().AddComponent<engine::CanvasGroup>();
    TextLine("Label", prompt.transform(), {}, {520, 64}, kText, 1, 30);
    title.tapButton = Ref<engine::Image>(&prompt);

    // White with alpha 0, so it is invisible until its alpha is raised. It covers the logo and the
    // prompt but lies below the boxes, which are built later.
    engine::Image& flash = Panel("WhiteFlash", canvas, {}, kFullScreen, Color{1.0f, 1.0f, 1.0f, 0.0f});
    flash.SetRaycastTarget(false);
    title.whiteFlash = Ref<engine::Image>(&flash);

    // Catches the first tap anywhere; clear, and above the landscape only.
    engine::Image& overlay = Panel("TapOverlay", canvas, {}, kFullScreen, Color::Clear());
    // This panel keeps its raycast target, unlike the others here, because the button needs a
    // surface that takes the tap even though it is clear.
    Bind(*overlay.gameObject().AddComponent<engine::Button>(), title, &VelkTitle::ScreenTapped);
    title.tapOverlay = Ref<engine::GameObject>(&overlay.gameObject());
}

// One character picture with its shadow twin behind it, both animated by the title.
void CharacterPair(const std::string& name, Transform& parent, Vector2 position, float scale, Ref<engine::Image>& front,
                   Ref<engine::Image>& shadow) {
    // The shadow is made first so that it lies behind, 6 units right and 6 down: a picture at
    // (-260, 40) gets its shadow at (-254, 34).
    engine::Image& back =
        Panel(name + "2", parent, {position.x + 6, position.y - 6}, {48, 64}, Color{0.0f, 0.0f, 0.0f, 0.45f});
    back.SetRaycastTarget(false);
    // Both pictures need the same scale or the shadow no longer matches. At 2.5 the 48 x 64 panel
    // covers 120 x 160 units.
    back.transform().SetLocalScale({scale, scale, 1});
    engine::Image& image = Panel(name, parent, position, {48, 64}, Color::White());
    image.SetRaycastTarget(false);
    image.transform().SetLocalScale({scale, scale, 1});
    front = Ref<engine::Image>(&image);
    shadow = Ref<engine::Image>(&back);
}

// One line of the summary: a fixed caption and an empty value label, which is returned for the
// title to fill. The caption starts at x 60 - 110 = -50 and the value at 250 - 130 = 120, so a
// caption longer than 170 units runs into the value.
engine::Text& SummaryRow(Transform& box, float y, int line) {
    TextLine("Caption" + std::to_string(line), box, {60, y}, {220, 44}, kText, line, 26, FrontendUi::kGold,
             engine::TextAnchor::MiddleLeft);
    return engine::UiBuilder::Label("Value" + std::to_string(line), box, {250, y}, {260, 44}, "", 28, Color::White(),
                                    engine::TextAnchor::MiddleLeft);
}

void BuildSummaryBox(VelkTitle& title, Transform& canvas) {
    engine::Image& box = Window("YesDataBox", canvas, {0, -10}, {780, 450});
    title.yesDataBox = &RectOf(box);
    Transform& inside = box.transform();
    TextLine("Header", inside, {0, 180}, {700, 60}, kText, 2, 36, FrontendUi::kGold);
    // Backing for the two characters, made before them so that they stand in front. It spans x
    // -350 to -110, which holds the player (-320 to -200) and the pet (about -198 to -122).
    Panel("Portrait", inside, {-230, 30}, {240, 240}, Color::FromBytes(40, 52, 96)).SetRaycastTarget(false);
    CharacterPair("PlayerDisplay", inside, {-260, 40}, 2.5f, title.playerDisplay, title.playerDisplay2);
    CharacterPair("PetDisplay", inside, {-160, -20}, 1.6f, title.petDisplay, title.petDisplay2);
    title.tamerLabel = &SummaryRow(inside, 110, 3);
    title.playtimeLabel = &SummaryRow(inside, 60, 4);
    title.coinsLabel = &SummaryRow(inside, 10, 5);
    title.diamondsLabel = &SummaryRow(inside, -40, 6);
    title.zarnlingLabel = &SummaryRow(inside, -90, 7);
    title.loadButton = &RectOf(
        TitleButton("LoadButton", inside, {-140, -170}, FrontendUi::kGo, 8, title, &VelkTitle::LoadGamePressed));
    // Accepting the deletion has a handler of its own, bound in BuildDeleteBox.
    title.deleteButton = &RectOf(
        TitleButton("DeleteButton", inside, {170, -170}, FrontendUi::kStop, 9, title, &VelkTitle::DeleteGamePressed));
    // The label belongs to the box but stands above it: the box ends at y 225 and the label spans
    // 230 to 310. Its text comes from another table than the rest of the box.
    engine::Text& damaged =
        TextLine("DamagedSaveLabel", inside, {0, 270}, {900, 80}, VelkTitle::kSavingText, 1, 26, FrontendUi::kGold);
    // Switched off on its own, so opening the box does not bring the notice up with it.
    damaged.gameObject().SetActive(false);
    title.damagedSaveLabel = &damaged;
}

void BuildDeleteBox(VelkTitle& title, Transform& canvas) {
    engine::Image& box = Window("DeleteDataBox", canvas, {0, -10}, {760, 340});
    title.deleteDataBox = &RectOf(box);
    TextLine("Question", box.transform(), {0, 50}, {680, 170}, kText, 10, 30);
    title.deleteAcceptButton = &RectOf(TitleButton("DeleteAcceptButton", box.transform(), {-150, -110},
                                                   FrontendUi::kStop, 9, title, &VelkTitle::AcceptDeletePressed));
    title.deleteCancelButton = &RectOf(TitleButton("DeleteCancelButton", box.transform(), {150, -110},
                                                   FrontendUi::kPlain, 12, title, &VelkTitle::CancelDeletePressed));
}

void BuildNoDataBox(VelkTitle& title, Transform& canvas) {
    // A bare node without a picture: the window and the button are siblings under it, so each can
    // be moved alone while hiding the node hides both. The window ends at y -100 and the button
    // starts at -123, just below it.
    engine::RectTransform& box = Node("NoDataBox", canvas, {0, -10}, {760, 360});
    title.noDataBox = &box;
    engine::Image& window = Window("NoWindow", box.transform(), {0, 30}, {720, 260});
    title.noWindow = &RectOf(window);
    title.NoDataLabel = &TextLine("NoDataLabel", window.transform(), {0, 20}, {660, 180}, kText, 13, 32);
    engine::Button& newGame = TitleButton("NoNewGameButton", box.transform(), {0, -160}, FrontendUi::kGo, 14, title,
                                          &VelkTitle::NewGamePressed);
    // Both fields refer to the same button, so moving or hiding it through one also affects the
    // other.
    title.noNewGameButton = &RectOf(newGame);
    title.newGameButton = &RectOf(newGame);
}

// A tall card with a character picture above its label. The picture covers y -60 to 100 and the
// label -110 to -70, inside the card's 230 units of height. No field of the title is set to the
// picture, so code that changes it has to go through the card's children.
engine::RectTransform& GenderButton(const std::string& name, Transform& parent, Vector2 position, int line,
                                    VelkTitle& title, void (VelkTitle::*method)()) {
    engine::Button& button =
        TitleButton(name, parent, position, Color::FromBytes(40, 52, 96), 0, title, method, {220, 230});
    engine::Image& display = Panel("PlayerDisplay", button.transform(), {0, 20}, {48, 64}, Color::White());
    display.SetRaycastTarget(false);
    display.transform().SetLocalScale({2.5f, 2.5f, 1});
    TextLine("Label", button.transform(), {0, -90}, {220, 40}, kText, line, 26);
    return RectOf(button);
}

void BuildNewGameBox(VelkTitle& title, Transform& canvas) {
    // As large as the phone's reference canvas, so positions inside it are screen positions and
    // the header can be placed against the corner.
    engine::RectTransform& box = Node("NewDataBox", canvas, {}, {1334, 750});
    title.newDataBox = &box;
    engine::Image& header = Panel("NewHeader", box.transform(), {}, {900, 86}, FrontendUi::kPlain);
    header.SetRaycastTarget(false);
    engine::RectTransform& headerRect = RectOf(header);
    // With the pivot at the top left, the position below is that of the corner and not of the
    // centre: half of 1334 is 667 and half of 750 is 375, so the header starts at the left edge,
    // one unit below the top.
    headerRect.SetPivot({0.0f, 1.0f});
    header.transform().SetLocalPosition({-667.0f, 374.0f, 10.0f});
    TextLine("Label", header.transform(), {}, {860, 86}, kText, 14, 40, FrontendUi::kGold);
    title.newHeader = &headerRect;

    engine::Image& window = Window("NewWindow", box.transform(), {0, -40}, {840, 520});
    title.newWindow = &RectOf(window);
    Transform& inside = window.transform();
    TextLine("LookCaption", inside, {0, 220}, {780, 44}, kText, 15, 28);
    title.maleButton = &GenderButton("MaleButton", inside, {-140, 70}, 16, title, &VelkTitle::MaleSelected);
    title.femaleButton = &GenderButton("FemaleButton", inside, {140, 70}, 17, title, &VelkTitle::FemaleSelected);
    // Starts at the upper left of the male card, which spans x -250 to -30.
    engine::Image& cursor = Picture("GenderCursor", inside, {-220, 110}, {40, 40}, "Title/CURSOR");
    title.genderCursor = &RectOf(cursor);
    TextLine("NameCaption", inside, {0, -80}, {780, 40}, kText, 18, 24);
    engine::Image& field = Panel("NameInputField", inside, {0, -130}, {440, 64}, Color::FromBytes(236, 238, 246));
    // The typed text and the hint share one place in the field, and both start empty.
    engine::Text& typed =
        engine::UiBuilder::Label("Text", field.transform(), {}, {420, 60}, "", 32, Color::FromBytes(20, 24, 40));
    engine::Text& hint = engine::UiBuilder::Label("Placeholder", field.transform(), {}, {420, 60}, "", 32,
                                                  Color::FromBytes(140, 146, 166));
    hint.SetRaycastTarget(false);
    auto* input = field.gameObject().AddComponent<engine::InputField>();
    // The input field draws nothing itself: it needs one label for what is typed and one for the
    // hint, so both must exist before this.
    input->SetTextComponent(&typed);
    input->SetPlaceholder(&hint);
    // Room for more than the 12 accepted characters, so a long name is refused as the player sees it.
    input->SetCharacterLimit(24);
    title.nameInputField = Ref<engine::InputField>(input);
    title.newReadyButton = &RectOf(
        TitleButton("NewReadyButton", inside, {0, -210}, FrontendUi::kGo, 19, title, &VelkTitle::NewGameReadyPressed));
}

// These entries sit on the canvas and not in a box, so they stay when the boxes are hidden or
// swapped.
void BuildCornerEntries(VelkTitle& title, Transform& canvas) {
    engine::Button& cloud = TitleButton("CloudButton", canvas, {-560, -320}, FrontendUi::kPlain, 11, title,
                                        &VelkTitle::CloudButtonPressed, {180, 64});
    title.cloudButton = Ref<engine::GameObject>(&cloud.gameObject());
    engine::Button& language = TitleButton("LanguageButton", canvas, {560, -320}, FrontendUi::kPlain, 20, title,
                                           &VelkTitle::LanguageButtonPressed, {180, 64});
    title.languageButton = Ref<engine::Button>(&language);
    engine::Text& shortcut =
        TextLine("ShortcutLanguage", canvas, {500, -270}, {300, 30}, kText, 21, 18, FrontendUi::kGold);
    title.shortcutLanguage = Ref<engine::GameObject>(&shortcut.gameObject());
}

// The support button (hidden until the title reveals it with the support code) and the three social buttons
// down the right edge (hidden until the title's start decides which are offered).
void BuildSupportAndSocial(VelkTitle& title, Transform& canvas) {
    engine::Button& support = Bind(
        CaptionButton("SupportButton", canvas, {-560, -245}, {180, 64}, Color::FromBytes(40, 52, 96), kSocialText, 0),
        title, &VelkTitle::SupportButtonPressed);
    TextLine("Caption", support.transform(), {0, 22}, {180, 20}, kSocialText, 6, 16, FrontendUi::kGold);
    // Starts empty. StepSupportButton writes the support code here, and the same label later shows
    // the progress and result of a press.
    title.supportLabel =
        &engine::UiBuilder::Label("SupportLabel", support.transform(), {0, -8}, {180, 40}, "", 26, Color::White());
    // Must start inactive: StepSupportButton takes an active button as already revealed and would
    // never count down or fill in the code.
    support.gameObject().SetActive(false);
    title.supportButton = Ref<engine::GameObject>(&support.gameObject());

    // Makes one hidden social button at the right edge. Steps of 70 units between buttons 60 high
    // leave gaps of 10.
    const auto social = [&](const char* name, float y, int line, void (VelkTitle::*method)()) {
        engine::Button& button =
            Bind(CaptionButton(name, canvas, {560, y}, {200, 60}, Color::FromBytes(52, 88, 170), kSocialText, line, 24),
                 title, method);
        button.gameObject().SetActive(false);
        return Ref<engine::GameObject>(&button.gameObject());
    };
    // The regular and the share button open the page through the same handler; the like button has
    // the one that also grants the reward.
    title.facebookRegularButton = social("FacebookRegularButton", 320, 1, &VelkTitle::FacebookButtonPressed);
    title.facebookShareButton = social("FacebookShareButton", 250, 2, &VelkTitle::FacebookButtonPressed);
    title.facebookLikeButton = social("FacebookLikeButton", 180, 3, &VelkTitle::OpenFacebookPageReward);
}

} // namespace

void VelkTitleScene::Register() {
    // Has to run before the scene is first loaded by name, which is also how the title reloads
    // itself after a support fix.
    engine::SceneManager::RegisterScene(VelkTitle::kScene, Build);
}

void VelkTitleScene::Build() {
    engine::GameObject* controller = engine::GameObject::Create("VelkTitle");
    auto* title = controller->AddComponent<VelkTitle>();
    TitleNavigation::AddTo(*controller);
    // Pairs each track with the field that receives its source, so both sources get the same
    // setup. No track is started here.
    for (auto [track, source] :
         {std::pair{kTitleTrack, &title->titleMusic}, std::pair{kPostGameTrack, &title->postGameMusic}}) {
        // Both sources sit on the same object, so looking one up by type could not tell them
        // apart; the fields can.
        auto* music = controller->AddComponent<engine::AudioSource>();
        music->SetClip(VelkCache::GetBGM(track));
        music->SetLoop(true);
        *source = Ref<engine::AudioSource>(music);
    }

    engine::Canvas& canvas = engine::Canvas::Create("TitleScreenCanvas");
    canvas.gameObject().AddComponent<Letterboxer>();
    title->titleScreenCanvasContainer = Ref<engine::GameObject>(&canvas.gameObject());
    Transform& root = canvas.transform();
    BuildLandscape(*title, root);
    BuildLogoAndPrompt(*title, root);
    BuildSummaryBox(*title, root);
    BuildDeleteBox(*title, root);
    BuildNoDataBox(*title, root);
    BuildNewGameBox(*title, root);
    // The boxes open on the player's choices: none is drawn in the title's first frame, before its texts load.
    for (engine::RectTransform* box :
         {title->yesDataBox.get(), title->deleteDataBox.get(), title->noDataBox.get(), title->newDataBox.get()}) {
        if (box) {
            box->gameObject().SetActive(false);
        }
    }
    // Built after the boxes are hidden and not part of that loop, so the corner entries are there
    // from the first frame.
    BuildCornerEntries(*title, root);
    BuildSupportAndSocial(*title, root);

    // Above the title canvas, so it stays black while the canvas is torn down.
    engine::Canvas& cover = engine::Canvas::Create("TitleSolidCanvas");
    // A high order on a canvas of its own puts the cover above the title canvas whatever is added
    // there.
    cover.SetSortingOrder(100);
    // Starts fully transparent, so the title shows through until the alpha is raised.
    engine::Image& solid = Panel("Solid", cover.transform(), {}, kFullScreen, Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The cover lies over the whole title even while clear, so as a raycast target it would take
    // the taps meant for the buttons.
    solid.SetRaycastTarget(false);
    title->solid = Ref<engine::Image>(&solid);
}
