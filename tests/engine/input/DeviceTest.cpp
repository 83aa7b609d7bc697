/*
 * Checks the device identifier, the gyroscope and the clipboard as a headless run sees them. The
 * tests share one fixture, which supplies the data folder and takes input scheduled for a numbered
 * frame, so a reading changes only once RunFrames reaches that frame. The identifier tests read
 * the value twice, which tells a stored identifier from one made afresh on each call.
 */
#include "engine/input/Clipboard.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/Gyroscope.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/support/HeadlessFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using engine::DeviceInfo;
using engine::Gyroscope;

namespace {

// Well formed means exactly 32 lower-case hexadecimal digits, so capitals, dashes and an empty
// string all fail.
bool IsHexIdentifier(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

using DeviceTest = HeadlessFixture;

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexIdentifier(id)) << id;
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);

    // Another data folder is another device; coming back reads the stored identifier from its file.
    const std::filesystem::path other = dataFolder() / "other-device";
    engine::DataFolder::Set(other);
    const std::string otherId = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_NE(otherId, id);
    engine::DataFolder::Set(dataFolder());
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, MalformedStoredIdentifierIsReplaced) {
    // The planted text is neither 32 characters long nor hexadecimal, so a well-formed result
    // shows that a stored value is checked before it is used.
    engine::ProtectedStore::SetString("device-unique-identifier", "../../not-an-id");
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(IsHexIdentifier(id)) << id;
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, GyroscopeReadsZeroUntilEnabledAndFed) {
    EXPECT_FALSE(Gyroscope::enabled());
    // Scheduled for frame 2, so the first read after enabling, at frame 1, still has nothing to
    // report.
    input().TurnGyroscope(2, {0.5f, -1.0f, 0.0f});
    RunFrames(1);
    Gyroscope::SetEnabled(true);
    EXPECT_EQ(Gyroscope::rotationRateUnbiased(), (engine::Vector3{})) << "no gyroscope: zero";
    RunFrames(1);
    EXPECT_EQ(Gyroscope::rotationRateUnbiased(), (engine::Vector3{0.5f, -1.0f, 0.0f}));
    EXPECT_EQ(Gyroscope::rotationRate(), (engine::Vector3{0.5f, -1.0f, 0.0f}));
    // Feeding a rotation rate leaves the attitude at its default.
    EXPECT_EQ(Gyroscope::attitude(), engine::Quaternion{});
    Gyroscope::SetEnabled(false);
    EXPECT_EQ(Gyroscope::rotationRate(), (engine::Vector3{}));
}

TEST_F(DeviceTest, HeadlessClipboardKeepsTextInMemoryAndStartsEmpty) {
    EXPECT_EQ(engine::Clipboard::GetText(), "");
    engine::Clipboard::SetText("data[\"X\"] = new int[]{1,2};");
    EXPECT_EQ(engine::Clipboard::GetText(), "data[\"X\"] = new int[]{1,2};");
    EXPECT_EQ(DeviceInfo::deviceModel(), "Headless");
}

} // namespace
