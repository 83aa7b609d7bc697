/*
 * Build makes the whole lobby in code: first the lobby object, then the canvas tree, storing in
 * the lobby's fields the parts that it later fills, shows or hides. The helpers above it each make
 * one kind of part. Buttons hold the lobby pointer in their listeners, so a press goes straight to
 * a lobby method. On the desktop edition the main and cap buttons are also handed to the
 * navigation component, whose indices follow the order of creation here. Register ties both scene
 * names to this one builder, which differs between them only in the page size it starts from.
 */
#include "online/VelkMultiplayerLobbyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyNavigation.h"
#include "platform/Edition.h"
#include "platform/display/Letterbox.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

using engine::Color;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

const Color kBackground = Color::FromBytes(20, 26, 48);
const Color kSide = Color::FromBytes(36, 52, 92);
const Color kCasual = Color::FromBytes(46, 132, 78);
const Color kRanked = Color::FromBytes(176, 118, 30);
const Color kBoard = Color::FromBytes(52, 98, 168);
const Color kExit = Color::FromBytes(150, 52, 52);
const Color kScreen = Color::FromBytes(28, 36, 64);

// Captions are picked by their line number in the ui/multiplayer text, so the numbers used below
// must keep step with the order of that text.
std::string Line(int line) {
    return GameStrings::Get("ui/multiplayer", line);
}

// The coloured panel is both the picture and the object that carries the button, and the label is
// laid over it at the same size. The button is returned so that a caller can store it or pass it
// to the navigation.
engine::Button& ActionButton(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                             Color color, const std::string& caption, std::function<void()> action) {
    engine::Image& face = Panel(name, parent, position, size, color);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->onClick().AddListener(std::move(action));
    Label("Label", face.transform(), {}, size, caption, 30);
    return *button;
}

// Every call below passes false, so the lobby starts with none of these screens open and has to
// switch them on itself.
engine::Ref<engine::GameObject> Screen(const std::string& name, engine::Transform& parent, Vector2 size, bool shown) {
    engine::GameObject& screen = Panel(name, parent, {0, 10}, size, kScreen).gameObject();
    screen.SetActive(shown);
    return engine::Ref<engine::GameObject>(&screen);
}

// A node showing a picture of the prematch page at its own size.
engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 position,
                       const std::string& picture) {
    engine::Image& image = Panel(name, parent, position, {}, Color::White());
    image.SetSprite(VelkCache::GetPictureSprite("Multiplayer/" + picture));
    image.SetNativeSize();
    return image;
}

engine::Ref<engine::Text> TextRef(engine::Text& text) {
    return engine::Ref<engine::Text>(&text);
}

// A label showing a player's name as it is: markup in a name is not read.
engine::Ref<engine::Text> NameRef(engine::Text& text) {
    text.SetRichText(false);
    return TextRef(text);
}

// One player's prematch box: the avatar standing on it, alias, score, rank and six party slots, each a
// filled and an empty picture.
void PrematchBox(VelkMultiplayerLobby& lobby, engine::Transform& page, bool left, float x) {
    engine::Image& picture = Picture(left ? "PrematchLeftBox" : "PrematchRightBox", page, {x, -40},
                                     left ? "PrematchBoxLeft" : "PrematchBoxRight");
    engine::Transform& box = picture.transform();
    // Picture has already given the box its native size, so half its height is the distance from
    // the centre to the top edge. The avatar is 48 high and drawn at scale 3, which makes 144;
    // with its centre 80 above the edge, its lower end stands 80 - 72 = 8 above the box.
    const float top = picture.rectTransform()->sizeDelta().y / 2;
    // The frames keep their own size, drawn three times larger.
    engine::Image& avatar = Panel("AvatarDisplay", box, {0, top + 80}, {32, 48}, Color::White());
    avatar.SetRaycastTarget(false);
    avatar.transform().SetLocalScale({3, 3, 1});
    (left ? lobby.playerAvatarDisplay : lobby.enemyAvatarDisplay) = engine::Ref<engine::Image>(&avatar);
    (left ? lobby.leftAliasLabel : lobby.rightAliasLabel) =
        NameRef(Label("AliasLabel", box, {0, 120}, {400, 60}, "", 34));
    (left ? lobby.leftScoreLabel : lobby.rightScoreLabel) =
        TextRef(Label("ScoreLabel", box, {0, 60}, {400, 44}, "", 28));
    (left ? lobby.leftRankLabel : lobby.rightRankLabel) = TextRef(Label("RankLabel", box, {0, 18}, {400, 40}, "", 26));
    engine::Transform& slots = Node("Slots", box, {0, -80}, {400, 60}).transform();
    // The slots are appended from left to right, so an index into this list is also the slot's
    // place in the row.
    std::vector<engine::Ref<engine::GameObject>>& refs = left ? lobby.leftSlots : lobby.rightSlots;
    for (int i = 0; i < 6; ++i) {
        // Six slots at a step of 60 run from -150 to 150, which centres the row on the box; at 46
        // wide they leave gaps of 14.
        engine::Transform& slot =
            Node("Slot" + std::to_string(i), slots, {-150.0f + 60.0f * i, 0}, {46, 46}).transform();
        // Both pictures lie on the same spot. The filled one starts hidden, so a slot reads as
        // empty until it is switched on.
        Picture("Filled", slot, {}, "RedSlot").gameObject().SetActive(false);
        Picture("Empty", slot, {}, "EmptySlot");
        refs.emplace_back(&slot.gameObject());
    }
}

} // namespace

