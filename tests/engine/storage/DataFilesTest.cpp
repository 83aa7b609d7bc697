/*
 * Checks that named data files map to paths under the data folder and that names which could point
 * elsewhere are refused. DataFolder holds one process-wide path, so each test sets it to a
 * temporary folder before it uses DataFiles. Results are compared through plain file helpers as
 * well, so a matching error in both Write and Read would not go unnoticed.
 */
#include "engine/storage/DataFiles.h"

#include "engine/log/LogCapture.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/FileText.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

using engine::AtomicFile;
using engine::DataFiles;

TEST(DataFilesTest, DataFolderIsCreatedOnFirstUse) {
    TempFolder temp;
    std::filesystem::path folder = temp.path() / "nested" / "data";
    engine::DataFolder::Set(folder);
    // Setting the path creates nothing. The Get below makes the folder, including its missing
    // parent "nested".
    EXPECT_FALSE(std::filesystem::exists(folder));

    EXPECT_EQ(engine::DataFolder::Get(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFilesTest, FilesRoundTripByNameIncludingSubfolders) {
    TempFolder folder;
    engine::DataFolder::Set(folder.path());

    for (std::string name : {"save-data", "cloud/player@example.com"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFiles::Exists(name));
        EXPECT_EQ(DataFiles::Read(name).status, AtomicFile::Status::Missing);

        // Nothing has made the "cloud" subfolder, so for the second name Write has to create it.
        ASSERT_TRUE(DataFiles::Write(name, "text of " + name));
        EXPECT_TRUE(DataFiles::Exists(name));
        EXPECT_EQ(DataFiles::Read(name).bytes, "text of " + name);
        EXPECT_EQ(ReadFileText(folder.path() / name), "text of " + name);
        EXPECT_EQ(DataFiles::PathOf(name), folder.path() / name);

        EXPECT_TRUE(DataFiles::Delete(name));
        EXPECT_FALSE(DataFiles::Exists(name));
        // Deleting a file that is already gone counts as success.
        EXPECT_TRUE(DataFiles::Delete(name));
    }
}

TEST(DataFilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    TempFolder outer;
    std::filesystem::path folder = outer.path() / "data";
    engine::DataFolder::Set(folder);
    WriteFileText(outer.path() / "outside", "must stay");

    // The last name is built with an explicit length of 6, because a plain literal would end at
    // the zero byte and become the acceptable name "save".
    const std::string refused[] = {"",     ".",  "..",          "../outside", "a/../../outside",        "/etc/passwd",
                                   "a//b", "a/", "..\\outside", "a\\b",       std::string("save\0x", 6)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(DataFiles::PathOf(name).has_value());
        EXPECT_FALSE(DataFiles::Write(name, "overwritten"));
        EXPECT_EQ(DataFiles::Read(name).status, AtomicFile::Status::Unreadable);
        EXPECT_FALSE(DataFiles::Exists(name));
        EXPECT_FALSE(DataFiles::Delete(name));
        EXPECT_TRUE(log.Contains("[Storage] Refused data file name"));
    }
    EXPECT_EQ(ReadFileText(outer.path() / "outside"), "must stay");
    // Besides the outside file, nothing with content may exist here. The data folder itself may
    // have been created, but must be empty.
    for (const auto& entry : std::filesystem::directory_iterator(outer.path())) {
        EXPECT_TRUE(entry.path().filename() == "outside" || std::filesystem::is_empty(entry.path())) << entry.path();
    }
}
