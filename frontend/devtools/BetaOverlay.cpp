/*
 * Shows a version label that lives on through scene changes and doubles as a button for emptying
 * the resource cache. One timer drives the text: Update rewrites the version once a second, and a
 * press pushes the timer below zero so that the confirmation stays longer. Other code can ask for
 * a refresh through the hook that Awake installs.
 */
#ifdef VELK_DEVELOPER_BUILD

#include "frontend/devtools/BetaOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "services/cache/VelkCache.h"
#include "services/cache/VelkCacheContext.h"

void BetaOverlay::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(940);
        auto* overlay = root.AddComponent<BetaOverlay>();
        // At the middle of the top edge, where no screen of the game has a button.
        engine::Image& face =
            engine::UiBuilder::Panel("Button", root.transform(), {}, {200, 36}, engine::Color{0, 0, 0, 0.45f});
        auto* rect = face.GetComponent<engine::RectTransform>();
        // Anchor and pivot both lie at the middle of the top edge, so position 0 puts the panel
        // flush against the top of the screen.
        rect->SetAnchor({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 0});
        face.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*overlay, &BetaOverlay::ButtonPressed);
        engine::Text& text = engine::UiBuilder::Label("Label", face.transform(), {}, {200, 36}, kVersion, 20);
        overlay->label = engine::Ref<engine::Text>(&text);
    });
}

void BetaOverlay::Awake() {
    instance = engine::Ref<BetaOverlay>(this);
    // The hook captures nothing and looks the overlay up through `instance` at each call, so a
    // call after the overlay is gone does nothing.
    VelkCacheContext::refreshDeveloperOverlay = [] {
        if (BetaOverlay* overlay = instance.get()) {
            overlay->RefreshLabel();
        }
    };
}

void BetaOverlay::Start() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void BetaOverlay::Update() {
    time += engine::Time::deltaTime();
    if (time >= 1.0f) {
        time = 0;
        RefreshLabel();
    }
}

void BetaOverlay::RefreshLabel() {
    if (label) {
        label->SetText(kVersion);
    }
}

void BetaOverlay::ButtonPressed() {
    VelkCache::ClearAll();
    // Update refreshes at 1, so starting from -2 gives the message 3 s. A refresh through the hook
    // in that time would replace it sooner.
    time = -2;
    if (label) {
        label->SetText(kCleared);
    }
}

#endif
