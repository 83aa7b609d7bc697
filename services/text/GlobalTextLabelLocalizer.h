// Gives every active label tagged "LocalizableText" a LocalizedTextLabel whose path is the object's name.
#pragma once

#include <string_view>

class GlobalTextLabelLocalizer {
public:
    GlobalTextLabelLocalizer() = delete;

    static constexpr std::string_view kTag = "LocalizableText";

    // A leading "$" in a name asks for language re-checks and is not part of the path. Objects that
    // already have the component are left alone; the new ones write their text when they start.
    static void CheckForLocalizableObjects();
};
