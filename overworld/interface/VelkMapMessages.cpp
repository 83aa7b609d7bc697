// The map's dialogue layer: the typed message box with its speaker and portrait, the two choices, the
// narrator box, and the skip of the opening narration.
#include "core/save/VelkSaveData.h"
#include "engine/audio/AudioSource.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/IntroNarration.h"
#include "events/cutscenes/PresentDayScene.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

// Seconds that must pass before the narrator box takes its next character, so a ten-character line
// needs at least 0.7 seconds.
constexpr float kNarrationStep = 0.07f;

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The sprite is dropped along with hiding the object, so a portrait shown again later cannot bring
// up the previous speaker's face.
void HidePortrait(engine::GameObject* portrait) {
    if (!portrait) {
        return;
    }
    portrait->SetActive(false);
    if (auto* widget = portrait->GetComponent<engine::WidgetSprite>()) {
        widget->SetSprite(nullptr);
    }
}

// A missing object or an object without a label is passed over silently, so callers need no checks
// of their own.
void SetText(engine::GameObject* object, const std::string& text) {
    if (object) {
        if (auto* label = object->GetComponent<engine::WidgetLabel>()) {
            label->SetText(text);
        }
    }
}

// The text of file `id` at the line written in `line`; "<?>" with a log line when that is no whole number.
std::string Line(const std::string& id, const std::string& line, const char* what) {
    // Only the line part is trimmed before parsing, so " 12 " reads as 12, while the id goes to
    // GameStrings exactly as written.
    int number = 0;
    if (!engine::NumberText::ParseInt(engine::Utf8::Trim(line), number)) {
        MapWarning(std::string(what) + " names the line \"" + line + "\" of " + id + ", which is no whole number");
        return "<?>";
    }
    return GameStrings::Get(id, number);
}

// A reference "id" + separator + "line" as text; `missing` when it has no separator.
std::string Reference(const std::string& reference, char separator, const std::string& missing, const char* what) {
    const std::size_t split = reference.find(separator);
    if (split == std::string::npos) {
        return missing;
    }
    // A second separator ends the line part and what follows it is ignored: "a>12>x" gives the id
    // "a" and the line "12". Without one, npos is passed on as the length and the rest of the text
    // is taken.
    const std::size_t end = reference.find(separator, split + 1);
    return Line(reference.substr(0, split),
                reference.substr(split + 1, end == std::string::npos ? end : end - split - 1), what);
}

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    // The tests run from the longest form down, so the first match decides: 0xE2 gives 3, 0xC3
    // gives 2 and plain ASCII gives 1. Both typing loops rely on this to avoid cutting a character
    // in half.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

} // namespace

// The box's own active flag is the only record that a dialogue is open; typing, dismissing and
// choosing all ask here.
bool VelkMap::IsMessageBoxShown() const {
    return messageBox && messageBox->activeSelf();
}

// Prepares the box but types nothing: it empties the label and stores the full text in
// textNeededForDisplay, and UpdateTextMessageWriting then adds to the label frame by frame. A call
// during another message replaces that message at once.
void VelkMap::DisplayTextMessage(const std::string& name, const std::string& message, const std::string& face,
                                 const std::string& faceSide) {
    SetActive(messageBox.get(), true);
    std::string speaker = name;
    // The lookup uses the trimmed, lower-case name, so keys of nameMapping must be lower case to
    // be found. A name that has no entry, or an empty one, stays as passed in.
    if (!GameStrings::nameMapping.empty() && !speaker.empty()) {
        const auto mapped = GameStrings::nameMapping.find(engine::Utf8::ToLower(engine::Utf8::Trim(speaker)));
        if (mapped != GameStrings::nameMapping.end() && !mapped->second.empty()) {
            speaker = engine::Utf8::ToUpper(mapped->second);
        }
    }
    // Only the height is replaced; x and z are read back first so the box keeps its place on the
    // other axes.
    if (IsRunningIPhoneX && VelkSaveData::android && messageBox) {
        engine::Vector3 at = messageBox->transform().localPosition();
        messageBox->transform().SetLocalPosition({at.x, -250, at.z});
    }
    if (messageBoxLabel) {
        messageBoxLabel->SetText("");
    }
    // Cleared before the reference is read, so a message without a line break leaves nothing to
    // type instead of the previous message's text.
    textNeededForDisplay.clear();
    if (messageBoxNameLabel) {
        messageBoxNameLabel->SetText(engine::Utf8::ToUpper(speaker));
    }
    // Both sides are cleared before one is chosen, because consecutive messages may switch sides
    // or have no face at all.
    HidePortrait(leftPortrait.get());
    HidePortrait(rightPortrait.get());
    const std::size_t split = message.find('\n');
    if (split != std::string::npos) {
        textNeededForDisplay = Reference(message, '\n', "", "a message");
    }
    if (!face.empty() && !faceSide.empty()) {
        // Only the exact word "LEFT" picks the left side; every other non-empty value means right.
        // The face name is cut at its first dot, so "a.png" asks for "a", and a name without a dot
        // is used whole.
        engine::GameObject* portrait = faceSide == "LEFT" ? leftPortrait.get() : rightPortrait.get();
        const std::shared_ptr<engine::Sprite> sprite = VelkCache::GetFaceSprite(face.substr(0, face.find('.')));
        if (portrait && sprite) {
            auto* widget = portrait->GetComponent<engine::WidgetSprite>();
            widget->SetSprite(sprite);
            widget->SetSize(static_cast<int>(sprite->Size().x), static_cast<int>(sprite->Size().y));
            portrait->SetActive(true);
        }
    }
    if (messageBoxDisplay) {
        // Entry 0 is the box for a named speaker and entry 1 the one without a name, so
        // messageBoxSprites must hold both.
        const std::shared_ptr<engine::Sprite>& box = messageBoxSprites[speaker.empty() ? 1 : 0];
        messageBoxDisplay->SetSprite(box);
        if (box) {
            messageBoxDisplay->SetSize(static_cast<int>(box->Size().x), static_cast<int>(box->Size().y));
        }
    }
}

