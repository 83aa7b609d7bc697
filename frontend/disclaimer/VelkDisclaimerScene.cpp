// The scene "VelkDisclaimer": the first page with the text and its OK button, and the second, shorter page,
// which waits hidden.
#include "effects/decorations/ElasticUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "frontend/FrontendUi.h"
#include "frontend/disclaimer/VelkDisclaimer.h"
#include "services/cache/VelkCache.h"

namespace {

constexpr const char* kText = "ui/disclaimer";

// Gives a part the ElasticUI that VelkDisclaimer looks up when it animates. Without it the lookup
// yields null, the animation is skipped and the part stays at the zero scale set in Awake. The
// part must already have a RectTransform, because the result is dereferenced unchecked.
engine::RectTransform& Popping(engine::Component& part) {
    part.gameObject().AddComponent<ElasticUI>();
    return *part.GetComponent<engine::RectTransform>();
}

} // namespace

void VelkDisclaimer::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void VelkDisclaimer::Build() {
    engine::Canvas& canvas = engine::Canvas::Create("DisclaimerCanvas");
    auto* screen = canvas.gameObject().AddComponent<VelkDisclaimer>();
    screen->source = engine::Ref<engine::AudioSource>(canvas.gameObject().AddComponent<engine::AudioSource>());
    screen->clip = VelkCache::GetSFX("Open");
    // Taller than the 750-unit pages, and closed to raycasts so that it takes no presses.
    engine::UiBuilder::Panel("Background", canvas.transform(), {}, {1334, 1100}, engine::Color::Black())
        .SetRaycastTarget(false);

    // The text and its button share this parent, so GoToTitle can hide the whole page by switching
    // off one object.
    engine::RectTransform& first = engine::UiBuilder::Node("One", canvas.transform(), {}, {1334, 750});
    screen->one = engine::Ref<engine::GameObject>(&first.gameObject());
    engine::Image& text = FrontendUi::Window("TextImage", first.transform(), {0, 60}, {980, 420});
    FrontendUi::TextLine("Label", text.transform(), {}, {900, 380}, kText, 1, 30);
    screen->textImage = &Popping(text);
    engine::Button& ok =
        FrontendUi::CaptionButton("OkButton", first.transform(), {0, -250}, {240, 80}, FrontendUi::kGo, kText, 2);
    ok.onClick().AddListener(*screen, &VelkDisclaimer::OkPressed);
    screen->okButton = &Popping(ok);

    engine::RectTransform& second = engine::UiBuilder::Node("Two", canvas.transform(), {}, {1334, 750});
    second.gameObject().SetActive(false);
    screen->two = engine::Ref<engine::GameObject>(&second.gameObject());
    FrontendUi::TextLine("Label", second.transform(), {0, 80}, {900, 200}, kText, 3, 30);
    // Its handler skips the delay of the first page, so this button gets no ElasticUI.
    engine::Button& ok2 =
        FrontendUi::CaptionButton("Ok2Button", second.transform(), {0, -150}, {240, 80}, FrontendUi::kGo, kText, 2);
    ok2.onClick().AddListener(*screen, &VelkDisclaimer::Ok2Pressed);
}
