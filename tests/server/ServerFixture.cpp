/*
 * Gives each test a temporary data folder and a server on it, and turns HTTP results into Reply
 * values. Post encodes its fields and goes through PostBody, and Register builds on Post. The
 * folder outlives the server, so a test can restart on the same data.
 */
#include "tests/server/ServerFixture.h"

#include <stdlib.h>

void ServerFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-server-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    RestartServer();
}

void ServerFixture::TearDown() {
    // The server stops before its files are removed under it.
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

void ServerFixture::RestartServer() {
    RestartServer(Options());
}

void ServerFixture::RestartServer(const server::ServerOptions& options) {
    // The old server must be gone before the new one is built, since make_unique alone would have
    // both on one data folder for a moment.
    server_.reset();
    server_ = std::make_unique<LocalServer>(options);
    ASSERT_TRUE(server_->Started());
}

std::string ServerFixture::FormBody(const Fields& fields) {
    httplib::Params params(fields.begin(), fields.end());
    return httplib::detail::params_to_query_str(params);
}

ServerFixture::Reply ServerFixture::ReplyOf(const httplib::Result& result) {
    Reply reply;
    // Without an answer the status stays 0, which no HTTP reply has.
    if (result) {
        reply.status = result->status;
        reply.text = result->body;
        reply.headers = result->headers;
        reply.body = engine::Json::Parse(result->body).value;
    }
    return reply;
}

ServerFixture::Reply ServerFixture::Post(const std::string& path, const Fields& fields) {
    return PostBody(path, FormBody(fields));
}

ServerFixture::Reply ServerFixture::PostBody(const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", server_->Port());
    // Only a hang ends a request: a password's digest on a busy machine may take longer than the default 5 s.
    client.set_read_timeout(std::chrono::seconds(60));
    return ReplyOf(client.Post(path.c_str(), body, "application/x-www-form-urlencoded"));
}

std::string ServerFixture::Register(const std::string& email, const std::string& password) {
    const Reply reply = Post("/account/register", {{"email", email}, {"password", password}});
    EXPECT_EQ(reply.status, 200) << reply.text;
    return reply.body["sessionToken"].Value();
}
