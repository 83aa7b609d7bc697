// The remote-configuration document the server hands the game.
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

class RemoteConfigRoutesTest : public ServerFixture {};

TEST_F(RemoteConfigRoutesTest, TheDocumentShowsTheOnlineButtonOnAndroid) {
    // The post carries no fields, not even a session token, so the document must be served to a
    // game that has not signed in.
    const Reply reply = Post("/config/remote", {});
    ASSERT_EQ(reply.status, 200) << reply.text;
    ASSERT_TRUE(reply.body.IsObject()) << reply.text;
    EXPECT_TRUE(reply.body["android-show-online-button"].AsBool()) << reply.text;
}

} // namespace
