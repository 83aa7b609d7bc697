#include "engine/ui/InputField.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {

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
        focused_ = false;
        onEndEdit_.Invoke(text_);
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    ActivateInputField();
}

void InputField::Type(char c) {
    if (characterLimit_ == 0 || CountCharacters(text_) < characterLimit_) {
        SetText(text_ + c);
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
    if (!IsInteractable() || (Input::GetMouseButtonDown(0) && PointerInput::pressed() != &gameObject())) {
        DeactivateInputField();
        return;
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k) {
        if (Input::GetKeyDown(static_cast<Key>(k))) {
            Type(static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A))));
        }
    }
    for (int k = static_cast<int>(Key::Digit0); k <= static_cast<int>(Key::Digit9); ++k) {
        if (Input::GetKeyDown(static_cast<Key>(k))) {
            Type(static_cast<char>('0' + (k - static_cast<int>(Key::Digit0))));
        }
    }
    if (Input::GetKeyDown(Key::Space)) {
        Type(' ');
    }
    if (Input::GetKeyDown(Key::Backspace)) {
        Backspace();
    }
    if (Input::GetKeyDown(Key::Return)) {
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

void InputField::Show() {
    if (Text* label = textComponent_.get()) {
        label->SetRichText(false);
        label->SetText(contentType_ == InputContentType::Password
                           ? std::string(static_cast<std::size_t>(CountCharacters(text_)), '*')
                           : text_);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::RemapAfterCopy(const CloneMap& map) {
    Selectable::RemapAfterCopy(map);
    map.Remap(textComponent_);
    onValueChanged_.Remap(map);
    onEndEdit_.Remap(map);
}

} // namespace engine
