// The scene "VolleyballScene": one canvas with the court, the two players, the ball, the meter with its
// marker, the Stop button, the score stars, the dialogue box and the covers, laid out on the reference
// canvas; the controller's references point at them.
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "events/cutscenes/CutscenePictures.h"
#include "events/volleyball/VolleyballScene.h"
#include "services/cache/VelkCache.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Panel;

// Taller than the court picture (750), so the covers also hide the 175 units of sky and of sand
// that show above and below it on a tall canvas.
constexpr Vector2 kFullScreen{1334.0f, 1100.0f};
constexpr const char* kPictures = "Velk/PROJECT/resources/pictures/VOLLEYBALL/";

// Turning the raycast target off lets a tap pass through the element. The covers made with this
// span the whole canvas and would otherwise catch presses meant for the Stop button or the
// dialogue box, which are built with Panel directly.
engine::Image& Element(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color) {
    engine::Image& image = Panel(name, parent, position, size, color);
    image.SetRaycastTarget(false);
    return image;
}

// The 10 by 10 size is only a starting value: SetNativeSize replaces it with the picture's own
// size, so the sprite has to be set first.
engine::Image& PictureElement(const std::string& name, Transform& parent, Vector2 position,
                              const std::string& picture) {
    engine::Image& image = Element(name, parent, position, {10, 10}, Color::White());
    image.SetSprite(CutscenePictures::Decode(kPictures + picture, {0.5f, 0.5f}));
    image.SetNativeSize();
    return image;
}

// Both rows are filled from the outer edge inwards: the player's stars stand at x -620, -550 and
// -480, the opponent's at 620, 550 and 480. Index 0 is therefore the outermost star on either
// side.
void BuildStars(VolleyballScene& scene, Transform& canvas) {
    engine::RectTransform& container = engine::UiBuilder::Node("StarsContainer", canvas, {0, -325}, {1334, 80});
    for (int i = 0; i < VolleyballScene::kStarsToWin; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        scene.playerStars[slot] = Ref<engine::Image>(&PictureElement(
            "PlayerStar" + std::to_string(i + 1), container.transform(), {-620.0f + 70.0f * i, 0}, "StarEmpty"));
        scene.enemyStars[slot] = Ref<engine::Image>(&PictureElement(
            "EnemyStar" + std::to_string(i + 1), container.transform(), {620.0f - 70.0f * i, 0}, "StarEmpty"));
    }
    // The six stars are children of this container, so switching the one object shows or hides
    // both rows together.
    container.gameObject().SetActive(false);
    scene.starsContainer = Ref<engine::GameObject>(&container.gameObject());
    // The filled star is decoded here once and kept on the scene, while the slots themselves start
    // with the empty picture.
    scene.goldStarSprite = CutscenePictures::Decode(std::string(kPictures) + "Star", {0.5f, 0.5f});
}

void BuildDialog(VolleyballScene& scene, engine::GameObject& controller, Transform& canvas) {
    engine::Image& box = Panel("DialogBox", canvas, {0, 318}, {1060, 110}, Color::FromBytes(18, 24, 48, 235));
    // The box is 110 high, so its lower border is at -55; a strip 4 high centred on -53 covers -55
    // to -51 and lies flush with it.
    Element("Edge", box.transform(), {0, -53}, {1060, 4}, Color::FromBytes(120, 150, 220));
    engine::Text& content =
        Label("Content", box.transform(), {0, 0}, {1010, 96}, "", 28, Color::White(), engine::TextAnchor::UpperLeft);
    box.gameObject().SetActive(false);
    // The dialogue component sits on the controller and not on the box, so hiding the box does not
    // deactivate the object that runs the dialogue.
    auto* dialog = controller.AddComponent<VolleyballDialog>();
    dialog->box = Ref<engine::GameObject>(&box.gameObject());
    dialog->contentLabel = Ref<engine::Text>(&content);
    dialog->clickClip = VelkCache::GetSFX("OLD-CLICK");
    scene.dialog = Ref<VolleyballDialog>(dialog);
}

