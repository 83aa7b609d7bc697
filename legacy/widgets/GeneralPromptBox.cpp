/*
 * Counts a message box down in frames and reports its end. Register stores the builder of the box,
 * Load sets the text and the count, and Update lowers the count and calls the handler when it
 * reaches zero.
 */
#include "legacy/widgets/GeneralPromptBox.h"

#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/widgets/LegacyWidgets.h"

void GeneralPromptBox::Load(const std::string& text, bool showBlackBox, int frames) {
    if (engine::GameObject* object = label.get()) {
        if (auto* widget = object->GetComponent<engine::WidgetLabel>()) {
            widget->SetText(text);
        }
    }
    // Loading again restarts the count; a value of 0 or less leaves the box standing with no
    // report.
    timer = frames;
    if (blackBox) {
        blackBox->SetActive(showBlackBox);
    }
}

void GeneralPromptBox::Update() {
    if (timer <= 0) {
        return;
    }
    --timer;
    // The count is already 0 here, so later frames stop at the check above and the report cannot
    // repeat. The handler may destroy the box, so nothing may use its members after the call.
    if (timer == 0 && handler) {
        handler->generalPromptBoxCancelled(*this);
    }
}

void GeneralPromptBox::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        LegacyWidgets::Panel(root, LegacyWidgets::kPromptDepth).SetSortingOrder(LegacyWidgets::kPromptOrder);
        auto* box = root.AddComponent<GeneralPromptBox>();
        // Depths 0, 1 and 2 stack the backdrop, the box and the text.
        box->blackBox = engine::Ref<engine::GameObject>(
            &LegacyWidgets::Sprite("BlackBox", root.transform(), {}, {1334, 1000}, 0, nullptr).gameObject());
        box->blackBox->GetComponent<engine::WidgetSprite>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
        LegacyWidgets::Sprite("Box", root.transform(), {}, {900, 140}, 1, LegacyWidgets::Picture("PROMPT"));
        engine::WidgetLabel& text = LegacyWidgets::Label("Label", root.transform(), {}, {840, 110}, 30, 2);
        box->label = engine::Ref<engine::GameObject>(&text.gameObject());
    });
}
