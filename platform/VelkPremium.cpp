/*
 * Builds the store screen as an object template in a phone and a tablet size, and carries it from
 * opening to leaving. Build stores the child objects in the VelkPremium component's references,
 * which Start and the exit handler then use. The opener's choices are read late,
 * startWithZarnTraps in Start, wheelToNotify and modalScene at the exit press, so each has to be
 * set before that moment.
 */
#include "platform/VelkPremium.h"

#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "platform/PremiumHost.h"
#include "platform/PremiumReturn.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

namespace {
using engine::Color;
using engine::Ref;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(40);
    root.AddComponent<ChangeCanvasMatchingWhenSquareScreen>();
    auto* store = root.AddComponent<VelkPremium>();
    const float height = tablet ? 1000.0f : 750.0f;
    engine::GameObject& canvas = Node("Canvas", root.transform(), {}, {1334, height}).gameObject();
    // All the visible parts hang below this child, so the modal exit can fade the whole screen
    // through this one group's alpha.
    canvas.AddComponent<engine::CanvasGroup>();
    store->canvas = Ref<engine::GameObject>(&canvas);
    engine::Transform& back =
        Panel("Background", canvas.transform(), {}, {1334, height}, Color::FromBytes(30, 20, 50, 245)).transform();
    Label("Title", back, {0, 300}, {1000, 60}, GameStrings::Get("ui/premium", 1), 44, Color::FromBytes(120, 220, 255));
    engine::GameObject& offers = Node("ZarnTrapOffers", back, {0, 20}, {1000, 400}).gameObject();
    store->zarnTrapOffers = Ref<engine::GameObject>(&offers);
    Label("Caption", offers.transform(), {0, 150}, {1000, 50}, GameStrings::Get("ui/premium", 2), 32);
    engine::Image& trap = Panel("Trap", offers.transform(), {0, 20}, {120, 120}, Color::White());
    trap.SetSprite(VelkCache::GetPictureSprite("ZARNTRAP_GOLDEN"));
    Label("Notice", offers.transform(), {0, -120}, {1000, 80}, GameStrings::Get("ui/premium", 3), 26);
    offers.SetActive(false);
    engine::Image& exit = Panel("ExitButton", back, {0, -300}, {260, 70}, Color::FromBytes(150, 52, 52));
    exit.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*store, &VelkPremium::ExitButtonPressed);
    Label("Label", exit.transform(), {}, {260, 70}, GameStrings::Get("ui/premium", 4), 28);
}
} // namespace

void VelkPremium::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}

void VelkPremium::Start() {
    if (zarnTrapOffers) {
        zarnTrapOffers->SetActive(startWithZarnTraps);
    }
}

void VelkPremium::ExitButtonPressed() {
    if (leaving_) {
        return;
    }
    // The cast gives null for an empty reference and for a component that is no PremiumReturn. The
    // reference is emptied before the call, so neither a later press nor one made from inside
    // ReturnFromPremium can notify twice.
    if (auto* notify = dynamic_cast<PremiumReturn*>(wheelToNotify.get())) {
        wheelToNotify = engine::Ref<engine::Component>();
        notify->ReturnFromPremium();
    }
    if (!modalScene) {
        // Opened from the map: the map fades the store out and removes it.
        if (PremiumHost* host = PremiumHost::Current()) {
            // Set only when a host takes over; without one the screen stays as it is and a later
            // press tries again.
            leaving_ = true;
            host->ClosePremium();
        }
        return;
    }
    leaving_ = true;
    engine::CanvasGroup* group = canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
    auto leave = engine::Tweens::NewSequence();
    leave->SetTarget(*this, &gameObject());
    if (group) {
        leave->Append(engine::UiTweens::GroupAlpha(*group, 0.0f, 0.5f));
    } else {
        // Without a group there is nothing to fade, but removal still waits the same half second.
        leave->AppendInterval(0.5f);
    }
    // Destroying the object comes last among the uses of this component: the cache call after it
    // is static and touches no member.
    leave->AppendCallback([this] {
        engine::GameObject::Destroy(&gameObject());
        VelkCache::ClearAll();
    });
}
