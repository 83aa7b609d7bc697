/*
 * Checks how Resources turns a path without an extension into file contents, using real files in
 * temporary folders. SetRoots walks the roots and builds an index, and Exists, Bytes, Text, List
 * and ListAll then answer from that index. Resources is used through static calls, so its roots
 * are shared state and each test sets its own before the first lookup. Files therefore have to be
 * written before SetRoots is called, except where a test wants to show that a late file goes
 * unseen. Refusals and letter-case clashes are checked through captured log lines.
 */
#include "engine/resources/Resources.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/storage/FileText.h"
#include "tests/engine/storage/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tuple>

using engine::Resources;
using testing::ElementsAre;

namespace {

// Two roots as the game has them: committed assets first, generated content second.
//   assets:  Velk/PROJECT/resources/metadata/monsters.json, strings/english/ui/Title.txt (BOM, CRLF),
//            maps/1/EVENTS.json, maps/1/GRASSES.json, clash.txt ("assets"), .hidden/secret.txt
//   content: maps/1/BOTTOM.png, maps/1/TOP.png, maps/1/decor.png, clash.txt ("content"), clash.png
class TwoRoots : public testing::Test {
protected:
    void SetUp() override {
        Make(assets.path() / "Velk/PROJECT/resources/metadata/monsters.json", "[\"FIRE\"]");
        // One file carries every case Text has to handle: a byte order mark, two CRLF ends, a lone
        // CR in the middle of a line and a final byte that is not valid UTF-8.
        Make(assets.path() / "strings/english/ui/Title.txt", "\xEF\xBB\xBFline 1\r\nline\r2\r\n\xFF");
        Make(assets.path() / "maps/1/EVENTS.json", "{}");
        Make(assets.path() / "maps/1/GRASSES.json", "[]");
        Make(assets.path() / "clash.txt", "assets");
        Make(assets.path() / ".hidden/secret.txt", "hidden");
        // The bytes include a CR LF pair, so a Bytes call that changed line ends would be caught.
        Make(content.path() / "maps/1/BOTTOM.png", std::string("\x89PNG\r\n\x1a\n", 8));
        Make(content.path() / "maps/1/TOP.png", "top");
        Make(content.path() / "maps/1/decor.png", "decor");
        Make(content.path() / "clash.txt", "content");
        Make(content.path() / "clash.png", "picture");
        // Has to come last: the index is built here, and files made afterwards are not found until
        // the roots are set again.
        Resources::SetRoots({assets.path(), content.path()});
    }

    // Takes a full path rather than a root, so that tests can also add files after SetUp or fill a
    // further folder of their own.
    static void Make(const std::filesystem::path& file, std::string_view bytes) {
        std::filesystem::create_directories(file.parent_path());
        WriteFileText(file, bytes);
    }

    // GoogleTest builds a new fixture object for each test, so files a test adds to these folders
    // do not reach the next one.
    TempFolder assets;
    TempFolder content;
};

} // namespace