void VelkMultiplayerLobbyScene::Register() {
    // The two names share one builder; the suffix "-IPAD" selects the 1024 by 768 page.
    engine::SceneManager::RegisterScene(VelkMultiplayerLobby::kScene, [] { Build(false); });
    engine::SceneManager::RegisterScene(std::string(VelkMultiplayerLobby::kScene) + "-IPAD", [] { Build(true); });
}

void VelkMultiplayerLobbyScene::Build(bool tablet) {
    // The lobby lives beside its canvas: the canvas hides while the battle runs, the lobby goes on.
    auto* lobby = engine::GameObject::Create("MultiplayerLobby")->AddComponent<VelkMultiplayerLobby>();
    VelkMultiplayerLobby& l = *lobby;
    const Vector2 reference = tablet ? Vector2{1024, 768} : engine::Canvas::kReferenceResolution;
    engine::Canvas& canvas = engine::Canvas::Create("LobbyCanvas");
    canvas.SetReferenceResolution(reference);
    canvas.gameObject().AddComponent<Letterboxer>();
    // A window wider than the page fits the page's height, so the exit in the bottom corner stays on screen.
    if (engine::Screen::aspectRatio() > reference.x / reference.y) {
        // For the tablet page the limit is 1024 / 768, about 1.33, so a 16:9 window at about 1.78
        // takes this branch. A narrower window keeps the canvas's own setting.
        canvas.SetMatchWidthOrHeight(1);
    }
    l.lobbyCanvasObject = engine::Ref<engine::GameObject>(&canvas.gameObject());
    engine::Transform& root = Panel("Background", canvas.transform(), {}, reference, kBackground).transform();
    const float half = reference.x / 2;

    // The main page and the screens over it all hang under this node, so hiding it hides them
    // together. The navigation relies on that: it takes no keys while this node is hidden.
    engine::Transform& page = Node("LobbyContainer", root, {}, reference).transform();
    l.lobbyContainer = engine::Ref<engine::GameObject>(&page.gameObject());
    l.bgBox = engine::Ref<engine::GameObject>(
        &Panel("BgBox", page, {0, -20}, {reference.x - 80, 520}, Color::FromBytes(26, 34, 62)).gameObject());
    // The side panel with the player's name and score slides aside once the player is signed in.
    engine::Transform& side = Panel("BgX", page, {0, 0}, {420, reference.y}, kSide).transform();
    l.bgX = engine::Ref<engine::GameObject>(&side.gameObject());
    Label("Title", page, {0, reference.y / 2 - 50}, {reference.x, 70}, Line(8), 48);
    l.aliasLabel = NameRef(Label("AliasLabel", side, {0, 150}, {400, 60}, "", 40));
    l.rankedScoreLabel = TextRef(Label("RankedScoreLabel", side, {0, 95}, {400, 46}, "", 28));

    // The group reaches from 0 to 460 right of the centre, which still fits the tablet page's half
    // width of 512.
    engine::Transform& buttons = Node("MainButtons", page, {230, -10}, {460, 420}).transform();
    l.mainButtons = engine::Ref<engine::GameObject>(&buttons.gameObject());
    l.blackBox = engine::Ref<engine::GameObject>(
        &Panel("BlackBox", buttons, {}, {460, 420}, Color{0, 0, 0, 0.25f}).gameObject());
    // On other editions this stays null and navigable does nothing, so the button code below needs
    // no test of its own.
    VelkMultiplayerLobbyNavigation* keys =
        Edition::IsDesktop() ? lobby->gameObject().AddComponent<VelkMultiplayerLobbyNavigation>() : nullptr;
    const auto navigable = [keys](engine::Button& button, bool cap) {
        if (keys) {
            (cap ? keys->capButtons : keys->mainButtons).emplace_back(&button.transform());
        }
    };
    // Casual, ranked and leaderboard must be added in this order, because the navigation's
    // StepMain turns the indices 0, 1 and 2 into those presses.
    navigable(ActionButton("CasualButton", buttons, {0, 130}, {420, 100}, kCasual, Line(11),
                           [lobby] { lobby->CasualMatchButtonPressed(); }),
              false);
    navigable(ActionButton("RankedButton", buttons, {0, 0}, {420, 100}, kRanked, Line(18),
                           [lobby] { lobby->RankedMatchButtonPressed(); }),
              false);
    navigable(ActionButton("LeaderboardButton", buttons, {0, -130}, {420, 100}, kBoard, Line(20),
                           [lobby] { lobby->LeaderboardsButtonPressed(); }),
              false);

    // The cap choice, the two search screens and the leaderboard lie over the main page.
    const Vector2 screenSize{std::min(900.0f, reference.x - 100), 520};
    l.levelCapScreen = Screen("LevelCapScreen", page, screenSize, false);
    engine::Transform& caps = l.levelCapScreen->transform();
    Label("Title", caps, {0, 200}, {800, 60}, Line(19), 40);
    // Counts along with the caps, as the range loop gives no position; it decides the row and
    // column.
    int index = 0;
    for (const int cap : kCaps) {
        // Three columns 270 apart and rows 140 apart: index 4, the cap 70, falls in column 1 and
        // row 1, so its button stands at (0, -80). A change to three per row must also be made in
        // the navigation's StepCaps, which moves by the same number.
        const float x = -270.0f + 270.0f * static_cast<float>(index % 3);
        const float y = 60.0f - 140.0f * static_cast<float>(index / 3);
        // The text carries the placeholder XXX where the number belongs. A text without it is
        // shown unchanged, so the button still appears and still chooses its cap.
        std::string caption = Line(32);
        if (const std::size_t at = caption.find("XXX"); at != std::string::npos) {
            caption.replace(at, 3, std::to_string(cap));
        }
        // The cap is captured by value, so each button keeps its own number after the loop has
        // moved on.
        navigable(ActionButton("Cap" + std::to_string(cap), caps, {x, y}, {240, 100}, kBoard, caption,
                               [lobby, cap] { lobby->ChosenLevelCap(cap); }),
                  true);
        ++index;
    }
    // Both search screens have the same layout and differ in title, colour, listener and the lobby
    // fields they are stored in, so one loop makes the casual screen and then the ranked one.
    for (const bool ranked : {false, true}) {
        engine::Ref<engine::GameObject> screen =
            Screen(ranked ? "RankedMatchScreen" : "CasualMatchScreen", page, screenSize, false);
        Label("Title", screen->transform(), {0, 200}, {800, 60}, Line(ranked ? 18 : 11), 40);
        engine::Ref<engine::Text> status =
            TextRef(Label("StatusLabel", screen->transform(), {0, 60}, {820, 120}, "", 34));
        // The lobby keeps this button as a game object, so that it can be shown or hidden as a
        // whole; the navigation starts a search only while it is shown.
        engine::Button& search = ActionButton(
            "SearchButton", screen->transform(), {0, -130}, {340, 100}, ranked ? kRanked : kCasual, Line(33),
            [lobby, ranked] { ranked ? lobby->RankedSearchButtonPressed() : lobby->CasualSearchButtonPressed(); });
        (ranked ? l.rankedMatchScreen : l.casualMatchScreen) = screen;
        (ranked ? l.rankedSearchStatusLabel : l.casualSearchStatusLabel) = status;
        (ranked ? l.rankedSearchButton : l.casualSearchButton) = engine::Ref<engine::GameObject>(&search.gameObject());
    }
    l.leaderboardScreen = Screen("LeaderboardScreen", page, screenSize, false);
    engine::Transform& board = l.leaderboardScreen->transform();
    Label("Title", board, {0, 220}, {800, 60}, Line(37), 40);
    // The rows scroll between the title and the page buttons: a page holds up to a hundred.
    const ItemScreenUi::ScrollList list = ItemScreenUi::MakeScrollList("Rows", board, {0, 0}, {screenSize.x - 40, 360});
    // The rows are only text: a clear face over the view takes the finger that drags them.
    list.scroll->viewport()->gameObject().AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    engine::RectTransform& slotRect = Node("SlotTemplate", list.content->transform(), {}, {screenSize.x - 60, 40});
    // Anchored to the middle of the content's top edge, so a row's place is counted from the top,
    // whatever height the content has.
    slotRect.SetAnchor({0.5f, 1});
    engine::Transform& slot = slotRect.transform();
    // NameRef is called here for its effect of turning markup off, since a row shows a player's
    // name; the reference it returns is not needed.
    NameRef(Label("LABEL", slot, {}, {screenSize.x - 60, 40}, "", 24, Color::White(), engine::TextAnchor::MiddleLeft));
    // The template is switched off so that it does not appear as a row of the board itself.
    slot.gameObject().SetActive(false);
    l.leaderboardSlotTemplate = engine::Ref<engine::GameObject>(&slot.gameObject());
    l.leaderboardsLoadingLabel =
        engine::Ref<engine::GameObject>(&Label("LoadingLabel", board, {0, 0}, {600, 60}, "...", 40).gameObject());
    l.prev100 = engine::Ref<engine::Button>(
        &ActionButton("Prev100", board, {-300, -220}, {200, 64}, kBoard, "<", [lobby] { lobby->Prev100Pressed(); }));
    l.next100 = engine::Ref<engine::Button>(
        &ActionButton("Next100", board, {300, -220}, {200, 64}, kBoard, ">", [lobby] { lobby->Next100Pressed(); }));

    // The sign-in notice covers the ranked button while it shows; until the sign-in ends, leaving is the one
    // thing it offers, so it carries its own exit.
    l.authenticationScreen = Screen("AuthenticationScreen", page, {620, 200}, false);
    l.authenticationLabel =
        TextRef(Label("Label", l.authenticationScreen->transform(), {0, 35}, {600, 110}, Line(23), 32));
    // The notice is 200 high. Its label spans -20 to 90 and this button -87 to -23, so the two do
    // not overlap and both stay inside the panel's edges at -100 and 100.
    ActionButton("AuthenticationExitButton", l.authenticationScreen->transform(), {0, -55}, {220, 64}, kExit, Line(28),
                 [lobby] { lobby->ExitButtonPressed(); });
    l.closedScreen = Screen("ClosedScreen", page, {720, 220}, false);
    // The label starts empty, so the lobby has to write the notice's text before it shows the
    // screen.
    l.closedLabel = TextRef(Label("Label", l.closedScreen->transform(), {}, {700, 200}, "", 34));
    l.disclaimerScreen = Screen("DisclaimerScreen", page, {720, 220}, false);

    // The prematch page: both players' boxes and the versus parts the animation brings in.
    engine::Transform& prematch = Node("PreMatchContainer", root, {}, reference).transform();
    l.preMatchContainer = engine::Ref<engine::GameObject>(&prematch.gameObject());
    // The boxes stand 330 from the centre where the page is at least 1120 wide. On the tablet page
    // half is 512, so they move in to 512 - 230 = 282 and stay on the page.
    const float boxX = std::min(330.0f, half - 230);
    PrematchBox(l, prematch, true, -boxX);
    PrematchBox(l, prematch, false, boxX);
    // The animation's landing places gather around (-330, 20); the group puts them between the boxes.
    engine::Transform& versus = Node("Versus", prematch, {330, -20}, {10, 10}).transform();
    const auto part = [&versus](const char* name, const char* picture) {
        return engine::Ref<engine::GameObject>(&Picture(name, versus, {}, picture).gameObject());
    };
    l.x1 = part("x1", "SlashRed");
    l.x2 = part("x2", "SlashBlue");
    l.v1 = part("v1", "LetterV");
    l.s1 = part("s1", "LetterS");
    l.v2 = part("v2", "LetterVEcho");
    l.s2 = part("s2", "LetterSEcho");
    // The parts are parked far to the left of the page, so that none shows between the boxes
    // before the animation moves it. A part added to this group must be listed here too, or it
    // would be in view from the start.
    for (engine::Ref<engine::GameObject>* versus : {&l.x1, &l.x2, &l.v1, &l.s1, &l.v2, &l.s2}) {
        (*versus)->transform().SetLocalPosition({-4000, 0, 10});
    }
    // The prematch page is a sibling of LobbyContainer, not a child, so either can be shown while
    // the other is hidden.
    prematch.gameObject().SetActive(false);

    // The exit hangs on the root, so hiding the main page does not take it away. On the tablet
    // page its centre is (-382, -324), which leaves 20 between the button and both the left and
    // the bottom edge.
    ActionButton("ExitButton", root, {-half + 130, -reference.y / 2 + 60}, {220, 80}, kExit, Line(28),
                 [lobby] { lobby->ExitButtonPressed(); });
}