// The label's own text is the progress marker: its byte length is the position of the next byte to
// copy from textNeededForDisplay. Anything else that writes to the label would therefore shift the
// typing.
void VelkMap::UpdateTextMessageWriting() {
    if (!IsMessageBoxShown() || !messageBoxLabel) {
        return;
    }
    updateMessageBoxCounter += engine::Time::deltaTime();
    const VelkSaveData* save = VelkSaveData::current.get();
    // A slow frame types several characters to catch up. With a limit of 0.02 and 0.05 seconds
    // gathered, two steps run and 0.01 is kept for the next frame. dialogueLimit must be above
    // zero for the loop to end.
    while (updateMessageBoxCounter >= dialogueLimit) {
        updateMessageBoxCounter -= dialogueLimit;
        std::string shown = messageBoxLabel->text();
        const std::size_t i = shown.size();
        // The loop goes on after the last character so that it uses up the gathered time;
        // otherwise time spent reading could pile up and make the next message appear in a burst.
        if (i >= textNeededForDisplay.size()) {
            continue;
        }
        const std::string& full = textNeededForDisplay;
        // A colour tag ("[-]", "[RRGGBB]") appears as one step and makes no sound.
        if (full[i] == '[' && i + 2 < full.size() && full[i + 2] == ']') {
            messageBoxLabel->SetText(shown + full.substr(i, 3));
            continue;
        }
        // For "[FF0000]Hi" the eighth byte is the closing bracket, so eight bytes go in together
        // and the next step types "H". Only the brackets are tested, not the six bytes between
        // them.
        if (full[i] == '[' && i + 7 < full.size() && full[i + 7] == ']') {
            messageBoxLabel->SetText(shown + full.substr(i, 8));
            continue;
        }
        messageBoxLabel->SetText(shown + full.substr(i, CharacterLength(static_cast<unsigned char>(full[i]))));
        // The volume is read from the save at each click, so a changed setting is heard in the
        // middle of a message.
        if (save && save->settingsTextSFX && dialogClickAudioSource) {
            dialogClickAudioSource->SetVolume(save->settingsSFXVolume);
            dialogClickAudioSource->PlayOneShot(dialogClickAudioSource->clip());
        }
    }
}

// One press does one thing: it completes the typing, or uses up the block flag, or moves the event
// on. While the choice box is open presses do nothing here, because the answer has to come through
// Choose.
void VelkMap::UpdateTextMessageTouch() {
    if (!IsMessageBoxShown() || !DismissPressed() || (choiceBox && choiceBox->activeSelf())) {
        return;
    }
    // Comparing lengths is enough, since the label only ever holds the beginning of the target
    // text.
    if (messageBoxLabel && messageBoxLabel->text().size() != textNeededForDisplay.size()) {
        messageBoxLabel->SetText(textNeededForDisplay);
        return;
    }
    // DisplayChoices sets this flag, and it swallows one press once the choice box is gone. A
    // press that merely completes the typing returns earlier and leaves the flag set.
    if (blockNextTouchUpMessageRemoval) {
        blockNextTouchUpMessageRemoval = false;
        return;
    }
    // When the running event reports another message to follow, the box stays open between the two
    // instead of closing and opening again.
    VelkEvent* executing = currentExecutingEvent.get();
    if (!executing || !executing->AnotherMessageBoxAfterwards()) {
        CloseMessageBox();
    }
    // This comes after the close because a command may show a new message, whose box would
    // otherwise be hidden straight away.
    if (executing) {
        executing->ExecuteCommands();
    }
}

// The label and textNeededForDisplay keep their content; DisplayTextMessage resets both when the
// box is next used.
void VelkMap::CloseMessageBox() {
    SetActive(messageBox.get(), false);
    HidePortrait(leftPortrait.get());
    HidePortrait(rightPortrait.get());
}

