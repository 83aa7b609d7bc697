// A one-line text field: a click gives it the keyboard; the frame's typed text (Input::inputString) goes in
// up to the character limit, Backspace deletes the last character, Return (or a press elsewhere) ends the
// edit. In password mode it shows one '*' per character.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

enum class InputContentType { Standard, Password };

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    // Cut to the character limit; listeners hear of a change.
    void SetText(std::string text);
    InputContentType contentType() const { return contentType_; }
    void SetContentType(InputContentType type) { contentType_ = type; }
    // Characters (not bytes) at most; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit > 0 ? limit : 0; }
    // The label that shows the text; its markup is turned off so typed brackets show as typed.
    void SetTextComponent(Text* text) { textComponent_ = Ref<Text>(text); }
    // A hint label shown only while the field is empty: typing replaces it rather than adding to it.
    void SetPlaceholder(Text* placeholder) { placeholder_ = Ref<Text>(placeholder); }
    Text* placeholder() const { return placeholder_.get(); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(const PointerEvent& event) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapAfterCopy(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }

private:
    void Type(const std::string& typed);
    void Backspace();
    void Show();

    std::string text_;
    InputContentType contentType_ = InputContentType::Standard;
    int characterLimit_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

} // namespace engine
