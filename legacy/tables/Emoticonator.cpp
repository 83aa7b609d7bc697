/*
 * Keeps one optional static table from normalised event names to emoticons, filled by Set or from
 * JSON and written back by GetJsonData. Apply looks a figure up by its own key and makes it show
 * the stored bubble. Set creates the table when there is none, so it works before the first Load.
 */
#include "legacy/tables/Emoticonator.h"

#include "engine/codec/Utf8.h"

std::optional<Emoticonator::Table> Emoticonator::data;

namespace {

std::string key(std::string_view eventName) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(eventName));
}

} // namespace

void Emoticonator::Load() {
    data.emplace();
}

void Emoticonator::Load(const engine::Json& object) {
    data.emplace();
    for (const engine::Json::Member& member : object.Members()) {
        // Going through Set normalises the keys, so members that differ only in case or outer
        // spaces end as one entry, the last one read.
        Set(member.key, member.value["EMOTICON"].Value(), member.value["EXTRA_X"].AsInt(),
            member.value["EXTRA_Y"].AsInt());
    }
}

void Emoticonator::Set(std::string_view eventName, std::string emoticon, std::int32_t extraX, std::int32_t extraY) {
    if (!data) {
        data.emplace();
    }
    (*data)[key(eventName)] = EmoticonatorEntry{std::move(emoticon), extraX, extraY};
}

void Emoticonator::Remove(std::string_view eventName) {
    if (data) {
        data->erase(std::string(eventName));
    }
}

engine::Json Emoticonator::GetJsonData() {
    if (!data) {
        return engine::Json();
    }
    engine::Json object = engine::Json::MakeObject();
    for (const auto& [eventName, entry] : *data) {
        engine::Json value = engine::Json::MakeObject();
        value.Set("EMOTICON", engine::Json(entry.name));
        value.Set("EXTRA_X", engine::Json::FromInt(entry.extraX));
        value.Set("EXTRA_Y", engine::Json::FromInt(entry.extraY));
        object.Set(eventName, std::move(value));
    }
    return object;
}

void Emoticonator::Clear() {
    if (data) {
        // The table itself stays, so GetJsonData then gives an empty object and not a null node.
        data->clear();
    }
}

void Emoticonator::Apply(EmoticonBearer& figure) {
    // Lasting emoticons live until a script removes them or the map is left.
    constexpr float kLasting = 9999999.0f;
    if (figure.HasEmoticon() || !data) {
        return;
    }
    const std::string name = key(figure.EmoticonKey());
    const auto entry = data->find(name);
    // A figure whose name is blank gets nothing, even if an entry is stored under the empty key.
    if (name.empty() || entry == data->end()) {
        return;
    }
    figure.KillEmoticon();
    // The emoticon name is normalised only here; the table and the save keep it as it was given.
    figure.ShowEmoticon(key(entry->second.name), kLasting, entry->second.extraX, entry->second.extraY);
}
