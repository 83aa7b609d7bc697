// A fresh server data folder and the server on it, with a plain HTTP client posting forms to it.
#pragma once

#include "engine/codec/Json.h"
#include "tests/server/LocalServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ServerFixture : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Reply {
        int status = 0;
        engine::Json body;
        std::string text;
        httplib::Headers headers;
        std::int64_t ErrorCode() const { return body["errorCode"].AsLong(); }
    };

    static constexpr std::size_t kMaxRequestBytes = 256 * 1024;

    void SetUp() override;
    void TearDown() override;

    // The options the fixture's server starts with.
    server::ServerOptions Options() const { return LocalServer::TestOptions(dataDir_, kMaxRequestBytes); }
    // Stops the server and starts a new one on the same data folder.
    void RestartServer();
    void RestartServer(const server::ServerOptions& options);
    // For tests that run the server program on the data folder instead.
    void StopServer() { server_.reset(); }
    Reply Post(const std::string& path, const Fields& fields);
    Reply PostBody(const std::string& path, const std::string& body);
    // Registers an account and gives its session token.
    std::string Register(const std::string& email, const std::string& password = "secret-1");

    const std::filesystem::path& dataDir() const { return dataDir_; }
    int Port() const { return server_->Port(); }
    LocalServer& Server() { return *server_; }

    static std::string FormBody(const Fields& fields);
    static Reply ReplyOf(const httplib::Result& result);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<LocalServer> server_;
};
