// Which layout class a device belongs to: a tall phone, a tablet (the "-IPAD" layouts), or neither, from
// the remote lists of device models and, when neither list names the device, from the screen's shape.
#pragma once

#include <string_view>

class DeviceClass {
public:
    DeviceClass() = delete;

    static constexpr const char* kTallPhoneListKey = "system-android-large-strings";
    static constexpr const char* kTabletListKey = "system-android-tablet-strings";
    static constexpr const char* kTallPhoneListDefault =
        "SM-G950;SM-G955;G011C;SM-T700;SM-T705;SM-T707V;A5010;Pixel 2 XL;LG-LS993;ONEPLUS A5010;SM-N950U;OPPO F5";
    static constexpr const char* kTabletListDefault =
        "SM-T819;SM-P555;SM-T710;SM-T561;KFTHWA;KFTHWI;SM-G892U;SM-T550;SM-T555;SM-T818;SM-T719;SM-T817;SM-T810;"
        "ASUS_P00J;SM-T713;SM-T350;Z500M;SM-T715Y;P027;SM-T820;SM-T813";

    struct Flags {
        bool tallPhone = false;
        bool tablet = false;
    };

    // Whether an entry of the ";"-separated list is part of the model, both compared upper-cased. An empty
    // entry (a doubled or trailing ";") names no device: as a substring it would match every model.
    static bool ListNames(std::string_view list, std::string_view model);
    // The class of a screen `width` x `height` pixels: a width over height strictly between 2.13 and 2.22 is
    // a tall phone, otherwise strictly between 1.3 and 1.4 a tablet.
    static Flags FromShape(int width, int height);
    // Both lists first (a device may be in both); the shape only when neither names the device.
    static Flags Detect(std::string_view model, int width, int height, std::string_view tallPhoneList,
                        std::string_view tabletList);
};