TEST_F(TwoRoots, PathsWithoutExtensionFindTheirFileInAnyLetterCase) {
    EXPECT_EQ(*Resources::Text("Velk/PROJECT/resources/metadata/monsters"), "[\"FIRE\"]");
    EXPECT_EQ(*Resources::Text("velk/project/RESOURCES/metadata/Monsters"), "[\"FIRE\"]");
    EXPECT_EQ(*Resources::Bytes("MAPS/1/bottom"), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(Resources::Exists("maps/1/events"));
    EXPECT_TRUE(Resources::Exists("maps/1/EVENTS", {".JSON"}));
    EXPECT_FALSE(Resources::Exists("maps/1/EVENTS", {".png"}));
    // The extension is not part of a resource's path; it goes in the separate list, as two lines
    // above. Folders and anything under a dotted folder do not count as resources either.
    EXPECT_FALSE(Resources::Exists("maps/1/EVENTS.json"));
    EXPECT_FALSE(Resources::Exists("maps/1"));
    EXPECT_FALSE(Resources::Exists(".hidden/secret"));
    EXPECT_EQ(Resources::Bytes("maps/2/EVENTS"), nullptr);
}

// Three files share the stem "clash": a .txt in each root and a .png in the second. With no list
// the first root's file is taken; a list narrows the choice, and an entry that matches nothing,
// such as .gif, is passed over.
TEST_F(TwoRoots, EarlierRootWinsAndExtensionsChooseAmongFiles) {
    EXPECT_EQ(*Resources::Text("clash"), "assets");
    EXPECT_EQ(*Resources::Bytes("clash", {".png"}), "picture");
    EXPECT_EQ(*Resources::Bytes("clash", {".gif", ".txt", ".png"}), "assets");
}

TEST_F(TwoRoots, TextDropsTheByteOrderMarkReadsCrlfAsLfAndReplacesInvalidBytes) {
    // The three mark bytes are gone and both CRLF pairs are a single LF, but the lone CR stays.
    // The byte FF becomes the three bytes EF BF BD, the UTF-8 form of the replacement character
    // U+FFFD.
    EXPECT_EQ(*Resources::Text("strings/english/ui/title"), "line 1\nline\r2\n\xEF\xBF\xBD");
    EXPECT_EQ(*Resources::Bytes("strings/english/ui/title"), "\xEF\xBB\xBFline 1\r\nline\r2\r\n\xFF");
}

TEST_F(TwoRoots, FolderListingIsSortedAndMergesTheRoots) {
    // The order ignores letter case: "decor" comes between BOTTOM and EVENTS, where plain byte
    // order would put it last. The entries keep the spelling of the files.
    EXPECT_THAT(Resources::List("maps/1"),
                ElementsAre("maps/1/BOTTOM", "maps/1/decor", "maps/1/EVENTS", "maps/1/GRASSES", "maps/1/TOP"));
    EXPECT_EQ(Resources::List("Maps/1/"), Resources::List("maps/1"));
    // Only files directly in a root are listed, and the three clash files give one entry.
    EXPECT_THAT(Resources::List(""), ElementsAre("clash"));
    EXPECT_THAT(Resources::List("maps/9"), ElementsAre());
}

TEST_F(TwoRoots, ListingAllGoesIntoSubFoldersOfBothRootsButNotIntoNeighboursOfTheSameStem) {
    // "maps" holds nothing itself; everything in it sits one folder down.
    EXPECT_THAT(Resources::List("maps"), ElementsAre());
    EXPECT_THAT(Resources::ListAll("Maps/"),
                ElementsAre("maps/1/BOTTOM", "maps/1/decor", "maps/1/EVENTS", "maps/1/GRASSES", "maps/1/TOP"));
    EXPECT_EQ(Resources::ListAll("maps/1"), Resources::List("maps/1"));
    EXPECT_THAT(Resources::ListAll("strings"), ElementsAre("strings/english/ui/Title"));
    // "map" is the start of "maps" but no folder, so matching has to stop at a whole folder name.
    EXPECT_THAT(Resources::ListAll("map"), ElementsAre());
    // Ten visible files give eight resources, because the three clash files count as one.
    EXPECT_EQ(Resources::ListAll("").size(), 8u); // every resource, the hidden folder left out
    engine::LogCapture log;
    EXPECT_THAT(Resources::ListAll("maps/../strings"), ElementsAre());
    EXPECT_TRUE(log.Contains("[Resources] Refused resource folder"));
}

TEST_F(TwoRoots, PathsThatCouldLeaveTheRootAreRefusedWithALogLine) {
    // The file really exists beside the assets root, so the "../" path below would reach it if it
    // were followed; a null result then means refusal, not a missing file.
    std::filesystem::path outside = assets.path().parent_path() / (assets.path().filename().string() + "-outside.txt");
    WriteFileText(outside, "outside");
    std::string absolute = (assets.path() / "clash").string();
    std::string escape = "../" + assets.path().filename().string() + "-outside";

    // The length 7 keeps the null character and the "x" after it. Without it the string would end
    // at "clash", which is a resource that exists.
    const std::string refused[] = {escape,    "maps/../clash",  "maps/1/../../clash",      absolute, "maps\\1\\EVENTS",
                                   "./clash", "maps//1/EVENTS", std::string("clash\0x", 7)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        // A new capture for each path, so that a line logged for an earlier path cannot satisfy
        // the check.
        engine::LogCapture log;
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::Bytes(path), nullptr);
        EXPECT_EQ(Resources::Text(path), nullptr);
        EXPECT_TRUE(log.Contains("[Resources] Refused resource path"));
    }
    engine::LogCapture log;
    EXPECT_THAT(Resources::List("../"), ElementsAre());
    EXPECT_TRUE(log.Contains("[Resources] Refused resource folder"));
    // It lies outside the assets folder, so the test removes it itself.
    std::filesystem::remove(outside);
}

TEST_F(TwoRoots, LoadedResourcesAreSharedUntilReleased) {
    std::shared_ptr<const std::string> held = Resources::Bytes("maps/1/TOP");
    // The returned pointer dies at the end of this statement, so from here only Resources can be
    // keeping the bytes alive.
    std::weak_ptr<const std::string> dropped = Resources::Bytes("maps/1/BOTTOM");
    EXPECT_EQ(Resources::Bytes("Maps/1/top"), held);
    EXPECT_FALSE(dropped.expired());

    Resources::ReleaseUnused();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::Bytes("maps/1/TOP"), held);

    // Unlike ReleaseUnused, this lets go of an entry that is still held. The holder's copy stays
    // valid, and since it is still alive the reloaded string must have another address.
    Resources::Release("maps/1/top");
    std::shared_ptr<const std::string> reloaded = Resources::Bytes("maps/1/TOP");
    EXPECT_NE(reloaded, held);
    EXPECT_EQ(*reloaded, *held);
}

TEST_F(TwoRoots, TheIndexIsBuiltOnceBySetRoots) {
    Make(assets.path() / "late.txt", "late");
    EXPECT_FALSE(Resources::Exists("late"));
    Resources::SetRoots({assets.path(), content.path()});
    EXPECT_TRUE(Resources::Exists("late"));
}

