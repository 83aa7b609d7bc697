// The remote lists of device models: ';'-separated parts of model names, compared upper-cased.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class DeviceModelList {
public:
    DeviceModelList() = delete;

    // The first entry of `list` that is part of `model`. An empty entry (a doubled or trailing ';') names no
    // device: as a part of a name it would match every model.
    static std::optional<std::string> Match(std::string_view list, std::string_view model);
};
