/*
 * Builds and runs a short-lived notice on its own canvas. Register hands Build to the templates;
 * Build makes the box and label and keeps references to them in the component, which Start and
 * ShowNotSaved then use. Start places the box and schedules both the fade and the removal of the
 * whole object, so no per-frame step is needed.
 */
#include "core/save/GameSavedContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "services/text/GameStrings.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
// "The game was saved", as the menu device's save box says it; a failed save replaces it.
constexpr const char* kNoticeText = "ui/zarnpad";
constexpr int kNoticeLine = 55;
} // namespace

void GameSavedContainer::Register() {
    engine::Templates::Register(kTemplate, Build);
}

void GameSavedContainer::Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(90);
    auto* container = root.AddComponent<GameSavedContainer>();

    engine::GameObject* boxObject = engine::GameObject::Create("Box", &root.transform());
    boxObject->AddComponent<engine::RectTransform>()->SetSizeDelta(kBoxSize);
    auto* face = boxObject->AddComponent<engine::Image>();
    face->SetColor(engine::Color::FromBytes(46, 120, 74));
    face->SetRaycastTarget(false);
    container->box = engine::Ref<engine::Transform>(&boxObject->transform());
    container->group = engine::Ref<engine::CanvasGroup>(boxObject->AddComponent<engine::CanvasGroup>());
    container->face = engine::Ref<engine::Image>(face);
    // A child of the box, so the box's CanvasGroup fades face and words together.
    engine::Text& label = engine::UiBuilder::Label("Label", boxObject->transform(), {}, {116.0f, 68.0f},
                                                   GameStrings::Get(kNoticeText, kNoticeLine), 20);
    label.SetWrap(true);
    container->label = engine::Ref<engine::Text>(&label);
}

// Changes only colour and words; the fade and removal times set in Start stay as they are.
void GameSavedContainer::ShowNotSaved() {
    saved = false;
    if (face) {
        face->SetColor(engine::Color::FromBytes(150, 40, 40));
    }
    if (label) {
        label->SetText(GameStrings::Get("ui/saving", kNotSavedLine));
    }
}

void GameSavedContainer::Start() {
    if (box) {
        box->SetLocalPosition({kBoxPosition.x, kBoxPosition.y, 20.0f});
    }
    if (group) {
        // The fade waits 2.0 - 0.5 = 1.5 seconds and ends at 2.0, just as the object is due to be
        // destroyed.
        engine::UiTweens::GroupAlpha(*group, 0.0f, kFadeSeconds)->SetDelay(kLifetime - kFadeSeconds);
    }
    engine::GameObject::Destroy(&gameObject(), kLifetime);
}
