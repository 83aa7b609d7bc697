/*
 * Edits a UTF-8 string from the frame's input and mirrors it in a label. While focused, Update
 * first checks whether the edit must end, then passes typed text and Backspace through SetText,
 * which applies the limit, refreshes the label and tells listeners. Return comes last, so text
 * typed in the same frame still reaches onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {

// In UTF-8 each byte of a character after its first has the top bits 10, so counting the other
// bytes counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CountCharacters(const std::string& text) {
    int count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// Bytes of the first `characters` characters.
std::size_t PrefixBytes(const std::string& text, int characters) {
    // Stops at the first byte of the character after the last one kept, so none is split: for
    // "aéb" and 2 characters that is offset 3, as é takes two bytes.
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if (!IsContinuationByte(text[at]) && seen++ == characters) {
            break;
        }
    }
    return at;
}

} // namespace

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0 && CountCharacters(text) > characterLimit_) {
        text.resize(PrefixBytes(text, characterLimit_));
    }
    // Unchanged text ends here, so a listener that sets the same value again does not start
    // another round of events.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    Show();
    onValueChanged_.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) {
        focused_ = true;
    }
}

void InputField::DeactivateInputField() {
    if (focused_) {
        // Cleared before the listeners run, so one that disables or deactivates the field does not
        // raise the event twice.
        focused_ = false;
        onEndEdit_.Invoke(text_);
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    ActivateInputField();
}

// SetText keeps as much of the typed text as fits; a text already over a lowered limit is left alone.
void InputField::Type(const std::string& typed) {
    if (!typed.empty() && (characterLimit_ == 0 || CountCharacters(text_) < characterLimit_)) {
        SetText(text_ + typed);
    }
}

void InputField::Backspace() {
    std::string text = text_;
    while (!text.empty() && IsContinuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
    SetText(std::move(text));
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    // A press elsewhere ends the edit before this frame's typed text is taken, so that text is not
    // added.
    if (!IsInteractable() || (Input::GetMouseButtonDown(0) && PointerInput::pressed() != &gameObject())) {
        DeactivateInputField();
        return;
    }
    Type(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(Key::Return)) {
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // The setters for content type, label and hint do not refresh anything themselves; their
    // changes show up here.
    Show();
}

void InputField::Show() {
    if (Text* label = textComponent_.get()) {
        label->SetRichText(false);
        label->SetText(contentType_ == InputContentType::Password
                           ? std::string(static_cast<std::size_t>(CountCharacters(text_)), '*')
                           : text_);
    }
    if (Text* hint = placeholder_.get()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::RemapAfterCopy(const CloneMap& map) {
    Selectable::RemapAfterCopy(map);
    map.Remap(textComponent_);
    map.Remap(placeholder_);
    onValueChanged_.Remap(map);
    onEndEdit_.Remap(map);
}

} // namespace engine
