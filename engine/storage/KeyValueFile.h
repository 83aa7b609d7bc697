// A flat table of int, float and string values kept in one file; changes stay in memory until Save.
#pragma once

#include "engine/storage/AtomicFile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Json;

class KeyValueFile {
public:
    explicit KeyValueFile(AtomicFile::Access access = AtomicFile::Access::Default) : access_(access) {}

    // Binds the table to `file` and loads it, unless it is bound to that file already (then nothing
    // happens, so unsaved changes stay). A damaged file is logged and moved aside to
    // "<file>.damaged" ("<file>.damaged-2", ... when taken) and the table starts empty; a file that
    // cannot be read or moved aside is logged and left alone, and Save then refuses to replace it.
    void Open(const std::filesystem::path& file);

    // The stored value when the key holds a value of that type, else the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // A key holds one value: setting it with another type replaces the old one.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole table atomically; false (logged) when that fails or when the file is protected
    // because it could not be read.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    // A stored value of the file's section `type` ("int", "float", "string"); none when malformed.
    static std::optional<Value> ReadValue(std::string_view type, const Json& node);
    void Load();
    void KeepAside(const std::string& reason);
    void Set(std::string_view key, Value value);

    AtomicFile::Access access_;
    std::filesystem::path file_;
    bool opened_ = false;
    bool writable_ = true;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace engine