TEST(ResourceIndex, OnlyTheFileNameGivesTheExtensionWhateverTheRootsSpelling) {
    TempFolder root;
    // The dot in "sounds.v2" belongs to a folder, so CLICK has no extension, while "notes.tar.gz"
    // loses only its last part and is found as "notes.tar". The name starting with a dot is left
    // out of the listing.
    for (const auto& [file, bytes] :
         {std::pair{"sounds.v2/CLICK", "click"}, std::pair{"sounds.v2/BEEP.wav", "beep"},
          std::pair{"notes.tar.gz", "archive"}, std::pair{"sounds.v2/.tmp.wav", "hidden"}}) {
        std::filesystem::create_directories((root.path() / file).parent_path());
        WriteFileText(root.path() / file, bytes);
    }
    for (const std::filesystem::path& spelled : {root.path(), std::filesystem::path(root.path().string() + "/")}) {
        Resources::SetRoots({spelled});
        EXPECT_EQ(*Resources::Bytes("sounds.v2/click"), "click") << spelled;
        EXPECT_EQ(*Resources::Bytes("SOUNDS.V2/beep", {".WAV"}), "beep") << spelled;
        EXPECT_EQ(*Resources::Bytes("notes.tar", {".gz"}), "archive") << spelled;
        EXPECT_THAT(Resources::List("sounds.v2"), ElementsAre("sounds.v2/BEEP", "sounds.v2/CLICK")) << spelled;
    }
}

TEST_F(TwoRoots, AnUnchangingRootIsWalkedOnceWhileTheRootsOverItAreWalkedAgain) {
    TempFolder overlay;
    Make(overlay.path() / "clash.txt", "overlay");
    // Given with a closing separator, the content root still yields the same relative paths.
    Resources::SetUnchanging({content.path() / ""});
    Resources::SetRoots({overlay.path(), assets.path(), content.path() / ""});
    EXPECT_EQ(*Resources::Text("clash", {".txt"}), "overlay");
    EXPECT_EQ(*Resources::Bytes("maps/1/TOP"), "top");
    EXPECT_THAT(Resources::List("maps/1"),
                ElementsAre("maps/1/BOTTOM", "maps/1/decor", "maps/1/EVENTS", "maps/1/GRASSES", "maps/1/TOP"));

    // Both files are added after the first walk. Setting the same roots again finds the overlay's,
    // but not the one in the content root, which was declared unchanging and keeps its earlier
    // entries.
    Make(overlay.path() / "maps/1/late.txt", "late");
    Make(content.path() / "maps/1/unseen.png", "unseen");
    Resources::SetRoots({overlay.path(), assets.path(), content.path() / ""});
    EXPECT_EQ(*Resources::Text("maps/1/LATE"), "late");
    EXPECT_FALSE(Resources::Exists("maps/1/unseen"));
    EXPECT_EQ(*Resources::Bytes("maps/1/decor"), "decor");
}

// One folder whose resources sort around a sub-folder of the same name as one of them, a neighbour sharing
// its stem, and files differing only in letter case within a root and across roots.
TEST(ResourceIndex, FoldersListAroundTheirSubFoldersAndALetterCaseClashKeepsTheFirstFileInByteOrder) {
    TempFolder first;
    TempFolder second;
    // The tuples hold pointers to the folders, so the loop writes into the two roots themselves.
    for (const auto& [root, file, bytes] :
         {std::tuple{&first, "Items/Potion.png", "upper"}, std::tuple{&first, "items/potion.PNG", "lower"},
          std::tuple{&first, "items/potion.json", "{}"}, std::tuple{&first, "items/a.txt", "a"},
          std::tuple{&first, "items/B.txt", "b"}, std::tuple{&first, "items/b/c.txt", "c"},
          std::tuple{&first, "items/z.txt", "z"}, std::tuple{&first, "items-x/y.txt", "y"},
          std::tuple{&second, "ITEMS/POTION.png", "second"}}) {
        std::filesystem::create_directories((root->path() / file).parent_path());
        WriteFileText(root->path() / file, bytes);
    }
    // Opened before SetRoots, because the clash is reported while the index is being built.
    engine::LogCapture log;
    Resources::SetRoots({first.path(), second.path()});

    // "Items/Potion.png" wins over "items/potion.PNG" because a capital "I" comes before a small
    // "i" in byte order.
    EXPECT_EQ(*Resources::Bytes("ITEMS/potion", {".png"}), "upper");
    EXPECT_EQ(*Resources::Bytes("items/potion"), "{}");
    EXPECT_TRUE(log.Contains("[Resources] items/potion.PNG differs from another file only in letter case; ignored"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1); // the later root's spelling is shadowed silently
    // In sorted order "items/b/c" falls between "items/B" and "Items/Potion", so the listing has
    // to step over the sub-folder and carry on to reach the entries after it.
    EXPECT_THAT(Resources::List("items"), ElementsAre("items/a", "items/B", "Items/Potion", "items/z"));
    EXPECT_THAT(Resources::ListAll("items"), ElementsAre("items/a", "items/B", "items/b/c", "Items/Potion", "items/z"));
    EXPECT_THAT(Resources::List(""), ElementsAre());
}
