// An in-memory key-value file of the cloud file storage: texts by key, in the service's JSON form (one
// object of texts). Built and read in memory only, never written to the device.
#pragma once

#include "engine/codec/Json.h"

#include <string>
#include <string_view>

namespace engine {

class CloudFile {
public:
    explicit CloudFile(std::string name) : name_(std::move(name)), entries_(Json::MakeObject()) {}

    const std::string& Name() const { return name_; }

    void Clear() { entries_ = Json::MakeObject(); }
    void SetString(std::string_view key, std::string_view value) { entries_.Set(key, Json(value)); }
    bool HasKey(std::string_view key) const { return entries_.Has(key); }
    // The key's text; empty when absent.
    const std::string& GetString(std::string_view key) const { return entries_[key].Value(); }

    std::string ToText() const { return entries_.ToText(); }
    // Replaces every entry with those of `file`; false (and nothing changed) unless it is an object
    // of texts.
    bool Load(const Json& file);

private:
    std::string name_;
    Json entries_;
};

} // namespace engine
