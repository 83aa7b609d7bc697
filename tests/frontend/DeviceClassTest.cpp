// The device classes of the start-up: the remote model lists (entries are substrings of the model, both
// upper-cased; an empty entry names nothing) and, only when neither list names the device, the screen's shape.
#include "frontend/startup/DeviceClass.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceClassTest, ModelListsMatchUpperCasedSubstringsAndNeverAnEmptyEntry) {
    struct Case {
        const char* list;
        const char* model;
        bool names;
    };
    const Case cases[] = {
        {DeviceClass::kTallPhoneListDefault, "SM-G955F", true},
        {DeviceClass::kTallPhoneListDefault, "pixel 2 xl", true},
        {DeviceClass::kTallPhoneListDefault, "Pixel 3", false},
        {DeviceClass::kTabletListDefault, "SM-T813", true},
        {DeviceClass::kTabletListDefault, "kfthwi", true},
        {DeviceClass::kTabletListDefault, "SM-T81", false},
        {"SM-T819;", "Unknown", false},
        {"SM-T819;;KFTHWA", "Unknown", false},
        {";", "ANY MODEL", false},
        {"", "ANY MODEL", false},
        {"SM-T819;", "SM-T819", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceClass::ListNames(c.list, c.model), c.names) << "'" << c.list << "' on " << c.model;
    }
}

TEST(DeviceClassTest, ScreenShapeBandsExcludeTheirBounds) {
    struct Case {
        int width;
        int height;
        bool tallPhone;
        bool tablet;
    };
    const Case cases[] = {
        {2160, 1080, false, false},                                                        // 2.0
        {2340, 1080, true, false},                                                         // about 2.167
        {2048, 1536, false, true},                                                         // about 1.333
        {1024, 768, false, true},   {1334, 750, false, false}, {1400, 1000, false, false}, // exactly 1.4
        {1300, 1000, false, false},                                                        // exactly 1.3
        {2220, 1000, false, false},                                                        // exactly 2.22
        {2130, 1000, false, false},                                                        // exactly 2.13
        {1024, 0, false, false},    {-5, 768, false, false},
    };
    for (const Case& c : cases) {
        const DeviceClass::Flags flags = DeviceClass::FromShape(c.width, c.height);
        EXPECT_EQ(flags.tallPhone, c.tallPhone) << c.width << " x " << c.height;
        EXPECT_EQ(flags.tablet, c.tablet) << c.width << " x " << c.height;
    }
}

TEST(DeviceClassTest, ListsComeFirstAndTheShapeDecidesOnlyForUnlistedDevices) {
    // Listed in both: both flags, whatever the shape.
    DeviceClass::Flags both = DeviceClass::Detect("SM-T700", 1334, 750, DeviceClass::kTallPhoneListDefault, "SM-T700");
    EXPECT_TRUE(both.tallPhone);
    EXPECT_TRUE(both.tablet);
    // A listed tall phone with a tablet's shape stays a phone.
    DeviceClass::Flags listed =
        DeviceClass::Detect("SM-G950", 1024, 768, DeviceClass::kTallPhoneListDefault, DeviceClass::kTabletListDefault);
    EXPECT_TRUE(listed.tallPhone);
    EXPECT_FALSE(listed.tablet);
    // A list damaged into a trailing ";" does not make every device a tablet.
    DeviceClass::Flags damaged = DeviceClass::Detect("Unknown", 1334, 750, "", "SM-T819;");
    EXPECT_FALSE(damaged.tablet);
    DeviceClass::Flags shaped = DeviceClass::Detect("Unknown", 1024, 768, "", "");
    EXPECT_TRUE(shaped.tablet);
}

} // namespace
