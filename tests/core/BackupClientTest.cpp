/*
 * Checks the backup client against a real loopback socket: the exact bytes it sends, and how it
 * handles replies that are split, unfinished, oversized or malformed. A test points the client at
 * server_ through cached configuration, starts the server thread with Serve, then makes a blocking
 * client call on the test's own thread. The server thread stores what it received in request_,
 * which is compared after the join. Failures come back as an empty optional, so some tests also
 * look in the captured log for the cause.
 */
#include "core/backup/VelkBackups.h"
#include "engine/log/LogCapture.h"
#include "tests/core/Update2023Fixture.h"
#include "tests/engine/net/LoopbackSocketServer.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

// A reply on loopback comes long before this deadline, however busy the machine.
constexpr VelkBackups::Limits kTestLimits{30.0f, 64 * 1024};
// For the test that waits for the deadline: short, so that it stays quick.
constexpr VelkBackups::Limits kShortLimits{0.3f, 64 * 1024};

// Base64 turns 3 bytes into 4 characters, so 3 bytes of JSON give 15 + 4 + 13 = 32 bytes here.
// Tests pass this framed size to Serve, not the JSON's own.
std::string Framed(std::string_view json) {
    return "<REQUEST-START>" + VelkBackups::Base64Encode(json) + "<REQUEST-END>";
}

// A backup server on 127.0.0.1 that the remote configuration points the client at. It serves one
// connection on its own thread: it reads the request, then sends the given pieces in order.
class BackupClientTest : public Update2023Fixture {
protected:
    void PointClientAt(std::string_view uploadAddress) {
        CacheFromEarlierRun(R"({"system-backup-port": ")" + std::to_string(server_.Port()) +
                            R"(", "system-backup-ip": ")" + std::string(uploadAddress) + R"("})");
    }
    // The previous thread must be joined before another call, because assigning to a joinable
    // std::thread ends the process. The pieces are moved into the lambda, so they outlive the
    // caller's list.
    void Serve(std::size_t requestBytes, std::vector<std::string> pieces) {
        thread_ = std::thread([this, requestBytes, pieces = std::move(pieces)] {
            if (!server_.Accept()) {
                return;
            }
            request_ = server_.Receive(requestBytes);
            for (const std::string& piece : pieces) {
                server_.Send(piece);
                // Give the client a chance to read each piece on its own.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    void TearDown() override {
        // A test may leave the thread running. It uses server_ and request_, so it has to finish
        // before they are destroyed.
        if (thread_.joinable()) {
            thread_.join();
        }
        Update2023Fixture::TearDown();
    }
    static std::string Reply(std::string_view json) {
        return "<MESSAGE-START>" + VelkBackups::Base64Encode(json) + "<MESSAGE-END>";
    }

    LoopbackSocketServer server_;
    std::thread thread_;
    std::string request_;
    engine::LogCapture log_;
};

TEST_F(BackupClientTest, UploadSendsTheFramedRequestAndReadsAReplySplitAcrossPieces) {
    PointClientAt("127.0.0.1");
    // The comparison is byte for byte, spaces and line breaks included. Quotes, backslashes and
    // control characters must arrive escaped, while é goes out as plain UTF-8.
    const std::string json = "{ \n  \"type\": \"upload\", \n  \"key\": \"slot \\\"1\\\"\", \n"
                             "  \"data\": \"a\\\\b\\nc\\td\\r\\b\\f é\"\n  }";
    const std::string reply = "noise" + Reply(R"({"status": "stored", "key": "slot \"1\""})");
    // The first cut, after 9 bytes, leaves "noise<MES", splitting the start marker. The second
    // piece holds the marker's other 11 characters and 9 of Base64, so it ends inside a group of
    // four.
    Serve(Framed(json).size(), {reply.substr(0, 9), reply.substr(9, 20), reply.substr(29)});

    const std::optional<engine::Json> answer =
        VelkBackups::UploadBackup("slot \"1\"", "a\\b\nc\td\r\b\f é", kTestLimits);
    // The join makes the server thread's write to request_ visible here; reading it earlier would
    // be a data race.
    thread_.join();
    EXPECT_EQ(request_, Framed(json));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["status"].Value(), "stored");
    EXPECT_EQ((*answer)["key"].Value(), "slot \"1\"");
}

