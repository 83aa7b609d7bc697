/*
 * Checks the key-value storage behind Preferences and ProtectedStore: values stay in memory until
 * Save writes them to a JSON file in the current data folder. Both classes are static, so each
 * test that uses them first points DataFolder at a temporary folder. Reopened reads the file
 * through a separate KeyValueFile, which shows what was really stored and not what is held in
 * memory. The later tests cover damaged files, which are copied aside, unreadable ones, which are
 * left alone, and the protected store's separate file.
 */
#include "engine/storage/Preferences.h"

#include "engine/log/LogCapture.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/engine/storage/FileText.h"
#include "tests/engine/storage/TempFolder.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::KeyValueFile;
using engine::Preferences;

namespace {

// What the next start of the game would read from the file.
KeyValueFile Reopened(const std::filesystem::path& file) {
    // A fresh object shares no memory with Preferences, so unsaved changes cannot be seen through
    // it.
    KeyValueFile store;
    store.Open(file);
    return store;
}

} // namespace

TEST(PreferencesTest, ValuesSurviveSaveAndReloadExactly) {
    TempFolder folder;
    engine::DataFolder::Set(folder.path());
    // Values that a careless text conversion loses: 0.1 has no exact binary form, negative zero
    // has a sign to keep, and the largest, the smallest and the infinite value sit at the ends of
    // the range.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    // Mixes characters that JSON must escape with two- and three-byte UTF-8 characters.
    const std::string text = "quote \" backslash \\ line\nfeed \xC3\xA9 \xE4\xB8\xAD";
    Preferences::SetInt("HAS_PLAYED", 1);
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetString("LANGUAGE", "FRENCH");
    Preferences::SetString("text", text);
    // The empty string is a valid key.
    Preferences::SetString("", "empty key");
    Preferences::SetString("key \"quoted\"", "odd key");
    for (int i = 0; i < 5; ++i) {
        Preferences::SetFloat("f" + std::to_string(i), floats[i]);
    }
    Preferences::SetFloat("nan", std::nanf(""));
    ASSERT_TRUE(Preferences::Save());

    KeyValueFile stored = Reopened(folder.path() / "preferences.json");
    EXPECT_EQ(stored.GetInt("HAS_PLAYED"), 1);
    EXPECT_EQ(stored.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(stored.GetString("LANGUAGE"), "FRENCH");
    EXPECT_EQ(stored.GetString("text"), text);
    EXPECT_EQ(stored.GetString(""), "empty key");
    EXPECT_EQ(stored.GetString("key \"quoted\""), "odd key");
    for (int i = 0; i < 5; ++i) {
        // Compares bits, because -0.0f == 0.0f is true and a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(stored.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    }
    // NaN is unequal to itself, so it is tested apart from the other floats.
    EXPECT_TRUE(std::isnan(stored.GetFloat("nan")));
}

TEST(PreferencesTest, GettersGiveTheFallbackForAbsentKeysAndOtherTypes) {
    TempFolder folder;
    engine::DataFolder::Set(folder.path());
    Preferences::SetInt("number", 5);
    Preferences::SetString("text", "5");

    EXPECT_EQ(Preferences::GetInt("absent", -1), -1);
    EXPECT_EQ(Preferences::GetString("absent", "none"), "none");
    // A stored value is not converted between types: the int 5 is not read as 5.0, nor the text
    // "5" as a number, and both lookups give the fallback.
    EXPECT_EQ(Preferences::GetFloat("number", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("number", "fallback"), "fallback");
    EXPECT_EQ(Preferences::GetInt("text", 7), 7);
    EXPECT_TRUE(Preferences::HasKey("number"));

    // Setting a key with another type replaces its value.
    Preferences::SetString("number", "now text");
    // The key no longer has an int value, so the old 5 must not come back.
    EXPECT_EQ(Preferences::GetInt("number", 9), 9);
    EXPECT_EQ(Preferences::GetString("number"), "now text");
}

TEST(PreferencesTest, NothingReachesTheFileBeforeSave) {
    TempFolder folder;
    engine::DataFolder::Set(folder.path());
    std::filesystem::path file = folder.path() / "preferences.json";
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteKey("a");
    Preferences::SetInt("c", 3);
    // Both the deletion and the new key are still in memory only, so the file shows the state of
    // the first Save.
    EXPECT_TRUE(Reopened(file).HasKey("a"));
    EXPECT_FALSE(Reopened(file).HasKey("c"));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(Reopened(file).HasKey("a"));
    EXPECT_EQ(Reopened(file).GetInt("c"), 3);

    Preferences::DeleteAll();
    // DeleteAll takes effect in memory at once, but the file keeps its keys until the next Save.
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(Reopened(file).HasKey("b"));
}

TEST(PreferencesTest, ChangingTheDataFolderReadsThatFoldersPreferences) {
    TempFolder first;
    TempFolder second;
    engine::DataFolder::Set(first.path());
    Preferences::SetString("where", "first");
    ASSERT_TRUE(Preferences::Save());

    engine::DataFolder::Set(second.path());
    // The second folder has no preferences, so nothing held for the first may show through. Going
    // back finds the value again because it was saved before the change.
    EXPECT_FALSE(Preferences::HasKey("where"));
    engine::DataFolder::Set(first.path());
    EXPECT_EQ(Preferences::GetString("where"), "first");
}

TEST(PreferencesTest, DamagedFileIsReportedAndKeptAside) {
    // A valid file is an object with sections such as "int", "float" and "string", whose values
    // are all written as text, like {"int":{"a":"1"}}. Each entry breaks one rule: an empty file,
    // a missing closing brace, a list at the top, text that is not a number, trailing characters,
    // a number too large for an int, an unknown section, a value that is an object, and binary
    // bytes.
    const std::string damaged[] = {
        "",
        "{\"int\":{\"a\":\"1\"}",
        "[]",
        "{\"int\":{\"a\":\"one\"}}",
        "{\"float\":{\"a\":\"1.5x\"}}",
        "{\"int\":{\"a\":\"99999999999\"}}",
        "{\"other\":{}}",
        "{\"string\":{\"a\":{}}}",
        std::string("\x00\xff\xfe garbage", 11),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        TempFolder folder;
        engine::DataFolder::Set(folder.path());
        std::filesystem::path file = folder.path() / "preferences.json";
        WriteFileText(file, bytes);
        // The capture has to start before the first lookup, because that lookup loads the file and
        // logs the damage.
        engine::LogCapture log;

        EXPECT_EQ(Preferences::GetInt("a", -1), -1);
        EXPECT_TRUE(log.Contains("preferences.json is damaged"));
        // Exactly one error, so the damage is reported once and the copying aside adds no error of
        // its own.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(ReadFileText(folder.path() / "preferences.json.damaged"), bytes);

        Preferences::SetInt("a", 2);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Reopened(file).GetInt("a"), 2);
        // Saving a good file afterwards must leave the kept copy as it was.
        EXPECT_EQ(ReadFileText(folder.path() / "preferences.json.damaged"), bytes);
    }
}

TEST(PreferencesTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptCopy) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "preferences.json";
    WriteFileText(file, "first damage");
    // The returned store is not needed; opening the file is enough to have its damaged content
    // kept aside.
    Reopened(file);
    WriteFileText(file, "second damage");
    Reopened(file);

    EXPECT_EQ(ReadFileText(folder.path() / "preferences.json.damaged"), "first damage");
    // The name "preferences.json.damaged" is taken by then, so the second copy gets a number and
    // the first stays intact.
    EXPECT_EQ(ReadFileText(folder.path() / "preferences.json.damaged-2"), "second damage");
}

TEST(PreferencesTest, UnreadableFileIsNeverReplaced) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "preferences.json";
    // A folder at the file's path exists but cannot be read as a file, which differs from a
    // missing file, where saving would be fine.
    std::filesystem::create_directory(file);
    WriteFileText(file / "inside", "kept");
    engine::LogCapture log;

    KeyValueFile store = Reopened(file);
    store.SetInt("a", 1);
    // The store still accepts values in memory, but Save refuses, since it would replace content
    // that could not be read.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("will not be replaced"));
    EXPECT_EQ(ReadFileText(file / "inside"), "kept");
}

