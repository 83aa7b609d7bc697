/*
 * Reveals a message step by step by setting the label to a growing prefix of the target text.
 * ShowMessage resets the state, Update adds characters while Writing() holds, and the caller may
 * finish early with CompleteWriting or hide the box with Close.
 */
#include "events/volleyball/VolleyballDialog.h"

#include "engine/core/Time.h"

namespace {
// The byte length of the first `characters` UTF-8 characters of `text`.
std::size_t BytesOf(const std::string& text, std::size_t characters) {
    std::size_t bytes = 0;
    for (std::size_t seen = 0; bytes < text.size() && seen < characters; ++seen) {
        // Bytes of the form 10xxxxxx continue a character, so "aé" gives 1 byte for one character
        // and 3 for two.
        do {
            ++bytes;
        } while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80);
    }
    return bytes;
}
} // namespace

void VolleyballDialog::Start() {
    if (box) {
        audioSource = engine::Ref<engine::AudioSource>(box->AddComponent<engine::AudioSource>());
        audioSource->SetClip(clickClip);
    }
}

void VolleyballDialog::Update() {
    if (!Writing()) {
        return;
    }
    timer += engine::Time::deltaTime();
    if (timer < kCharacterSeconds) {
        return;
    }
    timer = 0.0f;
    ++typed_;
    contentLabel->SetText(targetContent.substr(0, BytesOf(targetContent, typed_)));
    if (audioSource && clickClip) {
        audioSource->Play();
    }
}

void VolleyballDialog::ShowMessage(const std::string& content, int triggerCode) {
    if (box) {
        box->SetActive(true);
    }
    if (contentLabel) {
        contentLabel->SetText("");
    }
    targetContent = content;
    triggetCode = triggerCode;
    typed_ = 0;
    timer = 0.0f;
}

bool VolleyballDialog::Writing() const {
    // Compares byte lengths, so an empty message counts as finished at once.
    return Showing() && contentLabel && contentLabel->text().size() < targetContent.size();
}

void VolleyballDialog::CompleteWriting() {
    if (contentLabel) {
        contentLabel->SetText(targetContent);
    }
    // A byte count is never below the character count, so the whole text stays covered.
    typed_ = targetContent.size();
}

bool VolleyballDialog::Showing() const {
    return box && box->activeSelf();
}

void VolleyballDialog::Close() {
    if (box) {
        box->SetActive(false);
    }
    if (contentLabel) {
        contentLabel->SetText("");
    }
    targetContent.clear();
    triggetCode = 0;
    typed_ = 0;
}