// Each option is a reference of the form "id>line". The message box is switched on as well, and
// its text is left as it was, so the last message can stand beside the choices.
void VelkMap::DisplayChoices(const std::string& firstOption, const std::string& secondOption) {
    SetActive(messageBox.get(), true);
    SetActive(choiceBox.get(), true);
    SetText(choiceBoxFirstLabel.get(), Reference(firstOption, '>', "<?\?\?>", "a choice"));
    SetText(choiceBoxSecondLabel.get(), Reference(secondOption, '>', "<?\?\?>", "a choice"));
    KeysOnChoices();
    blockNextTouchUpMessageRemoval = true;
}

void VelkMap::Choose(bool first) {
    if (IsMessageBoxShown() || (choiceBox && choiceBox->activeSelf())) {
        if (MusicPlayer::instance) {
            MusicPlayer::instance->PlaySoundEffect(first ? "OLD-SELECT" : "Back", 2);
        }
        // Both boxes are closed before the event hears the answer, so a message or a further
        // choice opened by the answer stays visible.
        CloseMessageBox();
        SetActive(choiceBox.get(), false);
        if (VelkEvent* executing = currentExecutingEvent.get()) {
            if (first) {
                executing->ChoiceSelectedYes();
            } else {
                executing->ChoiceSelectedNo();
            }
        }
    }
    // Runs even when no box was open, so the key cursor is cleared after every call.
    KeyCursor::Clear();
}

void VelkMap::ChoiceFirstPressed() {
    Choose(true);
}

void VelkMap::ChoiceSecondPressed() {
    Choose(false);
}

// Works like DisplayTextMessage for the narrator box: the label is emptied, the full text goes
// into narrationLabelTarget, and UpdateNarrationBox types it.
void VelkMap::ShowNarration(const std::string& input) {
    const std::size_t split = input.find('>');
    SetActive(narratorBox.get(), true);
    if (narratorLabel) {
        narratorLabel->SetText("");
    }
    if (split == std::string::npos) {
        MapWarning("the narration \"" + input + "\" names no line");
        narrationLabelTarget = "<?>";
        return;
    }
    std::string text = Reference(input, '>', "<?>", "the narration");
    // The search resumes at the position just replaced, which now holds a line break, so
    // neighbouring tags are found too: "a<br><br>b" becomes "a", two line breaks and "b".
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at)) {
        text.replace(at, 4, 1, '\n');
    }
    narrationLabelTarget = text;
}

void VelkMap::UpdateNarrationBox() {
    if (!narratorBox || !narratorBox->activeSelf() || narrationLabelTarget.empty() || !narratorLabel) {
        return;
    }
    narrationTimer += engine::Time::deltaTime();
    if (narrationTimer < kNarrationStep) {
        return;
    }
    // The timer restarts from zero rather than keeping the remainder, so a long frame still adds
    // just one character, unlike the message box, which catches up.
    narrationTimer = 0;
    const std::string shown = narratorLabel->text();
    if (shown.size() < narrationLabelTarget.size()) {
        narratorLabel->SetText(
            shown + narrationLabelTarget.substr(
                        shown.size(), CharacterLength(static_cast<unsigned char>(narrationLabelTarget[shown.size()]))));
    }
}

// The target text stays stored, but a hidden box is not typed into, and ShowNarration sets a new
// target whenever it opens the box.
void VelkMap::StopNarration() {
    SetActive(narratorBox.get(), false);
    if (narratorLabel) {
        narratorLabel->SetText("");
    }
    narrationTimer = 0;
}

// The end sequence doubles as the sign that the narration can be skipped. It is cleared here, so a
// second press does nothing.
void VelkMap::SkipNarrationButtonPressed() {
    if (!narrationEndSequence) {
        return;
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->Reset();
        MusicPlayer::instance->PlaySoundEffect("Open", 0);
    }
    SetActive(skipNarrationOverlay.get(), false);
    narrationEndSequence->Kill();
    narrationEndSequence.reset();
    TerminateIntroNarrationSequence();
}

// Sequences are killed before the narration object is destroyed, so none of them goes on acting on
// it. Each part is checked first, which lets the skip button call this after clearing its own
// sequence.
void VelkMap::TerminateIntroNarrationSequence() {
    if (narrationEndSequence) {
        narrationEndSequence->Kill();
        narrationEndSequence.reset();
    }
    if (IntroNarration::main) {
        IntroNarration::main->Kill();
        IntroNarration::main.reset();
    }
    SetActive(skipNarrationOverlay.get(), false);
    if (introNarration) {
        engine::GameObject::Destroy(&introNarration->gameObject());
        introNarration = engine::Ref<IntroNarration>();
    }
    // The cache is emptied before the next scene begins, so nothing that scene puts into it is
    // thrown away again.
    VelkCache::ClearAll();
    PresentDayScene::Begin(*this);
}

// Dialogue and the notification bar share this test. It accepts the release of the main mouse
// button, a touch that ended in this frame, or one of the dismiss keys.
bool VelkMap::DismissPressed() {
    if (engine::Input::GetMouseButtonUp(0)) {
        return true;
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Ended) {
            return true;
        }
    }
    return DismissKeysPressed();
}
