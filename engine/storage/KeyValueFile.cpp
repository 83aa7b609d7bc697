// The file is a JSON object with one member per value type: {"int":{"k":"5"},"float":{..},"string":{..}}.
// Numbers are written as round-trip text, so a float reads back bit for bit.
#include "engine/storage/KeyValueFile.h"

#include "engine/codec/Json.h"
#include "engine/log/Log.h"

#include <charconv>
#include <system_error>

namespace engine {

namespace {

// Bounds the search for a free name, so a folder full of kept copies ends in the failure path of
// KeepAside.
constexpr int kMaxAsideNames = 1000;

// The whole text must be one number in range. "5x" stops before the end, while "" and, for an int,
// "3000000000" give an error, so all three are refused.
template <class Number> bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// Without a precision, to_chars writes the shortest text that from_chars turns back into the same
// value, whatever the locale. 64 characters are ample for an int or a float in that form.
template <class Number> std::string NumberToText(Number value) {
    char buffer[64];
    auto [stop, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? stop : buffer);
}

} // namespace

std::optional<KeyValueFile::Value> KeyValueFile::ReadValue(std::string_view type, const Json& node) {
    // Numbers are stored as text too, so a bare JSON number such as 5 is malformed here.
    if (!node.IsString()) {
        return std::nullopt;
    }
    const std::string& text = node.Value();
    if (type == "int") {
        int number = 0;
        return ParseNumber(text, number) ? std::optional<Value>(number) : std::nullopt;
    }
    if (type == "float") {
        float number = 0.0f;
        return ParseNumber(text, number) ? std::optional<Value>(number) : std::nullopt;
    }
    // Load has already limited the section names to three, so what is left is "string".
    return Value(text);
}

void KeyValueFile::Open(const std::filesystem::path& file) {
    // Owners call Open before each access, so this return is what keeps unsaved changes alive. The
    // paths are compared as exact text: another spelling of the same folder counts as a new file
    // and reloads.
    if (opened_ && file.native() == file_.native()) {
        return;
    }
    file_ = file;
    opened_ = true;
    Load();
}

void KeyValueFile::Load() {
    values_.clear();
    // Reset for each file, so a protected file bound earlier does not block saving to this one.
    writable_ = true;
    AtomicFile::Content content = AtomicFile::Read(file_);
    // A missing file is a normal first start: the table is empty and Save may create the file.
    if (content.status == AtomicFile::Status::Missing) {
        return;
    }
    if (content.status == AtomicFile::Status::Unreadable) {
        Log::Error("[Storage] " + file_.string() + " cannot be read; it will not be replaced");
        writable_ = false;
        return;
    }
    Json::ParseResult parsed = Json::Parse(content.bytes);
    if (!parsed.ok) {
        KeepAside(parsed.error);
        return;
    }
    if (!parsed.value.IsObject()) {
        KeepAside("not an object");
        return;
    }
    for (const Json::Member& section : parsed.value.Members()) {
        bool known = section.key == "int" || section.key == "float" || section.key == "string";
        if (!known || !section.value.IsObject()) {
            // One unknown section or bad value rejects the whole file. Loading the rest would let
            // the next Save drop what was not understood.
            KeepAside("unexpected member \"" + section.key + "\"");
            return;
        }
        for (const Json::Member& entry : section.value.Members()) {
            std::optional<Value> value = ReadValue(section.key, entry.value);
            if (!value) {
                KeepAside("bad " + section.key + " value for \"" + entry.key + "\"");
                return;
            }
            // A key found in two sections keeps the value read last, since a key holds one value.
            values_[entry.key] = std::move(*value);
        }
    }
}

void KeyValueFile::KeepAside(const std::string& reason) {
    // Load may have stored some entries before it met the bad one, so they are dropped here.
    values_.clear();
    std::error_code error;
    for (int number = 1; number <= kMaxAsideNames; ++number) {
        std::filesystem::path aside = file_;
        aside += number == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(number);
        // The existence check matters because a rename can replace an existing file, here an
        // earlier damaged copy. A name that cannot be examined is skipped like a taken one.
        if (std::filesystem::exists(aside, error) || error) {
            continue;
        }
        std::filesystem::rename(file_, aside, error);
        if (!error) {
            Log::Error("[Storage] " + file_.string() + " is damaged (" + reason + "); kept as " + aside.string() +
                       ", starting empty");
            // writable_ stays true: the damaged file has moved away, so Save can write a new one
            // in its place.
            return;
        }
        // A failed rename ends the search and falls through to the protected state below.
        break;
    }
    Log::Error("[Storage] " + file_.string() + " is damaged (" + reason +
               ") and could not be moved aside; it will not be replaced");
    writable_ = false;
}

// The type must match exactly: a key set as the float 5 gives the fallback here, with no
// conversion.
int KeyValueFile::GetInt(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                : fallback;
}

float KeyValueFile::GetFloat(std::string_view key, float fallback) const {
    auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second)
                                                                                  : fallback;
}

std::string KeyValueFile::GetString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    return found != values_.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : std::string(fallback);
}

void KeyValueFile::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueFile::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void KeyValueFile::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// The map's transparent comparison looks up the view directly, so a string is built only for a new
// key. Assigning the variant also changes the type the key holds.
void KeyValueFile::Set(std::string_view key, Value value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

bool KeyValueFile::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueFile::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

// Clears memory only. The file keeps its content until Save, which then writes three empty
// sections.
void KeyValueFile::DeleteAll() {
    values_.clear();
}

bool KeyValueFile::Save() {
    if (!opened_) {
        Log::Error("[Storage] Save called on a table bound to no file");
        return false;
    }
    // Set by Load or KeepAside when the file on disk holds data that this table does not have;
    // writing would destroy it.
    if (!writable_) {
        Log::Error("[Storage] Not saving over " + file_.string() + ", which could not be read");
        return false;
    }
    Json ints = Json::MakeObject();
    Json floats = Json::MakeObject();
    Json strings = Json::MakeObject();
    for (const auto& [key, value] : values_) {
        // Each value goes to the section of its current type, which is how Load learns the type
        // again.
        if (const int* number = std::get_if<int>(&value)) {
            ints.Set(key, Json(NumberToText(*number)));
        } else if (const float* real = std::get_if<float>(&value)) {
            floats.Set(key, Json(NumberToText(*real)));
        } else {
            strings.Set(key, Json(std::get<std::string>(value)));
        }
    }
    Json document = Json::MakeObject();
    document.Set("int", std::move(ints));
    document.Set("float", std::move(floats));
    document.Set("string", std::move(strings));
    return AtomicFile::Write(file_, document.ToText(), access_);
}

} // namespace engine
