/*
 * Builds the capture screen's object tree in code and wires it to a VelkCapture component. Build
 * puts that component on the root first, because the buttons bind their listeners to it and the
 * widgets it works with are stored in its fields as they are made. BuildPartyMenu then adds the
 * party list, the swap question and the prompt, and the black cover is added last, over everything
 * else. Texts that depend on the captured unit or the party are created empty.
 */
#include "battle/VelkCaptureTemplate.h"

#include "battle/BattleWidgets.h"
#include "battle/VelkCapture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/display/ModifyLayoutBasedOnResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

namespace {
using namespace BattleWidgets;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Panel;

std::string CaptureText(int line) {
    return GameStrings::Get("ui/capture", line);
}

void BuildPartyMenu(VelkCapture& screen, Transform& root) {
    GameObject& menu = Group("PartyMenu", root, {}, {kWidth, kCover});
    Panel("Dim", menu.transform(), {}, {kWidth, kCover}, Color{0, 0, 0, 0.75f});
    Caption("Title", menu.transform(), {0, 300}, {1100, 60}, CaptureText(11), 32);
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows: slot 4 has column 1 and row 1, so it lands at x = -420 + 420
        // = 0 and y = 130 - 240 = -110. Steps of 420 and 240 leave 20 units between the 400 by 220
        // panels.
        const Vector2 at{-420.0f + 420 * (i % 3), 130.0f - 240 * (i / 3)};
        Image& face = Panel("PartySlot" + std::to_string(i), menu.transform(), at, {400, 220}, kPanelLight);
        // The listener carries the slot's index, which must equal its position in partySlots,
        // since the desktop keys pass that position to the same method.
        face.gameObject().AddComponent<engine::Button>()->onClick().AddListener(screen, &VelkCapture::PartySlotPressed,
                                                                                i);
        Transform& slot = face.transform();
        StandingPicture("MonsterDisplay", slot, {-120, -80}, {110, 110});
        Picture("ElementDisplay", slot, {-170, 80}, {32, 32});
        Caption("Name", slot, {20, 80}, {240, 40}, "", 26, Color::White(), TextAnchor::MiddleLeft);
        Caption("Level", slot, {80, 40}, {200, 36}, "", 24, Color::White(), TextAnchor::MiddleLeft);
        HealthBar(slot, {70, -10}, 200);
        Caption("HPLabel", slot, {70, -45}, {200, 30}, "", 22);
        Caption("StaminaLabel", slot, {70, -78}, {200, 30}, "", 22, Color::FromBytes(0, 192, 255));
        screen.partySlots.push_back(Ref<GameObject>(&face.gameObject()));
    }
    screen.partyExitButton = Ref<engine::Button>(&Press("PartyExitButton", menu.transform(), {0, -330}, {260, 70}, kNo,
                                                        CaptureText(12), screen, &VelkCapture::PartyExitPressed));
    // The desktop keys read an active menu as an open party list, so it has to start hidden.
    menu.SetActive(false);
    screen.partyMenu = Ref<GameObject>(&menu);

    // The swap question hangs on the root rather than on the party menu, so hiding the menu does
    // not hide it.
    GameObject& swap = Prompt("PartySwapBox", root, {820, 300});
    screen.partySwapBoxLabel = Ref<Text>(&Caption("Label", swap.transform(), {0, 50}, {780, 160}, "", 30));
    screen.partySwapYesButton =
        Ref<engine::Button>(&Press("PartySwapYesButton", swap.transform(), {-150, -90}, {240, 80}, kYes, CaptureText(7),
                                   screen, &VelkCapture::PartySwapYesPressed));
    screen.partySwapNoButton =
        Ref<engine::Button>(&Press("PartySwapNoButton", swap.transform(), {150, -90}, {240, 80}, kNo, CaptureText(8),
                                   screen, &VelkCapture::PartySwapNoPressed));
    screen.partySwapBox = Ref<GameObject>(&swap);

    GameObject& prompt = Prompt("PartyPromptBox", root, {900, 300});
    screen.partyPromptLabel = Ref<Text>(&Caption("Label", prompt.transform(), {0, 20}, {860, 240}, "", 30));
    Caption("Hint", prompt.transform(), {0, -120}, {860, 40}, CaptureText(13), 22, Color::FromBytes(200, 200, 255));
    screen.partyPromptBox = Ref<GameObject>(&prompt);
}
} // namespace

void VelkCaptureTemplate::Build(GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(15);
    auto* screen = root.AddComponent<VelkCapture>();
    // The layout built here is the same for both editions; the tablet choice is only passed on to
    // the component.
    screen->tablet = tablet;
    Transform& top = root.transform();
    ModifyLayoutBasedOnResolutionProfile::Attach(
        Panel("Background", top, {}, {kWidth, kCover}, Color::FromBytes(16, 34, 58)).gameObject(),
        "post_capture_background");
    // Scenery gives up pointer hits so that it cannot take a press meant for a button.
    Panel("Floor", top, {0, -330}, {kWidth, 440}, Color::FromBytes(24, 52, 70)).SetRaycastTarget(false);
    Image& spot = Picture("Spot", top, {0, -40}, {560, 140});
    spot.SetSprite(VelkCache::GetPictureSprite("BATTLE_SHADOW"));

    GameObject& stage = Group("Stage", top, {0, -40}, {400, 400});
    // The scale applies to the children too, so the 112 unit picture below appears 224 units wide.
    stage.transform().SetLocalScale({2, 2, 1});
    screen->monsterDisplay = Ref<Image>(&StandingPicture("MonsterDisplay", stage.transform(), {0, 0}, {112, 112}));

    GameObject& window = Group("BlackWindow", top, {}, {1100, 140});
    Panel("Back", window.transform(), {}, {1100, 140}, Color{0, 0, 0, 0.8f}).SetRaycastTarget(false);
    screen->blackWindowText = Ref<Text>(&Caption("Text", window.transform(), {}, {1060, 120}, "", 32));
    screen->blackWindow = Ref<GameObject>(&window);

    // Party and storage mirror each other at the same size, which lets the desktop cursor use one
    // offset for both.
    screen->partyButton = Ref<engine::Button>(&Press("PartyButton", top, {-220, -290}, {320, 90}, kYes, CaptureText(4),
                                                     *screen, &VelkCapture::PartyButtonPressed));
    screen->storageButton = Ref<engine::Button>(&Press("StorageButton", top, {220, -290}, {320, 90}, kButton,
                                                       CaptureText(5), *screen, &VelkCapture::StorageButtonPressed));
    BuildPartyMenu(*screen, top);

    Image& solid = Panel("SolidScreen", top, {}, {kWidth, kCover}, Color::Black());
    // The cover spans the whole screen, so as a pointer target it would block every button beneath
    // it.
    solid.SetRaycastTarget(false);
    screen->solidScreen = Ref<Image>(&solid);
}
