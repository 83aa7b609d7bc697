/*
 * Loads an event's script into upper-cased lines, normalises its facing and manages the single
 * emoticon it may show. The emoticon is attached to the parent holder, not to the event's own
 * object.
 */
#include "legacy/field/MapEvent.h"

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "events/ScriptNames.h"

void MapEvent::LoadEventCommands(const std::string& eventName) {
    if (eventName.empty()) {
        return;
    }
    // The name is set before the script is looked up, so it changes even when no script is found,
    // and EmoticonKey returns it.
    name = engine::Utf8::ToUpper(engine::Utf8::Trim(eventName));
    if (!ScriptNames::IsConfined(name)) {
        return;
    }
    const std::shared_ptr<const std::string> text = engine::Resources::Text("EVENTS/" + name);
    if (!text) {
        return;
    }
    eventCommands.clear();
    std::size_t start = 0;
    // The <= lets a text ending in a newline yield a last empty line: "A\nB\n" gives A, B and an
    // empty entry.
    while (start <= text->size()) {
        const std::size_t end = text->find('\n', start);
        const std::string line = text->substr(start, end == std::string::npos ? std::string::npos : end - start);
        eventCommands.push_back(engine::Utf8::ToUpper(engine::Utf8::Trim(line)));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

void MapEvent::TurnToDirection(const std::string& newDirection) {
    direction = engine::Utf8::ToUpper(engine::Utf8::Trim(newDirection));
}

void MapEvent::KillEmoticon() {
    if (currentEmoticon) {
        engine::GameObject::Destroy(&currentEmoticon->gameObject());
    }
    currentEmoticon = {};
}

void MapEvent::ShowEmoticon(const std::string& emoticonName, float duration, int extraX, int extraY) {
    // The old bubble goes first, even when a missing holder means no new one follows.
    KillEmoticon();
    engine::Transform* holder = gameObject().transform().parent();
    if (!holder) {
        return;
    }
    currentEmoticon = engine::Ref<Emoticon>(Emoticon::Show(*holder, emoticonName, duration, extraX, extraY));
}