TEST_F(BackupClientTest, DownloadAlwaysAsksTheBuiltInAddress) {
    // Nothing listens on 127.0.0.2: an upload, which follows the remote address, finds no server.
    PointClientAt("127.0.0.2");
    EXPECT_FALSE(VelkBackups::UploadBackup("k", "d", kTestLimits));

    const std::string json = "{ \n  \"type\": \"download\", \n  \"key\": \"k\"\n  }";
    Serve(Framed(json).size(), {Reply(R"({"data": "the backup"})")});
    const std::optional<engine::Json> answer = VelkBackups::DownloadBackup("k", kTestLimits);
    thread_.join();
    EXPECT_EQ(request_, Framed(json));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["data"].Value(), "the backup");
}

TEST_F(BackupClientTest, ReplyWithoutEndMarkerEndsAtTheDeadline) {
    PointClientAt("127.0.0.1");
    Serve(Framed("{ \n  \"type\": \"download\", \n  \"key\": \"k\"\n  }").size(), {"<MESSAGE-START>e30="});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(VelkBackups::DownloadBackup("k", kShortLimits));
    // Slightly under the 300 ms of kShortLimits, yet enough to catch a client that gives up early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(290));
    EXPECT_TRUE(log_.Contains("No complete reply in time"));
}

TEST_F(BackupClientTest, ReplyBeyondTheCapIsCutEvenWithItsEndMarker) {
    PointClientAt("127.0.0.1");
    const VelkBackups::Limits limits{5.0f, 64 * 1024};
    // The padding alone fills the 65536 bytes allowed, so the whole valid reply lies beyond the
    // cap.
    const std::string oversized = std::string(limits.maxReplyBytes, ' ') + Reply(R"({"data": "late"})");
    Serve(Framed("{ \n  \"type\": \"download\", \n  \"key\": \"k\"\n  }").size(), {oversized});
    EXPECT_FALSE(VelkBackups::DownloadBackup("k", limits));
    EXPECT_TRUE(log_.Contains("received more than 65536 bytes"));
}

TEST_F(BackupClientTest, ContentExtractionNeedsBothMarkersAndSomethingBetween) {
    struct Case {
        std::string text;
        std::optional<std::string> content;
    };
    const Case cases[] = {
        {"xx<MESSAGE-START>abc<MESSAGE-END>yy", "abc"},
        {"<MESSAGE-START>abc", std::nullopt},
        {"abc<MESSAGE-END>", std::nullopt},
        {"<MESSAGE-END><MESSAGE-START>abc<MESSAGE-END>", std::nullopt}, // the first end marker counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VelkBackups::ExtractResponseContent(c.text), c.content) << c.text;
    }
    EXPECT_FALSE(VelkBackups::ExtractResponseContent("<MESSAGE-START><MESSAGE-END>"));
    // The logged size is that of the whole text: 15 characters of start marker plus 13 of end
    // marker.
    EXPECT_TRUE(log_.Contains("nosize: 28"));
}

TEST_F(BackupClientTest, RepliesThatAreNotBase64OfAnObjectGiveNone) {
    PointClientAt("127.0.0.1");
    const std::size_t requestBytes = Framed("{ \n  \"type\": \"download\", \n  \"key\": \"k\"\n  }").size();
    // One reply per stage: text that is not Base64, valid JSON that is an array, and an object cut
    // short.
    for (const std::string& reply :
         {std::string("<MESSAGE-START>not base64!<MESSAGE-END>"), Reply("[1, 2]"), Reply("{\"open\": ")}) {
        Serve(requestBytes, {reply});
        EXPECT_FALSE(VelkBackups::DownloadBackup("k", kTestLimits)) << reply;
        // Both steps prepare the next round: the thread can be assigned again, and the old
        // connection is closed before another is accepted.
        thread_.join();
        server_.CloseClient();
    }
}

} // namespace
