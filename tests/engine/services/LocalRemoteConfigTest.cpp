/*
 * Runs a LocalRemoteConfig through real fetches and checks which origin it reports and which
 * values it then serves. The tests cover its two sources: an HTTP server when it is built with a
 * url, and a document file in the data folder when it is not. A fetch completes while frames run,
 * so the tests go through FetchOnce, which pumps frames until the handler has been called. The
 * last test covers initialization and sign-in, which need no fetch.
 */
#include "engine/services/LocalRemoteConfig.h"

#include "engine/storage/DataFiles.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/support/HeadlessFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Origin = engine::RemoteConfig::Origin;

class LocalRemoteConfigTest : public HeadlessFixture {
protected:
    // Fetches once with `service` and runs frames until the fetch completes.
    Origin FetchOnce(engine::LocalRemoteConfig& service) {
        std::vector<Origin> origins;
        // The handler holds a reference to the local vector, so it has to be cleared below before
        // this method returns; a later completion would otherwise write to a dead object.
        service.SetFetchCompletedHandler([&origins](Origin origin) { origins.push_back(origin); });
        service.Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
        EXPECT_TRUE(PollUntil([&] { RunFrames(1); }, [&] { return !origins.empty(); }));
        service.SetFetchCompletedHandler(nullptr);
        return origins.empty() ? Origin::Default : origins.front();
    }
};

} // namespace

TEST_F(LocalRemoteConfigTest, FetchesTheDocumentOfItsEnvironmentFromAServer) {
    std::string askedEnvironment;
    // Atomic because httplib runs route handlers on its own threads while the test body flips the
    // flag.
    std::atomic<bool> broken = false;
    LoopbackHttpServer server([&](httplib::Server& routes) {
        routes.Get("/config", [&](const httplib::Request& request, httplib::Response& reply) {
            askedEnvironment = request.get_param_value("environment");
            if (broken) {
                reply.status = 500;
                return;
            }
            reply.set_content(R"({"system-grass-offset": -3, "system-multiplayer": true})", "application/json");
        });
    });
    ASSERT_TRUE(server.Started());
    engine::LocalRemoteConfig service(server.Url("/config"));
    service.SetEnvironment("production");

    EXPECT_EQ(FetchOnce(service), Origin::Remote);
    EXPECT_EQ(askedEnvironment, "production");
    EXPECT_EQ(service.GetInt("system-grass-offset", 0), -3);
    EXPECT_TRUE(service.GetBool("system-multiplayer", false));

    // The server still answers, but with status 500. That counts as a failed fetch, and the values
    // of the first one stay in force.
    broken = true;
    EXPECT_EQ(FetchOnce(service), Origin::Cached);
    EXPECT_EQ(service.GetInt("system-grass-offset", 0), -3);
}

TEST_F(LocalRemoteConfigTest, UnreachableServerGivesDefaults) {
    std::string url;
    {
        // The server lives only inside this block, so the fetch below goes to a well-formed url
        // after its server is gone.
        LoopbackHttpServer closed([](httplib::Server&) {});
        ASSERT_TRUE(closed.Started());
        url = closed.Url("/config");
    }
    engine::LocalRemoteConfig service(url);
    EXPECT_EQ(FetchOnce(service), Origin::Default);
    EXPECT_EQ(service.GetInt("system-grass-offset", 4), 4);
}

TEST_F(LocalRemoteConfigTest, WithoutAnAddressReadsTheDocumentFileOfTheDataFolder) {
    engine::LocalRemoteConfig service;
    // No document file exists yet, so the fetch falls back to defaults. Once the file is written,
    // the same service reports Remote, as it would for a server's answer.
    EXPECT_EQ(FetchOnce(service), Origin::Default);
    ASSERT_TRUE(
        engine::DataFiles::Write(engine::LocalRemoteConfig::kDocumentFile, R"({"system-latest-version": "2.1"})"));
    EXPECT_EQ(FetchOnce(service), Origin::Remote);
    EXPECT_EQ(service.GetString("system-latest-version", ""), "2.1");
}

TEST_F(LocalRemoteConfigTest, SignsInAnonymously) {
    engine::LocalRemoteConfig service;
    EXPECT_TRUE(service.InitializeServices("production")->Succeeded());
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_TRUE(service.SignInAnonymously()->Succeeded());
    EXPECT_TRUE(service.IsSignedIn());
}