TEST(ProtectedStoreTest, StoreHasItsOwnOwnerOnlyFile) {
    TempFolder folder;
    engine::DataFolder::Set(folder.path());
    // The same key gets a different value in each store, so a shared file or shared memory would
    // show up in the checks below.
    engine::ProtectedStore::SetString("SAVE-DATA", "{\"A\":\"1\"}");
    Preferences::SetString("SAVE-DATA", "plain");
    ASSERT_TRUE(engine::ProtectedStore::Save());
    ASSERT_TRUE(Preferences::Save());

    std::filesystem::path file = folder.path() / "protected-store.json";
    // Mode 0600 lets the owner read and write and gives no access to anyone else.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, std::filesystem::perms(0600));
    EXPECT_EQ(Reopened(file).GetString("SAVE-DATA"), "{\"A\":\"1\"}");
    EXPECT_EQ(Reopened(folder.path() / "preferences.json").GetString("SAVE-DATA"), "plain");

    // Deleting from one store must not touch the key of the same name in the other; both checks
    // look at memory, without a Save.
    engine::ProtectedStore::DeleteKey("SAVE-DATA");
    EXPECT_FALSE(engine::ProtectedStore::HasKey("SAVE-DATA"));
    EXPECT_TRUE(Preferences::HasKey("SAVE-DATA"));
}
