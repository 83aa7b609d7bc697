// The fields of an "application/x-www-form-urlencoded" request body, as the game's clients post them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

class FormFields {
public:
    // None when the body is not well-formed (a "%" not followed by two hex digits).
    static std::optional<FormFields> Parse(std::string_view body);

    // The first field of that name; empty when there is none.
    const std::string& Get(std::string_view name) const;

private:
    static std::optional<std::string> Decode(std::string_view text);

    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace server