// Creates the controller first, because the elements built after it are stored in its references
// and the Stop button's listener needs the scene object. Creation order also matters among the
// canvas children: the court has to come after the sky and sand it overlaps, and the covers come
// last.
void Build() {
    engine::GameObject* controller = engine::GameObject::Create("VolleyballScene");
    auto* scene = controller->AddComponent<VolleyballScene>();
    engine::Canvas& canvas = engine::Canvas::Create("VolleyballCanvas");
    Transform& root = canvas.transform();

    // Sky above and sand below the court picture, for the tablet's taller canvas.
    Element("Sky", root, {0, 275}, {1334, 550}, Color::FromBytes(110, 198, 240));
    // Sky fills 0 to 550 and sand -550 to 0, so they meet at the middle, behind the court.
    Element("Sand", root, {0, -275}, {1334, 550}, Color::FromBytes(232, 207, 138));
    scene->court = Ref<engine::Image>(&Element("Court", root, {}, {1334, 750}, Color::White()));
    // The players and the ball move in the court's own frame, a little below the middle of the screen.
    Transform& field = engine::UiBuilder::Node("Field", root, {0, -40}, {1334, 750}).transform();
    // Positions under the field are relative to it: y 150 here is y 110 on the canvas, as the
    // field is shifted down by 40.
    scene->enemy = Ref<engine::Image>(&Element("Enemy", field, {60, 150}, {96, 176}, Color::White()));
    scene->ball = Ref<engine::Image>(&PictureElement("Ball", field, {45, 260}, "Ball"));
    // The ball keeps its native size and is halved by scale, so code that animates the scale has
    // to start from 0.5, not 1.
    scene->ball->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    scene->player = Ref<engine::Image>(&Element("Player", field, {-40, -170}, {195, 286}, Color::White()));

    // Made after the field but before the meter, the Stop button, the stars and the dialogue, so
    // it dims the players and the ball and leaves those controls bright.
    engine::Image& dark = Element("DarkLayer", root, {}, kFullScreen, Color{0.0f, 0.0f, 0.0f, 0.45f});
    dark.gameObject().SetActive(false);
    scene->darkLayer = Ref<engine::Image>(&dark);
    engine::Image& meter = PictureElement("Meter", root, {0, -270}, "Meter");
    // As a child of the meter, the marker is hidden and moved with it, and its x is measured from
    // the meter's middle, where it starts.
    scene->arrow = Ref<engine::Image>(&PictureElement("Arrow", meter.transform(), {0, 40}, "Arrow"));
    meter.gameObject().SetActive(false);
    scene->meter = Ref<engine::Image>(&meter);

    engine::Image& stop = Panel("StopButton", root, {520, -150}, {230, 96}, Color::FromBytes(160, 52, 52));
    auto* button = stop.gameObject().AddComponent<engine::Button>();
    button->onClick().AddListener(*scene, &VolleyballScene::StopButtonPressed);
    scene->stopLabel = Ref<engine::Text>(&Label("Label", stop.transform(), {}, {220, 90}, "", 40, Color::White()));
    stop.gameObject().SetActive(false);
    scene->stopButton = Ref<engine::Button>(button);

    BuildStars(*scene, root);
    BuildDialog(*scene, *controller, root);

    engine::Image& flash = Element("Flash", root, {}, kFullScreen, Color::White());
    flash.gameObject().SetActive(false);
    scene->flash = Ref<engine::Image>(&flash);
    // Unlike the flash and the black cover, this layer is left active, so the scene opens on solid
    // black until the layer is faded or hidden.
    scene->solidLayer = Ref<engine::Image>(&Element("SolidLayer", root, {}, kFullScreen, Color::Black()));
    // Starts both inactive and fully transparent: a fade to black has to activate the object as
    // well as raise its alpha.
    engine::Image& black = Element("Black", root, {}, kFullScreen, Color{0.0f, 0.0f, 0.0f, 0.0f});
    black.gameObject().SetActive(false);
    scene->black = Ref<engine::Image>(&black);
}

} // namespace

// Build is passed as a function and not called, so registering creates no objects.
void VolleyballScene::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}
