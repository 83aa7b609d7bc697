/*
 * Builds the evolution screen's whole object tree in code and stores references to its parts in
 * the VelkEvolution component, which then has them at hand to run the scene. Nodes are added from
 * back to front, since later siblings draw over earlier ones: backdrop, monster stage, message
 * boxes, buttons, cancel prompt and finally the fade layer. Moving a block therefore changes what
 * covers what. Parts that belong to a later moment are created inactive or fully transparent.
 */
#include "battle/EvolutionTemplate.h"

#include "battle/BattleWidgets.h"
#include "battle/VelkEvolution.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

namespace {
using namespace BattleWidgets;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Panel;

std::string EvolutionText(int line) {
    return GameStrings::Get("ui/evolution", line);
}

engine::AudioSource& Music(GameObject& root, const char* track) {
    // Each call adds a source of its own to the root, so the two tracks can be controlled
    // separately. Neither is started here.
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(VelkCache::GetBGM(track));
    source->SetLoop(true);
    return *source;
}
} // namespace

void EvolutionTemplate::Build(GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(15);
    // Added before the parts are built, because the code below writes references into it and the
    // buttons bind their handlers to it.
    auto* screen = root.AddComponent<VelkEvolution>();
    screen->evolutionMusic = Ref<engine::AudioSource>(&Music(root, "EVOLUTION"));
    screen->fanfareMusic = Ref<engine::AudioSource>(&Music(root, "EVOLUTION-FANFARE"));
    Transform& top = root.transform();
    Panel("Background", top, {}, {kWidth, kCover}, Color::FromBytes(26, 14, 46));
    for (int i = 0; i < 4; ++i) {
        Image& band = Panel("Aurora" + std::to_string(i), top, {}, {kWidth, 90},
                            i < 2 ? Color{0.3f, 0.9f, 0.8f, 0.18f} : Color{0.6f, 0.4f, 1.0f, 0.16f});
        band.SetRaycastTarget(false);
        // Replaces the centre position given above. The bands alternate between two columns and
        // step down by 60: (-600, 300), (100, 240), (-600, 180), (100, 120).
        band.transform().SetLocalPosition({-600.0f + 700 * (i % 2), 300.0f - 60 * i, 2});
        // Written by index, so auroras must already have at least four slots; lightPillars below
        // grows by push_back instead.
        screen->auroras[static_cast<std::size_t>(i)] = Ref<GameObject>(&band.gameObject());
    }
    for (int i = 0; i < 5; ++i) {
        // The five pillars stand 240 apart, at x -480, -240, 0, 240 and 480.
        Image& pillar = Panel("LightPillar" + std::to_string(i), top, {-480.0f + 240 * i, 40}, {70, 700},
                              Color{0.8f, 0.9f, 1.0f, 0.25f});
        pillar.SetRaycastTarget(false);
        screen->lightPillars.push_back(Ref<Image>(&pillar));
    }
    Image& floor = Panel("FloorLines", top, {0, -260}, {kWidth, 200}, Color{0.4f, 0.3f, 0.8f, 0.5f});
    floor.SetRaycastTarget(false);
    screen->floorLines = Ref<Image>(&floor);
    screen->confetti = Ref<GameObject>(&Picture("Confetti", top, {0, 250}, {900, 40}).gameObject());
    screen->confetti->GetComponent<Image>()->SetColor(Color{1, 0.85f, 0.3f, 0.3f});
    screen->mana = Ref<GameObject>(&Picture("Mana", top, {0, -320}, {700, 30}).gameObject());
    screen->mana->GetComponent<Image>()->SetColor(Color{0.4f, 0.8f, 1, 0.3f});

    // Pictures are placed from (0, -85) on a stage drawn twice as large.
    GameObject& stage = Group("Stage", top, {0, -40}, {600, 600});
    // Positions and sizes below the stage count double on screen: the feet at y -85 appear at -40
    // - 170 = -210, and a 112 picture shows 224 high.
    stage.transform().SetLocalScale({2, 2, 1});
    Transform& at = stage.transform();
    Image& shadow = Picture("Shadow", at, {0, -85}, {150, 40});
    shadow.SetSprite(VelkCache::GetPictureSprite("BATTLE_SHADOW"));
    // Half scale cancels the stage's doubling, so the shadow shows at 150 by 40 while its position
    // is still doubled. It is created before the monster pictures so that they stand on top of it.
    shadow.transform().SetLocalScale({0.5f, 0.5f, 1});
    screen->shadow = Ref<GameObject>(&shadow.gameObject());
    screen->absorbBack = Ref<GameObject>(&Group("AbsorbBack", at, {0, -30}, {10, 10}));
    screen->oldParticles = Ref<GameObject>(&Group("OldParticles", at, {0, -40}, {10, 10}));
    screen->oldDisplay = Ref<Image>(&StandingPicture("OldDisplay", at, {0, -85}, {112, 112}));
    // Same place and size as OldDisplay and created after it, so once active it covers that
    // picture. It must keep matching if either is moved.
    screen->oldMaskDisplay = Ref<Image>(&StandingPicture("OldMaskDisplay", at, {0, -85}, {112, 112}));
    screen->oldMaskDisplay->SetColor(Color{1, 1, 1, 0.85f});
    screen->oldMaskDisplay->gameObject().SetActive(false);
    screen->newDisplay = Ref<Image>(&StandingPicture("NewDisplay", at, {0, -85}, {112, 112}));
    screen->newDisplay->gameObject().SetActive(false);
    Image& newMask = StandingPicture("NewMaskDisplay", at, {0, -85}, {112, 112});
    // Both inactive and at alpha 0, so activating it shows nothing until its alpha is raised.
    newMask.SetColor(Color{1, 1, 1, 0});
    newMask.gameObject().SetActive(false);
    screen->newMaskDisplay = Ref<Image>(&newMask);
    // A child of the new mask, not of the stage, so it is hidden, moved and scaled along with it.
    // Its own alpha also starts at 0 and has to be raised separately.
    Image& silhouette = StandingPicture("NewMaskBlackDisplay", newMask.transform(), {0, 0}, {112, 112});
    silhouette.SetColor(Color{0, 0, 0, 0});
    screen->newMaskBlackDisplay = Ref<Image>(&silhouette);
    screen->newParticles = Ref<GameObject>(&Group("NewParticles", at, {0, -40}, {10, 10}));
    screen->explosion = Ref<GameObject>(&Group("Explosion", at, {0, -85}, {10, 10}));

    GameObject& congrats = Group("CongratsBox", top, {0, 250}, {800, 110});
    Panel("Back", congrats.transform(), {}, {800, 110}, kPanelLight).SetRaycastTarget(false);
    Caption("Text", congrats.transform(), {0, 10}, {780, 60}, EvolutionText(3), 40, kGold);
    Caption("Hint", congrats.transform(), {0, -35}, {780, 30}, EvolutionText(9), 20);
    congrats.SetActive(false);
    screen->congratsBox = Ref<GameObject>(&congrats);
    // Takes the same spot as the congratulations box, at (0, 250), so the two would overlap if
    // shown together; both start hidden.
    GameObject& result = Group("ResultBox", top, {0, 250}, {900, 120});
    Panel("Back", result.transform(), {}, {900, 120}, kPanelLight).SetRaycastTarget(false);
    // Left empty here, since this text is not fixed when the screen is built.
    Caption("Text", result.transform(), {}, {860, 100}, "", 34);
    result.SetActive(false);
    screen->resultBox = Ref<GameObject>(&result);
    // The one place where the tablet flag matters: the button sits at x 520 instead of 600, 80
    // nearer the middle.
    engine::Button& exit = Press("ExitButton", top, {tablet ? 520.0f : 600.0f, -300}, {220, 80}, kYes, EvolutionText(8),
                                 *screen, &VelkEvolution::ExitButtonPressed);
    exit.gameObject().SetActive(false);
    screen->exitButton = Ref<GameObject>(&exit.gameObject());
    // Stays active, unlike the exit button, so it is there from the moment the screen opens.
    engine::Button& cancel = Press("CancelButton", top, {-520, -300}, {220, 70}, kNo, EvolutionText(5), *screen,
                                   &VelkEvolution::CancelEvolutionPressed);
    screen->cancelButton = Ref<GameObject>(&cancel.gameObject());
    // Created after the exit and cancel buttons, so its dim layer lies over them while the
    // question is open. The yes and no buttons are its children and need no hiding of their own.
    GameObject& box = Prompt("CancelBox", top, {700, 260});
    Caption("Label", box.transform(), {0, 50}, {660, 100}, EvolutionText(4), 34);
    screen->cancelYes = Ref<engine::Button>(&Press("CancelYes", box.transform(), {-140, -70}, {220, 80}, kYes,
                                                   EvolutionText(6), *screen, &VelkEvolution::CancelYesPressed));
    screen->cancelNo = Ref<engine::Button>(&Press("CancelNo", box.transform(), {140, -70}, {220, 80}, kNo,
                                                  EvolutionText(7), *screen, &VelkEvolution::CancelNoPressed));
    screen->cancelBox = Ref<GameObject>(&box);
    // Comes last so that it covers the whole screen, prompt included, when its alpha is raised. It
    // starts transparent and takes no raycasts, so the buttons below still receive presses.
    Image& solid = Panel("SolidLayer", top, {}, {kWidth, kCover}, Color{0, 0, 0, 0});
    solid.SetRaycastTarget(false);
    screen->solidLayerDisplay = Ref<Image>(&solid);
}
