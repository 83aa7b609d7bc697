#include "frontend/startup/DeviceClass.h"

#include "engine/codec/Utf8.h"

#include <string>

bool DeviceClass::ListNames(std::string_view list, std::string_view model) {
    const std::string upperList = engine::Utf8::ToUpper(list);
    const std::string upperModel = engine::Utf8::ToUpper(model);
    std::string_view rest = upperList;
    while (true) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty() && upperModel.find(entry) != std::string::npos) {
            return true;
        }
        if (end == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(end + 1);
    }
}

DeviceClass::Flags DeviceClass::FromShape(int width, int height) {
    Flags flags;
    if (width <= 0 || height <= 0) {
        return flags;
    }
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    if (ratio > 2.13 && ratio < 2.22) {
        flags.tallPhone = true;
    } else if (ratio > 1.3 && ratio < 1.4) {
        flags.tablet = true;
    }
    return flags;
}

DeviceClass::Flags DeviceClass::Detect(std::string_view model, int width, int height, std::string_view tallPhoneList,
                                       std::string_view tabletList) {
    Flags flags{ListNames(tallPhoneList, model), ListNames(tabletList, model)};
    if (!flags.tallPhone && !flags.tablet) {
        flags = FromShape(width, height);
    }
    return flags;
}
