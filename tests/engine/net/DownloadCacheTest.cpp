/*
 * Runs downloads from a loopback server through DownloadCache and checks what is handed over, what
 * is kept on disk and when the server is asked again. A load is started with an address, a version
 * and the expected SHA-256 digest, then moves on while HttpClient::Poll is called. The server's
 * request count and a listing of the files on disk show from outside whether the cache was used.
 * Each test starts with an empty cache in the fixture's data folder.
 */
#include "engine/codec/Digest.h"
#include "engine/net/DownloadCache.h"

#include "engine/net/HttpClient.h"
#include "tests/engine/net/DripFedServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/HeadlessFixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::CachedDownload;
using engine::Digest;
using engine::DownloadCache;
using testing::HasSubstr;

namespace {

// 4000 bytes that differ from piece to piece, so a misplaced piece changes the digest.
std::string NumberedBody() {
    std::string body;
    // Numbers of one to four digits, each with its comma, take 20, 270, 3600 and 110 bytes, which
    // makes 4000. That splits into four pieces of 1000.
    for (int i = 0; body.size() < 4000; ++i) {
        body += std::to_string(i) + ",";
    }
    body.resize(4000);
    return body;
}

// True means that the load is done, not that it worked: a failed load is done too, so callers look
// at Error as well.
bool Finish(const std::shared_ptr<CachedDownload>& load) {
    return PollUntil([] { engine::HttpClient::Poll(); }, [&] { return load->IsDone(); });
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception, so a cache that has never been written counts as empty.
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (!entry.is_directory()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Each test gets its own server, so request counts start at 0. BodyDigest is what a correct
// download of either route must match.
class DownloadCacheTest : public HeadlessFixture {
protected:
    std::string BodyDigest() const { return engine::Digest::Sha256Hex(server_.Body()); }
    DripFedServer server_{NumberedBody(), 4};
};

TEST_F(DownloadCacheTest, SecondLoadOfAnAddressAndVersionIsReadFromTheCache) {
    ASSERT_TRUE(server_.Started());
    EXPECT_TRUE(DownloadCache::IsReady());
    EXPECT_GT(DownloadCache::FreeBytes(), 0u);
    EXPECT_EQ(DownloadCache::UsedBytes(), 0u);

    auto first = DownloadCache::Load(server_.Url("/file"), 3, BodyDigest());
    // Nothing is cached yet, so the load has to wait for the server and cannot be done before the
    // first poll.
    EXPECT_FALSE(first->IsDone());
    ASSERT_TRUE(Finish(first));
    EXPECT_EQ(first->Error(), "");
    EXPECT_EQ(first->Content(), server_.Body());
    EXPECT_FALSE(first->FromCache());
    EXPECT_EQ(first->Progress(), 1.0f);
    // Usage counts the bytes of the bodies alone: 4000 for this file, and 8000 once version 4 is
    // kept beside it.
    EXPECT_EQ(DownloadCache::UsedBytes(), server_.Body().size());
    // Exactly one file, so no partial or helper file stays behind after a finished load.
    EXPECT_EQ(FilesUnder(DownloadCache::Folder()), std::vector{DownloadCache::FileOf(server_.Url("/file"), 3)});

    // The digest in capitals names the same file; the server is not asked again.
    std::string upper = BodyDigest();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    auto second = DownloadCache::Load(server_.Url("/file"), 3, upper);
    // A load answered from the cache is done on return, without a poll.
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(second->FromCache());
    EXPECT_EQ(second->Content(), server_.Body());
    EXPECT_EQ(server_.FileRequests(), 1);

    // Another version is another file.
    auto next = DownloadCache::Load(server_.Url("/file"), 4, BodyDigest());
    ASSERT_TRUE(Finish(next));
    EXPECT_FALSE(next->FromCache());
    EXPECT_EQ(server_.FileRequests(), 2);
    EXPECT_EQ(DownloadCache::UsedBytes(), 2 * server_.Body().size());

    // Emptied, the cache fetches again.
    EXPECT_TRUE(DownloadCache::ClearCache());
    EXPECT_EQ(DownloadCache::UsedBytes(), 0u);
    EXPECT_TRUE(FilesUnder(DownloadCache::Folder()).empty());
    auto again = DownloadCache::Load(server_.Url("/file"), 3, BodyDigest());
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again->FromCache());
    EXPECT_EQ(server_.FileRequests(), 3);
}

TEST_F(DownloadCacheTest, CachedCopyThatNoLongerMatchesIsFetchedAgain) {
    ASSERT_TRUE(server_.Started());
    auto first = DownloadCache::Load(server_.Url("/file"), 1, BodyDigest());
    ASSERT_TRUE(Finish(first));
    // The temporary stream closes at the end of this statement, so the short text is on disk
    // before the next load reads it. Its digest no longer matches, and that forces the new fetch.
    std::ofstream(DownloadCache::FileOf(server_.Url("/file"), 1), std::ios::trunc) << "damaged";
    auto second = DownloadCache::Load(server_.Url("/file"), 1, BodyDigest());
    ASSERT_TRUE(Finish(second));
    EXPECT_FALSE(second->FromCache());
    EXPECT_EQ(second->Content(), server_.Body());
    EXPECT_EQ(server_.FileRequests(), 2);
    EXPECT_EQ(DownloadCache::UsedBytes(), server_.Body().size()); // the damaged copy was replaced
}

TEST_F(DownloadCacheTest, FailedLoadsKeepNothing) {
    ASSERT_TRUE(server_.Started());
    std::vector<FailingLoad> cases = FailingLoads(server_);
    // The first letter is left off so that the match does not depend on whether the error text
    // writes it as a capital.
    cases.push_back({"file:///etc/hostname", BodyDigest(), "rotocol"});
    // Without its first digit the digest has 63, all of them valid, so this case is about the
    // length alone.
    cases.push_back({server_.Url("/file"), BodyDigest().substr(1), "not 64 hexadecimal digits"});
    for (const FailingLoad& c : cases) {
        SCOPED_TRACE(c.url + " " + c.sha256);
        auto load = DownloadCache::Load(c.url, 1, c.sha256);
        ASSERT_TRUE(Finish(load));
        EXPECT_THAT(load->Error(), HasSubstr(c.error));
        EXPECT_EQ(load->Content(), "");
        // Checked after each case, so the trace names the load that left a file behind.
        EXPECT_TRUE(FilesUnder(DownloadCache::Folder()).empty());
    }
    // Only the wrong digest reached the server: a malformed digest fails before anything is fetched.
    EXPECT_EQ(server_.FileRequests(), 1);
}

TEST_F(DownloadCacheTest, DripFedBodyRaisesTheProgressPieceByPiece) {
    ASSERT_TRUE(server_.Started());
    auto load = DownloadCache::Load(server_.Url("/drip"), 1, BodyDigest());
    std::vector<float> seen;
    for (int pieces = 1; pieces <= 4; ++pieces) {
        // Nothing of the body has arrived yet, or all that was let go.
        seen.push_back(load->Progress());
        server_.Release(pieces);
        // Waiting for each quarter before the next piece is let go makes the readings exact: 1000
        // of 4000 bytes is 0.25. Quarters have no rounding error in a float, so the list below can
        // be compared for equality.
        ASSERT_TRUE(PollUntil([] { engine::HttpClient::Poll(); },
                              [&] { return load->Progress() >= static_cast<float>(pieces) / 4.0f; }));
    }
    ASSERT_TRUE(Finish(load));
    seen.push_back(load->Progress());
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(load->Error(), "");
    EXPECT_EQ(load->Content(), server_.Body());
}

TEST_F(DownloadCacheTest, DroppedOrUnstorableLoadsLeaveTheCacheEmpty) {
    ASSERT_TRUE(server_.Started());
    auto dropped = DownloadCache::Load(server_.Url("/drip"), 1, BodyDigest());
    server_.Release(2);
    ASSERT_TRUE(PollUntil([] { engine::HttpClient::Poll(); }, [&] { return dropped->Progress() >= 0.5f; }));
    // This was the test's only handle, let go with half of the body still to come.
    dropped.reset();
    server_.Release(4);
    // There is no load left to wait for, so a fixed number of polls gives the late pieces their
    // chance to be written.
    for (int i = 0; i < 20; ++i) {
        engine::HttpClient::Poll();
    }
    EXPECT_TRUE(FilesUnder(DownloadCache::Folder()).empty());

    // A disk that refuses the file still hands over the right bytes; the next load fetches again.
    auto unstored = DownloadCache::Load(server_.Url("/file"), 1, BodyDigest());
    {
        // Writes fail only inside this block: the load finishes while the disk refuses it, and the
        // next one meets a working disk.
        engine::test::FailingFileWrites full;
        ASSERT_TRUE(Finish(unstored));
    }
    EXPECT_EQ(unstored->Error(), "");
    EXPECT_EQ(unstored->Content(), server_.Body());
    EXPECT_TRUE(FilesUnder(DownloadCache::Folder()).empty());
    auto next = DownloadCache::Load(server_.Url("/file"), 1, BodyDigest());
    // A copy in the cache would have made this load done at once.
    EXPECT_FALSE(next->IsDone());
}

// Whatever the address holds, its cache file is one digest-named file directly in the cache folder.
TEST_F(DownloadCacheTest, AddressesNeverBecomePaths) {
    ASSERT_TRUE(server_.Started());
    // The address with the zero byte is given its length, 12 + 1 + 3 = 16, because a plain literal
    // would end at that byte. These addresses are only turned into file names, not fetched.
    const std::vector<std::string> urls = {
        "http://host/../../../../etc/passwd",
        "http://host/%2e%2e/%2e%2e/x",
        "..",
        "/absolute/path",
        "C:\\windows\\x",
        "http://host/a?b=/c/../d&e=\\f",
        std::string("http://host/\0nul", 16),
        "http://host/\xc3\xa9\xff\n",
        "http://host/" + std::string(5000, 'a'),
        "",
    };
    for (const std::string& url : urls) {
        const std::filesystem::path file = DownloadCache::FileOf(url, 1);
        // An equal parent shows that no separator or dot segment got into the name, and the
        // pattern has to match the whole name, not a part of it.
        EXPECT_EQ(file.parent_path(), DownloadCache::Folder()) << url;
        EXPECT_THAT(file.filename().string(), testing::MatchesRegex("[0-9a-f]{64}")) << url;
    }
    // A real load through dot segments lands in the cache folder too.
    auto load = DownloadCache::Load(server_.Url("/x/../../file"), 1, BodyDigest());
    ASSERT_TRUE(Finish(load));
    EXPECT_EQ(load->Error(), "");
    // Lists the whole data folder rather than the cache folder, so a file that landed beside the
    // cache would show up.
    EXPECT_EQ(FilesUnder(dataFolder()), std::vector{DownloadCache::FileOf(server_.Url("/x/../../file"), 1)});
}

} // namespace
