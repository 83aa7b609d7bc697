/*
 * Applies each frame's keys to the label's text, Backspace before typed characters; the label
 * itself is the only store.
 */
#include "legacy/title/NameInputField.h"

#include "engine/input/Input.h"

void NameInputField::Update() {
    if (!label) {
        return;
    }
    std::string text = label->text();
    if (engine::Input::GetKeyDown(engine::Key::Backspace) && !text.empty()) {
        // Drop the whole last UTF-8 character, never half of one.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.erase(end);
    }
    // Control codes lie below 0x20; the bytes of longer UTF-8 characters are 0x80 or more and
    // pass.
    for (char c : engine::Input::inputString()) {
        if (static_cast<unsigned char>(c) >= 0x20) {
            text += c;
        }
    }
    if (text != label->text()) {
        label->SetText(std::move(text));
    }
}
