/*
 * Both flags start false, and the measured shape replaces them only when neither list has set one.
 */
#include "frontend/startup/DeviceClass.h"

#include "platform/display/DeviceModelList.h"

bool DeviceClass::ListNames(std::string_view list, std::string_view model) {
    return DeviceModelList::Match(list, model).has_value();
}

DeviceClass::Flags DeviceClass::FromShape(int width, int height) {
    Flags flags;
    // A zero or negative side sets no flag, and the division below never sees a zero height.
    if (width <= 0 || height <= 0) {
        return flags;
    }
    // 2340 x 1080 gives 2.167, a tall phone; 1024 x 768 gives 1.333, a tablet; 1080 x 2340 gives
    // 0.46 and sets neither.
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
